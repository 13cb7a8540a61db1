"""Reads the campaign bot's lines of each seed, writes one CSV row per hunt and draws how the
two modes go: the wave or state passed against the hours of play, the coins of each hunt, and
where each campaign's time went (hunting, waiting for energy, the rest)."""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LAST_WAVE, LAST_STATE = 12, 26


def fields(line):
    return dict(part.split("=", 1) for part in line.split() if "=" in part)


def read_seed(out, seed):
    path = os.path.join(out, f"seed-{seed}.txt")
    hunts, campaign = [], None
    if not os.path.exists(path):
        return hunts, campaign
    with open(path) as f:
        for line in f:
            # Hunt lines only: a mini-game line names its game.
            if line.startswith("outcome=") and " game=" not in line:
                row = fields(line)
                row.update(seed=seed, hunt=len(hunts) + 1)
                hunts.append(row)
            elif line.startswith("campaign "):
                campaign = fields(line)
    return hunts, campaign


def first_pass(hunts, mode, level):
    for r in hunts:
        if r["mode"] == mode and int(r["level"]) == level and r["outcome"] == "pass":
            return r
    return None


def phases(hunts, campaign):
    """Hours and energy-wait hours of the lake (from the first start to the first hunt in the
    jungle, the coins for it included) and of the jungle (from there to the pass of the last
    state, or to the campaign's end)."""
    end_clock = float(campaign["sim_seconds"]) if campaign else 0.0
    end_wait = float(campaign.get("energy_waited", 0)) if campaign else 0.0
    first_state = next((r for r in hunts if r["mode"] == "state"), None)
    last = first_pass(hunts, "state", LAST_STATE)
    # No hunt waits for energy once it runs: the waits before the first jungle hunt are the lake's.
    lake_clock = float(first_state["clock"]) - float(first_state["sim_seconds"]) if first_state else end_clock
    lake_wait = float(first_state["energy_waited"]) if first_state else end_wait
    jungle_clock = float(last["clock"]) if last else end_clock
    jungle_wait = float(last["energy_waited"]) if last else end_wait
    hunting = {"wave": 0.0, "state": 0.0}
    for r in hunts:
        if float(r["clock"]) <= jungle_clock:
            hunting[r["mode"]] += float(r["sim_seconds"])
    return {
        "lake_h": lake_clock / 3600, "lake_wait_h": lake_wait / 3600,
        "lake_hunt_h": hunting["wave"] / 3600,
        "lake_done": first_pass(hunts, "wave", LAST_WAVE) is not None,
        "jungle_h": (jungle_clock - lake_clock) / 3600,
        "jungle_wait_h": (jungle_wait - lake_wait) / 3600,
        "jungle_hunt_h": hunting["state"] / 3600, "jungle_done": last is not None,
    }


def main(out, seeds):
    rows, summary = [], []
    for seed in range(1, seeds + 1):
        hunts, campaign = read_seed(out, seed)
        rows.extend(hunts)
        summary.append((seed, hunts, campaign))
    keys = ["seed", "hunt", "outcome", "mode", "level", "kills", "target", "shots", "coins",
            "time_left", "energy", "stock", "sim_seconds", "clock", "energy_waited"]
    with open(os.path.join(out, "hunts.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=keys, extrasaction="ignore")
        w.writeheader()
        w.writerows(rows)

    fig, axes = plt.subplots(2, 2, figsize=(12, 8))
    lake_ax, jungle_ax, coins_ax, time_ax = axes.flat
    for seed, hunts, _ in summary:
        for ax, mode in ((lake_ax, "wave"), (jungle_ax, "state")):
            passes = [r for r in hunts if r["mode"] == mode and r["outcome"] == "pass"]
            if passes:
                ax.step([float(r["clock"]) / 3600 for r in passes], [int(r["level"]) for r in passes],
                        where="post", linewidth=1, label=f"seed {seed}")
        coins_ax.plot([r["hunt"] for r in hunts], [float(r["coins"]) for r in hunts], marker=".",
                      linewidth=0.8, label=f"seed {seed}")
    lake_ax.set_title("the lake: wave passed")
    jungle_ax.set_title("the jungle: state passed")
    for ax in (lake_ax, jungle_ax):
        ax.set_xlabel("hours of play since the first start")
    lake_ax.set_ylim(0, LAST_WAVE + 1)
    jungle_ax.set_ylim(0, LAST_STATE + 1)
    lake_ax.legend(fontsize=7)
    coins_ax.set_title("coins earned in each hunt")
    coins_ax.set_xlabel("hunt")

    table = [(seed, phases(hunts, campaign)) for seed, hunts, campaign in summary if hunts]
    labels = [str(seed) for seed, _ in table]
    bottom = [0.0] * len(table)
    parts = [("lake: hunting", lambda p: p["lake_hunt_h"]),
             ("lake: energy waits", lambda p: p["lake_wait_h"]),
             ("lake: menus, shop", lambda p: p["lake_h"] - p["lake_hunt_h"] - p["lake_wait_h"]),
             ("jungle: hunting and refills", lambda p: p["jungle_hunt_h"]),
             ("jungle: energy waits", lambda p: p["jungle_wait_h"]),
             ("jungle: menus, shop", lambda p: p["jungle_h"] - p["jungle_hunt_h"] - p["jungle_wait_h"])]
    for name, value in parts:
        heights = [max(0.0, value(p)) for _, p in table]
        time_ax.bar(labels, heights, bottom=bottom, label=name)
        bottom = [b + h for b, h in zip(bottom, heights)]
    time_ax.set_title("where each campaign's hours went")
    time_ax.set_xlabel("seed")
    time_ax.set_ylabel("hours")
    time_ax.legend(fontsize=7)
    if rows:
        jungle_ax.legend(fontsize=7)
    else:
        fig.suptitle("no hunt was played: see campaigns.txt for where the campaign stopped")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance.png"), dpi=90)

    with open(os.path.join(out, "summary.txt"), "w") as f:
        def say(text):
            print(text)
            f.write(text + "\n")
        say(f"balance: {len(rows)} hunts over {seeds} seeds -> {out}/hunts.csv, {out}/balance.png")
        for seed, p in table:
            say(f"seed {seed}: lake {p['lake_h']:.2f} h (hunting {p['lake_hunt_h']:.2f}, energy waits "
                f"{p['lake_wait_h']:.2f}){'' if p['lake_done'] else ' not finished'}; jungle "
                f"{p['jungle_h']:.2f} h (hunting and refills {p['jungle_hunt_h']:.2f}, energy waits "
                f"{p['jungle_wait_h']:.2f}){'' if p['jungle_done'] else ' not finished'}")
        done = sum(1 for _, p in table if p["jungle_done"])
        say(f"last state passed: {done} of {seeds} seeds")
        for mode, last in (("wave", LAST_WAVE), ("state", LAST_STATE)):
            passed = {int(r["level"]) for r in rows if r["mode"] == mode and r["outcome"] == "pass"}
            missing = [n for n in range(1, last + 1) if n not in passed]
            say(f"{mode}s no seed passed: {', '.join(map(str, missing)) if missing else 'none'}")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
