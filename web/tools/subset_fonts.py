"""Cuts a font down to the characters the game can show, for the page's download:
`subset_fonts.py SOURCE_ROOT IN.ttf OUT.ttf`. The characters: printable ASCII and Latin-1 (a
player's name, numbers), the typographic marks a text may hold, and every character written in
the game's own sources. Shaping tables and hinting stay, so the letters look as they do on the
desktop."""
import os
import sys

from fontTools import subset

GAME_DIRS = ["app", "commands", "engine", "hunt", "minigames", "profile", "progression",
             "scenes", "screens", "services"]
MARKS = "\u2010\u2011\u2012\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u2032\u2033\u2212\u00d7"


def game_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= set(MARKS)
    for d in GAME_DIRS:
        for folder, _, files in os.walk(os.path.join(root, d)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                chars |= {c for c in text if ord(c) >= 0x20}
    return chars


def main():
    root, source, target = sys.argv[1:4]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    font = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[ord(c) for c in game_characters(root)])
    cutter.subset(font)
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    subset.save_font(font, target, options)


if __name__ == "__main__":
    main()
