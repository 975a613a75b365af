"""The views of many processors on a fake machine of 64: the program starts
in the heat map, the one busy processor's row is the ramp's top colour in
the newest band at its place among the rows, every other row and the
average row are near the ramp's bottom, and Ctrl+L and Ctrl+H switch to the
line view and back.

heat_readout_64: on the same machine with processor 40 half busy and 50
offline, the tooltip over a heat-map row names its processor both ways and
reads its load: near 100 % on the busy row, near 50 % on the half one,
"Offline" on the offline one."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

import graph  # noqa: E402
import readout  # noqa: E402
from commands import Monitor  # noqa: E402
from desktop import TestFailure, check, wait_for  # noqa: E402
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


def start_on(desk, binary, machine):
    """The program started on the fake machine: its process and window."""
    before = set(desk.windows_named(TITLE))
    proc = desk.spawn(machine.wrap([binary]), "veldrake")
    wid = wait_for("the window", lambda: [w for w in desk.windows_named(TITLE) if w not in before], 10)[0]
    return proc, wid


def busy_row(desk, rect):
    """(image, plot, newest column, the column's pels at the ramp's top) once
    the heat map shows the busy row, else None."""
    image = desk.screenshot()
    plot = graph.find_plot(image, rect)
    if plot is None or plot.cursor - 3 <= plot.left:
        return None
    column = newest_column(image, plot)
    hot = [i for i, rgb in enumerate(column) if near(rgb, RAMP_TOP)]
    return (image, plot, column, hot) if hot else None


def test_heat_64(desk, binary):
    with FakeMachine(CPUS, loads={BUSY: 1.0}) as machine:
        proc, wid = start_on(desk, binary, machine)
        rect = desk.geometry(wid)

        image, plot, column, hot = wait_for("the busy processor's row in the heat map",
                                            lambda: busy_row(desk, rect), 15, 0.3)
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
        wait_for("the heat map again after Ctrl+H", lambda: busy_row(desk, rect), 5, 0.3)
        check(proc.poll() is None, "the program ended while running")


HALF = 40
OFFLINE = 50


def tip_at(mon, x, y, name):
    """The readout's tooltip text with the pointer resting at (x, y), once it
    names name (the one of the row before may still show for a moment)."""
    readout.rest_pointer(mon, x, y)
    seen = []

    def tip():
        tips = [t["name"] for t in readout.accessible(mon, "tool tip") if t["name"]]
        seen[:] = tips
        return next((t for t in tips if t.startswith(name + "\n")), None)
    try:
        return wait_for(f"the readout's tooltip naming {name} at {(x, y)}", tip, 8, 0.3)
    except TestFailure as failure:
        raise TestFailure(f"{failure}; the tooltips read {seen!r}") from None


def test_heat_readout_64(desk, binary):
    readout.start_accessibility_bus(desk)
    with FakeMachine(CPUS, offline=(OFFLINE,), loads={BUSY: 1.0, HALF: 0.5}) as machine:
        proc, wid = start_on(desk, binary, machine)
        mon = Monitor(desk, proc, wid)
        rect = desk.geometry(wid)
        _, plot, _, hot = wait_for("the busy processor's row in the heat map", lambda: busy_row(desk, rect), 15, 0.3)
        # Rows evenly down from the plot's top: row r's middle at (r + 1/2) pitches.
        pitch = (hot[0] + len(hot) / 2) / (BUSY + 0.5)
        # Left of the cursor, where the sweep has samples already.
        x = (plot.left + plot.cursor) // 2
        mon.activate()
        try:
            for cpu, low, high in ((BUSY, 90, 100), (HALF, 35, 65), (OFFLINE, None, None)):
                y = plot.top + int((cpu + 0.5) * pitch)
                name = f"CPU {cpu + 1} \u2014 cpu{cpu}"
                text = tip_at(mon, x, y, name)
                if low is None:
                    check("\nOffline" in text, f"the offline row's tooltip reads {text!r}")
                    continue
                value = readout.percent_after(text, name)
                check(value is not None and low <= value <= high,
                      f"the tooltip over processor {cpu}'s row (load {low}..{high}) reads {text!r}")
            desk.screenshot("tooltip-on-heat-row")
        finally:
            mon.pointer_away()
        check(proc.poll() is None, "the program ended while running")


TESTS = {"heat_64": test_heat_64, "heat_readout_64": test_heat_readout_64}
