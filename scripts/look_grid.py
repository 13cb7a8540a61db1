"""`look_grid.py DIR SIZE OUT`: the five pictures of scripts/look_shots.sh at one size, at half
their size, three to a row."""
import sys

from PIL import Image

folder, size, out = sys.argv[1:4]
pictures = [Image.open(f"{folder}/{n}-{size}.png") for n in ("menu", "bag", "lake", "jungle", "pass")]
w, h = pictures[0].size[0] // 2, pictures[0].size[1] // 2
grid = Image.new("RGB", (w * 3, h * 2))
for i, p in enumerate(pictures):
    grid.paste(p.resize((w, h)), ((i % 3) * w, (i // 3) * h))
grid.save(out)
