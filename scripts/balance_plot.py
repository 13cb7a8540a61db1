"""Reads the campaign bot's lines of each seed and draws how the economy goes hunt by hunt."""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def fields(line):
    return dict(part.split("=", 1) for part in line.split() if "=" in part)


def main(out, seeds):
    rows = []
    for seed in range(1, seeds + 1):
        path = os.path.join(out, f"seed-{seed}.txt")
        if not os.path.exists(path):
            continue
        hunt = 0
        with open(path) as f:
            for line in f:
                # Hunt lines only: a mini-game line names its game.
                if line.startswith("outcome=") and " game=" not in line:
                    hunt += 1
                    row = fields(line)
                    row.update(seed=seed, hunt=hunt)
                    rows.append(row)
    keys = ["seed", "hunt", "outcome", "mode", "level", "kills", "target", "shots", "coins",
            "time_left", "energy", "stock", "sim_seconds"]
    with open(os.path.join(out, "hunts.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=keys, extrasaction="ignore")
        w.writeheader()
        w.writerows(rows)

    fig, axes = plt.subplots(2, 2, figsize=(11, 7))
    panels = [("coins", "coins earned in the hunt"), ("energy", "energy after the hunt"),
              ("stock", "cartridges in stock after"), ("time_left", "seconds left at the end")]
    for ax, (key, title) in zip(axes.flat, panels):
        for seed in range(1, seeds + 1):
            mine = [r for r in rows if r["seed"] == seed]
            if mine:
                ax.plot([r["hunt"] for r in mine], [float(r.get(key, 0)) for r in mine],
                        marker=".", linewidth=1, label=f"seed {seed}")
        ax.set_title(title)
        ax.set_xlabel("hunt")
    if rows:
        axes.flat[0].legend(fontsize=7)
    else:
        fig.suptitle("no hunt was played: see campaigns.txt for where the campaign stopped")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance.png"), dpi=90)
    print(f"balance: {len(rows)} hunts over {seeds} seeds -> {out}/hunts.csv, {out}/balance.png")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
