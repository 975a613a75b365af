"""The real program on fake machines of many processors (tests/support/fake_machine.py)."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import graph  # noqa: E402
from desktop import check, wait_for  # noqa: E402
from fake_machine import FakeMachine  # noqa: E402

TITLE = "Orvo Moravane"


class NoFakeMachine(Exception):
    pass


def start_on(desk, machine, binary, label="veldrake"):
    before = set(desk.windows_named(TITLE))
    proc = desk.spawn(machine.wrap([binary]), label)
    wid = wait_for("the window \"Orvo Moravane\"",
                   lambda: [w for w in desk.windows_named(TITLE) if w not in before] or proc.poll() is not None,
                   15)
    check(proc.poll() is None, f"the program ended at start with code {proc.returncode}: {desk.log_text(label)}")
    return proc, wid[0]


def is_grey(rgb):
    return rgb >> 16 == (rgb >> 8) & 0xFF == rgb & 0xFF


def bar_heights(image, rect):
    """Bars in the client rect, left to right: (first column, last column, height) of each group of
    neighbouring columns whose longest run of one colour is at least 4 pels. Greys (the
    background, borders, text, and the grey, black and white processors) do not count."""
    x0, y0, w, h = rect
    bars = []
    for x in range(x0, x0 + w):
        best = run = 0
        last = None
        for y in range(y0, y0 + h):
            rgb = image.pel(x, y)
            run = 0 if is_grey(rgb) else run + 1 if rgb == last else 1
            last = rgb
            best = max(best, run)
        if best < 4:
            continue
        if bars and bars[-1][1] == x - 1:
            first, _, tallest = bars[-1]
            bars[-1] = (first, x, max(tallest, best))
        else:
            bars.append((x, x, best))
    return bars


def test_average_of_32(desk, binary):
    """32 processors, 17-32 busy and 1-16 idle: the Average reads 50, not 0."""
    with FakeMachine(32, loads={n: 1.0 for n in range(16, 32)}) as machine:
        proc, wid = start_on(desk, machine, binary)
        rect = desk.geometry(wid)

        def line_plot():
            image = desk.screenshot()
            plot = graph.find_plot(image, rect)
            return (image, plot) if plot else None

        image, plot = wait_for("the graph with its sweep cursor", line_plot, 15, 0.2)
        desk.save("lines-32")
        desk.run(["xdotool", "windowactivate", "--sync", str(wid)])
        desk.run(["xdotool", "key", "ctrl+b"])

        def average_bar():
            bars = bar_heights(desk.screenshot(), rect)
            if len(bars) < 2:
                return None
            full = max(height for _, _, height in bars[:-1])
            return bars, full, bars[-1][2]

        # Two samples after the switch the whole history the bars show is of the fake load.
        time.sleep(0.5)
        bars, full, average = wait_for("the bar view", average_bar, 10, 0.2)
        desk.save("bars-32")
        check(len(bars) >= 14, f"not 13 coloured busy bars (of 16) and the Average: {bars}")
        check(abs(average * 100 // full - 50) <= 3,
              f"the Average bar is {average} pels of a full {full}, not half: bars {bars}")
        check(proc.poll() is None, "the program ended while running")


TESTS = {"average_32": test_average_of_32}


def available():
    return FakeMachine.available()
