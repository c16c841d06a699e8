#!/usr/bin/env python3
"""Writes win.txt: a breaking ice game won by the stick alone, for one seed.

It plays the game headless cycle by cycle: it runs the script so far up to the next warning,
reads from the dump which cubes shake and where the chicken stands (what a player sees), and
adds a `steer` to the nearest cube that does not shake. Run it again whenever the floor, the
bots or the physics change, so the plan follows the game:

    tests/Scenario/BreakingIce/plan_win.py build/default/app/feather 3 > tests/Scenario/BreakingIce/win.txt
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SIZE, SPACING = 8, 2.0
HEAD = ["wait 12", "ad close", "play BREAKING_ICE", "waituntil /game/mode BREAKING_ICE 10", "key w",
        "waituntil /game/started true 5"]


def run(feather, seed, lines):
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "plan.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\ndump\nquit\n")
        # The scenarios' advert settings: every advert fills, as in the test that runs the plan.
        shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "AdSettings"),
                        os.path.join(work, "data"))
        env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
        out = subprocess.run([feather, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, "data"),
                              "--script", script], capture_output=True, text=True, env=env).stdout
    dumps = [line for line in out.splitlines() if line.startswith("{")]
    failed = any("Console line" in line for line in out.splitlines())
    return (json.loads(dumps[-1]) if dumps else None), failed


def main():
    feather, seed = sys.argv[1], int(sys.argv[2])
    body = []
    for cycle in range(1, 13):
        dump, failed = run(feather, seed, HEAD + body + ["waituntil /breakingIce/phase WARNING 30"])
        if dump is None or failed or dump["game"]["over"]:
            break
        shaking = set(dump["breakingIce"]["shaking"])
        at = dump["breakingIce"]["player"]
        steady = [((c - (SIZE - 1) / 2) * SPACING, (r - (SIZE - 1) / 2) * SPACING)
                  for r in range(SIZE) for c in range(SIZE) if f"Ice_{r}_{c}" not in shaking]
        x, z = min(steady, key=lambda p: (p[0] - at["x"]) ** 2 + (p[1] - at["z"]) ** 2)
        body += [f"# cycle {cycle}: {len(shaking)} cubes shake; run to the nearest steady one",
                 "waituntil /breakingIce/phase WARNING 30", f"steer {x:.1f} {z:.1f}", "wait 1.5", "steer off",
                 "waituntil /breakingIce/phase IDLE 30"]
    lines = HEAD + body + ["waituntil /game/over true 80"]
    dump, _ = run(feather, seed, lines)
    if not dump or dump["game"]["result"] != "win":
        sys.exit(f"seed {seed}: the plan does not win")
    print("# Breaking ice, won by the stick: each time a pattern starts to shake, steer to the nearest")
    print(f"# cube that is not shaking (worked out for seed {seed} from what the floor shows, by")
    print("# plan_win.py beside this file), stand there while the pattern drops and rises, and be on")
    print("# the ice at time-up.")
    print("\n".join(lines))
    print("expect /game/result win\nexpect /game/playerAlive true\nexpect /breakingIce/playerFallen false\nquit")


if __name__ == "__main__":
    main()
