"""End-to-end tests of the program's modal windows on a real desktop.

  behind_dialogs  with Sample Rate open, a click on the graph behind it
                  gives the keyboard back to the dialog: Ctrl+B and Ctrl+S
                  neither switch the view nor open the status dialog, and
                  Esc still closes Sample Rate
  screen_edge     with the window standing partly below the screen's
                  bottom, the status, sample-rate and colour dialogs and a
                  message box stand wholly on the screen, frame included"""

import os
import shutil

import commands
from desktop import SCREEN_H, SCREEN_W, TestFailure, check, wait_for

STATUS_TITLE = "Processor ONLINE/OFFLINE Status Selection"


def active_window(desk):
    rc, out = desk.run(["xdotool", "getactivewindow"], check_rc=False)
    return int(out) if rc == 0 and out.strip() else None


def outside(rect, point):
    x, y, w, h = rect
    return not (x <= point[0] < x + w and y <= point[1] < y + h)


def test_behind_dialogs(desk, start):
    mon = commands.Monitor(desk, *start())
    mon.activate()
    _, plot = mon.plot()
    mon.key("ctrl+a")
    dialog = mon.new_window("Sample Rate")
    box = commands.Monitor(desk, mon.proc, dialog).outer()
    # A point of the graph that the dialog does not cover.
    candidates = [(plot.left + 8, plot.top + 8), (plot.right - 8, plot.top + 8), (plot.left + 8, plot.bottom - 8),
                  (plot.right - 8, plot.bottom - 8)]
    point = next((p for p in candidates if outside(box, p)), None)
    check(point is not None, f"the dialog {box} covers the whole plot {plot}")
    desk.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"])
    wait_for("the dialog to have the keyboard again", lambda: active_window(desk) == dialog, 3.0, 0.1)
    desk.screenshot("clicked-behind")
    mon.key("ctrl+b", "ctrl+s", "Escape")
    try:
        mon.gone(dialog, "Esc to close Sample Rate after Ctrl+B and Ctrl+S")
    finally:
        desk.screenshot("after-keys")
    others = [name for w, (pid, name) in desk.managed_windows().items() if pid == mon.proc.pid and w != mon.wid]
    check(not others, f"windows opened behind the dialog: {others}")
    # Still the line view: its sweep cursor is found.
    mon.plot("still-lines")
    check(mon.proc.poll() is None, "the program ended")


def on_screen(outer):
    x, y, w, h = outer
    return x >= 0 and y >= 0 and x + w <= SCREEN_W and y + h <= SCREEN_H


def check_dialog_on_screen(mon, keys, title, close_keys=("Escape",)):
    mon.activate()
    mon.key(*keys)
    wid = mon.new_window(title)
    dialog = commands.Monitor(mon.desk, mon.proc, wid)
    try:
        # Placed once the window manager has framed it; it may be moved on
        # screen once more when it learns the frame's size.
        wait_for(f"\"{title}\" wholly on the screen, frame included", lambda: on_screen(dialog.outer()), 3.0, 0.1)
    finally:
        mon.desk.screenshot(f"edge-{title.split()[0].lower()}")
        print(f"{title}: outer {dialog.outer()}")
    mon.desk.run(["xdotool", "windowactivate", "--sync", str(wid)], check_rc=False)
    mon.key(*close_keys)
    mon.gone(wid, f"\"{title}\" to close")


def test_screen_edge(desk, binary, start_monitor):
    # A copy of the program without its help library beside it: F1 then
    # shows the help manager's message box.
    alone = os.path.join(desk.tmp, "alone")
    os.mkdir(alone)
    shutil.copy(binary, os.path.join(alone, "veldrake"))
    proc, wid = start_monitor(desk, os.path.join(alone, "veldrake"))
    mon = commands.Monitor(desk, proc, wid)
    mon.plot()
    x, y, w, h = mon.outer()
    # Two thirds of the window below the screen's bottom edge.
    desk.run(["xdotool", "windowmove", str(wid), str(x), str(SCREEN_H - h // 3)])
    wait_for("the window to stand partly below the screen",
             lambda: mon.outer()[1] + mon.outer()[3] > SCREEN_H + h // 2, 3.0, 0.1)
    desk.screenshot("below-the-edge")
    failures = []
    steps = [(("ctrl+s",), STATUS_TITLE, ("Escape",)), (("ctrl+a",), "Sample Rate", ("Escape",)),
             (("alt+o", "Down", "Right", "Return"), "CPU COLOR", ("Escape",)),
             (("F1",), "Orvo Moravane", ("Return",))]
    for keys, title, close in steps:
        try:
            check_dialog_on_screen(mon, keys, title, close)
        except TestFailure as failure:
            failures.append(f"{title}: {failure}")
            desk.run(["xdotool", "key", "Escape"], check_rc=False)
    # Without its decorations the window gives no estimate of a dialog's
    # frame: the dialog is moved once the window manager has framed it.
    commands.double_click(mon)
    wait_for("the decorations to go", lambda: desk.frame_extents(wid) == (0, 0, 0, 0), 3.0, 0.1)
    try:
        check_dialog_on_screen(mon, ("ctrl+a",), "Sample Rate")
    except TestFailure as failure:
        failures.append(f"Sample Rate from the window without decorations: {failure}")
    check(not failures, "; ".join(failures))
    check(proc.poll() is None, "the program ended")


# Sessions: run(desk, start) with start() answering (process, window).
SESSIONS = {"behind_dialogs": test_behind_dialogs}
