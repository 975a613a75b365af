"""End-to-end tests of the readouts, one program start on a desktop with a
session bus and the accessibility bus switched on, as a desktop with a
screen reader has:

  tooltip     in the bar view, the pointer resting on the bar of a processor
              kept busy shows a tooltip naming it ("CPU n — cpun-1") with a
              value near 100 %; it goes when the pointer leaves the window
  resting     in the line view, the pointer resting a few slots behind the
              sweep cursor: the tooltip's text follows the samples (the
              sample under the pointer ages), and the tip's pels on the
              screen change with it and show dark text on its panel
  keyboard    Shift+F10 opens the popup at the sweep cursor in the line view
              and mid-plot in the bar view, with the marks the mouse's popup
              has; the Menu key opens it too; Esc closes it; F1 on an item
              opens its help
  accessible  an AT-SPI client reads the graph as a chart named
              "% Processor Utilization" with every processor's newest value
              in its description, menu items named by their text alone with
              the accelerator as their key binding, and the sample-rate
              field named by its label

The AT-SPI client is atspi_probe.py, run with the system's Python, where
python3-pyatspi is installed."""

import json
import os
import re
import subprocess
import time

import commands
import graph
from commands import Monitor, close_popup, menu_rows, run_checks
from desktop import check, wait_for

SYSTEM_PYTHON = "/usr/bin/python3"
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")


def accessible(mon, *roles):
    """The program's accessible objects of these roles, as the probe reads them."""
    done = subprocess.run([SYSTEM_PYTHON, PROBE, str(mon.proc.pid), *roles], env=mon.desk.env,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
    if done.returncode != 0:
        return []
    return [json.loads(line) for line in done.stdout.decode().splitlines() if line.strip()]


def start_accessibility_bus(desk):
    """A session bus of the desktop's own, with the accessibility bus enabled
    (what a desktop does when a screen reader is switched on)."""
    socket = os.path.join(desk.tmp, "bus")
    desk.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={socket}"], "dbus")
    wait_for("the session bus", lambda: os.path.exists(socket), 10)
    desk.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
    wait_for("the accessibility bus", lambda: desk.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
         "variant:boolean:true"], check_rc=False)[0] == 0, 10, 0.2)


def busy_name(mon):
    return f"CPU {mon.busy_cpu + 1} \u2014 cpu{mon.busy_cpu}"


def percent_after(text, name):
    """The first "N %" after name in text, or None."""
    found = re.search(re.escape(name) + r"[^,]*?(\d+) %", text)
    return int(found.group(1)) if found else None


def check_tooltip(mon):
    """The tooltip over a busy processor's bar names it and reads near 100 %."""
    _, plot = mon.plot()
    cpus = graph.present_cpus()
    mon.activate()
    mon.key("ctrl+b")
    mon.until("the bars", lambda im: commands.shows_bars(im, plot, cpus))
    first, last = commands.bar_slots(plot, cpus)[mon.busy_cpu]
    at = ((first + last) // 2, (plot.top + plot.bottom) // 2)
    try:
        rest_pointer(mon, *at)

        text = wait_for("the readout's tooltip", lambda: tip_text(mon), 8, 0.3)
        mon.desk.screenshot("tooltip-on-bar")
        check(busy_name(mon) in text, f"the tooltip over CPU {mon.busy_cpu + 1}'s bar reads {text!r}")
        value = percent_after(text, busy_name(mon))
        check(value is not None and value >= 90, f"the busy processor's tooltip reads {text!r}")
        check(mon.popups(), "no tooltip window shows")
    finally:
        mon.pointer_away()
    wait_for("the tooltip to go with the pointer", lambda: not mon.popups(), 5, 0.2)
    mon.key("ctrl+l")


def rest_pointer(mon, x, y):
    """Two small moves, as a hand comes to rest: Qt's tooltip timer starts on
    a motion inside the window."""
    for dx in (2, 0):
        mon.desk.run(["xdotool", "mousemove", str(x + dx), str(y)])
        time.sleep(0.1)


def tip_text(mon):
    tips = [t["name"] for t in accessible(mon, "tool tip") if t["name"]]
    return tips[0] if tips else None


def tip_pels(mon):
    """The pels of the one tooltip window that shows, row by row."""
    x, y, w, h = mon.desk.geometry(wait_for("the tooltip window", mon.popups, 5, 0.1)[0])
    image = mon.desk.screenshot()
    return [image.row(r, x, x + w) for r in range(y, y + h)]


def ink(rows):
    """Pels darker than mid-grey: the text on a light panel."""
    return sum(1 for row in rows for p in row if (p >> 16) + ((p >> 8) & 255) + (p & 255) < 3 * 110)


def check_resting_tip(mon):
    """A tip resting on the line view follows the samples, and its new text is what the screen shows."""
    mon.pointer_away()
    _, plot = mon.plot()
    at = (max(plot.left + 1, plot.cursor - 3 * plot.width // 100), (plot.top + plot.bottom) // 2)
    try:
        rest_pointer(mon, *at)
        first = wait_for("the resting tooltip", lambda: tip_text(mon), 8, 0.3)
        before = tip_pels(mon)
        check(" ago" in first, f"the tip a few slots behind the cursor reads {first!r}")
        second = wait_for("the tooltip to follow the samples", lambda: (t := tip_text(mon)) != first and t, 5, 0.3)
        # The screen catches up with the text within a sample.
        time.sleep(0.3)
        after = tip_pels(mon)
        mon.desk.save("resting-tooltip")
        check(after != before, f"the tip's pels stayed the same from {first!r} to {second!r}")
        lines = second.count("\n") + 1
        check(ink(after) > 40 * lines, f"the tip shows {ink(after)} pels of text for {lines} lines")
    finally:
        mon.pointer_away()
    wait_for("the tooltip to go with the pointer", lambda: not mon.popups(), 5, 0.2)


def popup_by_key(mon, key):
    mon.activate()
    mon.key(key)
    popup = wait_for(f"the popup menu on {key}", mon.popups, 3.0, 0.1)[0]
    return popup, mon.desk.geometry(popup)


def check_keyboard_popup(mon):
    """Shift+F10 and the Menu key open the popup at the graph; Esc closes it."""
    mon.pointer_away()
    image, plot = mon.plot()
    mon.key("ctrl+g")
    popup, (px, py, _, _) = popup_by_key(mon, "shift+F10")
    mid = (plot.top + plot.bottom) // 2
    # The cursor moves a slot each 150 ms sample; allow for a few.
    check(abs(px - plot.cursor) <= 6 * plot.width // 100 + 2 and abs(py - mid) <= 3,
          f"the popup opened at {(px, py)}, the sweep cursor is at column {plot.cursor}, mid-plot row {mid}")
    rows = menu_rows(mon, popup)
    mon.desk.save("popup-by-keyboard")
    check(len(rows) == 5, f"the popup shows {len(rows)} lines of text, expected 5")
    freeze, grid = rows[2][2], rows[3][2]
    check(grid > freeze + 5, f"grid on: check-mark ink {freeze} on Freeze, {grid} on Grid")
    close_popup(mon)
    mon.key("ctrl+G")

    popup_by_key(mon, "Menu")
    close_popup(mon)

    cpus = graph.present_cpus()
    mon.key("ctrl+b")
    mon.until("the bars", lambda im: commands.shows_bars(im, plot, cpus))
    _, (px, py, _, _) = popup_by_key(mon, "shift+F10")
    centre = ((plot.left + plot.right) // 2, mid)
    check(abs(px - centre[0]) <= 3 and abs(py - centre[1]) <= 3,
          f"in the bar view the popup opened at {(px, py)}, the plot's middle is {centre}")
    # F1 on the first item gives its help.
    mon.key("Down", "F1")
    help_wid = wait_for("the help window", lambda: [w for w, (pid, _) in mon.desk.managed_windows().items()
                                                    if pid == mon.proc.pid and w != mon.wid], 5, 0.1)[0]
    mon.desk.screenshot("help-from-popup")
    mon.desk.run(["wmctrl", "-i", "-c", hex(help_wid)], check_rc=False)
    mon.activate()
    if mon.popups():
        close_popup(mon)
    mon.key("ctrl+l")


def check_accessible(mon):
    """A screen reader's view: the chart with its values, menu items, a dialog field."""
    def chart():
        charts = [c for c in accessible(mon, "chart") if c["description"]]
        return charts[0] if charts else None
    found = wait_for("the accessible chart with a description", chart, 10, 0.5)
    check(found["name"] == "% Processor Utilization", f"the chart is named {found['name']!r}")
    text = found["description"]
    cpus = graph.present_cpus()
    for cpu in range(cpus):
        check(percent_after(text, f"CPU {cpu + 1} \u2014 cpu{cpu}:") is not None,
              f"the description has no value of CPU {cpu + 1}: {text!r}")
    check(percent_after(text, "Average of") is not None, f"the description has no average: {text!r}")
    busy = percent_after(text, busy_name(mon) + ":")
    check(busy is not None and busy >= 90, f"the busy processor reads {busy} in {text!r}")

    items = {i["name"]: i["keys"] for i in accessible(mon, "menu item")}
    check(items.get("Bar") == "Ctrl+B", f"the menu item Bar reads {items.get('Bar')!r} as its keys")
    check(not [n for n in items if "\t" in n], f"menu items named with their accelerator: {list(items)}")

    mon.activate()
    mon.key("ctrl+a")
    dialog = mon.new_window("Sample Rate")
    try:
        def field():
            return [o for o in accessible(mon) if o["name"] == "Enter sampling rate (ms)"]
        fields = wait_for("the sample-rate field named by its label", field, 10, 0.5)
        check(fields[0]["role"] in ("text", "entry", "password text"), f"the field's role is {fields[0]['role']}")
    finally:
        mon.key("Escape")
        mon.gone(dialog, "the sample-rate dialog to close")


def test_readout(desk, start):
    check(os.path.exists(SYSTEM_PYTHON), "no system Python for the AT-SPI client")
    start_accessibility_bus(desk)
    cpus = graph.present_cpus()
    busy = min(os.sched_getaffinity(0))
    check(busy < cpus, f"processor {busy} is not among the {cpus} the program shows")
    desk.spawn(["taskset", "-c", str(busy), "sh", "-c", "while :; do :; done"], "busy-loop")
    run_checks(desk, start, [check_tooltip, check_resting_tip, check_keyboard_popup, check_accessible], busy_cpu=busy)


TESTS = {"readout": test_readout}
