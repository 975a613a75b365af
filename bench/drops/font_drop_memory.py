#!/usr/bin/env python3
"""Resident memory of the monitor before and after a number of font drops,
each with a face of its own of the given length, dragged from a second
program onto the graph on a private Xvfb desktop (openbox). Run by hand,
nothing is asserted:

    bench/drops/font_drop_memory.py [--build build] [--binary PROGRAM] [--drops 10] [--bytes 1048576]

Prints the RSS (VmRSS) of the monitor before the first drop and after the
last, the answer of every drop and the 1-minute load average."""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

from desktop import Desktop, wait_for  # noqa: E402

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def answer(desk, label):
    """What the source said of its drag; None while it has not."""
    words = [w for w in desk.log_text(label).split() if w in ("accepted", "refused")]
    return words[0] if words else None


def drag(desk, start, target):
    desk.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
    for i in range(1, 13):
        desk.run(["xdotool", "mousemove", str(start[0] + (target[0] - start[0]) * i // 12),
                  str(start[1] + (target[1] - start[1]) * i // 12)])
        time.sleep(0.04)
    for dx in (1, 0, 1, 0):  # linger, so the target's answer reaches the source
        desk.run(["xdotool", "mousemove", str(target[0] + dx), str(target[1])])
        time.sleep(0.1)
    desk.run(["xdotool", "mouseup", "1"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--binary", default=None, help="another build of the monitor (default: the build's)")
    parser.add_argument("--drops", type=int, default=10)
    parser.add_argument("--bytes", type=int, default=1 << 20)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary or os.path.join(args.build, "veldrake"))
    source = os.path.abspath(os.path.join(args.build, "bench", "drops", "text_drag_source"))
    fonts = os.path.join(HERE, "..", "..", "tests", "fonts", "fonts.conf")
    os.environ.setdefault("VELDRAKE_FONTCONFIG", os.path.abspath(fonts))
    with Desktop("font-drops", os.path.join(args.build, "bench-artifacts", "font-drops")) as desk:
        proc = desk.spawn([binary], "veldrake")
        wid = wait_for("the monitor's window", lambda: desk.windows_named("Orvo Moravane"), 10)[0]
        time.sleep(2)  # settled after start-up
        x, y, w, h = desk.geometry(wid)
        target = (x + w // 2, y + h // 2)
        before = rss_mib(proc.pid)
        answers = []
        for i in range(args.drops):
            label = f"source-{i}"
            src = desk.spawn([source, LETTERS[i % len(LETTERS)], str(args.bytes), "8", "8"], label)
            swatch = wait_for("the drag source", lambda: desk.windows_named("Text Source"), 5)[0]
            sx, sy, sw, sh = desk.geometry(swatch)
            drag(desk, (sx + sw // 2, sy + sh // 2), target)
            answers.append(wait_for("the drop's answer", lambda: answer(desk, label), 10))
            src.kill()
            src.wait()
        time.sleep(2)
        after = rss_mib(proc.pid)
        print(f"{args.drops} drops of {args.bytes}-byte faces: RSS {before:.1f} MiB before, {after:.1f} MiB after")
        print(f"answers: {', '.join(answers)}")
        print(f"load average: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    sys.exit(main())
