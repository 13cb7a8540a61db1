"""Reads the newcomer's runs (the campaign bot with a person's aim, mouse and touch, 60 minutes
from a new profile per seed), prints their figures and plots coins, cartridges, energy and
passes against the minutes of play."""
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def fields(line):
    return dict(part.split("=", 1) for part in line.split() if "=" in part)


def read_run(path):
    hunts, minutes, campaign = [], [], None
    with open(path) as f:
        for line in f:
            if line.startswith("outcome=") and " game=" not in line:
                hunts.append(fields(line))
            elif line.startswith("minute "):
                minutes.append(fields(line))
            elif line.startswith("campaign "):
                campaign = fields(line)
    return hunts, minutes, campaign


def figures(hunts, campaign):
    shots = sum(int(h["shots"]) for h in hunts)
    kills = sum(int(h["kills"]) for h in hunts)
    stops = [int(h.get("refill_stops", 0)) for h in hunts]
    c = campaign or {}
    return {
        "hunts": len(hunts),
        "passes": sum(h["outcome"] == "pass" for h in hunts),
        "waves": int(c.get("waves", 0)),
        "wave1_tries": int(c.get("wave1_tries", -1)),
        "hits_per_shot": kills / shots if shots else 0.0,
        "lock_kills": sum(int(h.get("lock_kills", 0)) for h in hunts),
        "refill_stops": sum(stops),
        "most_stops_in_a_hunt": max(stops, default=0),
        # Out of coins and cartridges: "broke" counts the times, a dead end is a run that
        # stopped there with no way out taken.
        "broke": int(c.get("broke", 0)),
        "coin_videos": int(c.get("coin_videos", 0)),
        "dead_ends": int(c.get("result") == "stuck" and int(c.get("coins", 0)) < 5),
        "interstitials": int(c.get("interstitials", 0)),
        "end": c.get("result", "none") + (" at " + c["at"] if "at" in c else ""),
    }


def main(out, seeds, aims):
    fig, axes = plt.subplots(len(aims), 4, figsize=(18, 4.2 * len(aims)), squeeze=False)
    lines = []
    for row, aim in enumerate(aims):
        for seed in range(1, seeds + 1):
            path = os.path.join(out, f"human-{aim}-seed-{seed}.txt")
            if not os.path.exists(path):
                continue
            hunts, minutes, campaign = read_run(path)
            f = figures(hunts, campaign)
            lines.append(f"aim={aim} seed={seed} " + " ".join(
                f"{k}={v:.2f}" if isinstance(v, float) else f"{k}={v}" for k, v in f.items()))
            m = [int(x["m"]) for x in minutes]
            for col, (key, title) in enumerate(
                    [("coins", "coins"), ("stock", "cartridges in stock"),
                     ("energy", "energy"), ("passed", "hunts passed")]):
                axes[row][col].plot(m, [int(x[key]) for x in minutes], label=f"seed {seed}")
                axes[row][col].set_title(f"{aim}: {title}")
                axes[row][col].set_xlabel("minutes of play")
        axes[row][0].legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "human.png"), dpi=80)
    with open(os.path.join(out, "human.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3].split(","))
