"""The views of many processors on a fake machine of 64: the program starts
in the heat map, the one busy processor's row is the ramp's top colour in
the newest band at its place among the rows, every other row and the
average row are near the ramp's bottom, and Ctrl+L and Ctrl+H switch to the
line view and back."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import graph  # noqa: E402
from desktop import check, wait_for  # noqa: E402
from fake_machine import FakeMachine  # noqa: E402

TITLE = "Orvo Moravane"
CPUS = 64
BUSY = 20  # Linux processor 20, the program's CPU 21
RAMP_TOP = 0xFFE478  # load 100 on the heat map's ramp
RAMP_BOTTOM = 0x042A64  # load 0


def near(rgb, want, tolerance=24):
    return all(abs(((rgb >> s) & 0xFF) - ((want >> s) & 0xFF)) <= tolerance for s in (16, 8, 0))


def newest_column(image, plot):
    """Colours down the band just left of the cursor, top to bottom."""
    x = plot.cursor - 3
    return [image.pel(x, y) for y in range(plot.top, plot.bottom + 1)]


def test_heat_64(desk, binary):
    with FakeMachine(CPUS, loads={BUSY: 1.0}) as machine:
        before = set(desk.windows_named(TITLE))
        proc = desk.spawn(machine.wrap([binary]), "veldrake")
        wid = wait_for("the window", lambda: [w for w in desk.windows_named(TITLE) if w not in before], 10)[0]
        rect = desk.geometry(wid)

        def busy_row():
            image = desk.screenshot()
            plot = graph.find_plot(image, rect)
            if plot is None or plot.cursor - 3 <= plot.left:
                return None
            column = newest_column(image, plot)
            hot = [i for i, rgb in enumerate(column) if near(rgb, RAMP_TOP)]
            return (image, plot, column, hot) if hot else None

        image, plot, column, hot = wait_for("the busy processor's row in the heat map", busy_row, 15, 0.3)
        desk.save("heat-64")
        rows = len(column)
        # The processor rows fill the plot above the average row and its gap:
        # processor 21's row starts 20/64 of the way down them.
        check(len(hot) <= rows // 32 + 2, f"{len(hot)} hot pels: more than one processor's row")
        place = hot[0] / rows
        check(0.25 <= place <= 0.33, f"the hot row is {place:.2f} of the way down, not processor 21's place")
        cold = sum(near(rgb, RAMP_BOTTOM) for rgb in column)
        check(cold >= rows * 3 // 4, f"only {cold} of {rows} pels show an idle load")
        check(near(column[-1], RAMP_BOTTOM, 40), f"the average row {column[-1]:06x} is not near idle (1/64 busy)")

        # Ctrl+L: the line view, whose busy line runs along the plot's top.
        desk.run(["xdotool", "key", "--window", str(wid), "ctrl+l"])
        time.sleep(1.5)
        image = desk.screenshot()
        plot = graph.find_plot(image, rect)
        check(plot is not None, "no plot in the line view")
        check(not any(near(rgb, RAMP_TOP) for rgb in newest_column(image, plot)), "still the heat map after Ctrl+L")
        desk.save("line-64")
        desk.run(["xdotool", "key", "--window", str(wid), "ctrl+h"])
        wait_for("the heat map again after Ctrl+H", busy_row, 5, 0.3)
        check(proc.poll() is None, "the program ended while running")


TESTS = {"heat_64": test_heat_64}
