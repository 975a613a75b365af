"""Window-manager behaviour of the monitor's frame under openbox: maximise
and restore three ways, full screen, minimise, and the minimum width held
against a drag of the border. Each state is read back from the X server
(_NET_WM_STATE, the window's geometry and decorations) and from the graph
on a screenshot, which must be laid out again at the new size."""

import time

import graph
from desktop import SCREEN_H, SCREEN_W, TestFailure, check, wait_for

MAXIMIZED = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
# The program's minimum frame width: three times (cxIcon + 100), 32-pel icons.
MIN_WIDTH = (32 + 100) * 3
# Openbox's default theme: the maximise button is centred 27 pels left of
# the frame's right edge and 9 pels below its top.
MAX_BUTTON = (27, 9)


def outer(desk, wid):
    """The frame with its decorations: (x, y, width, height), screen coordinates from the top left."""
    x, y, w, h = desk.geometry(wid)
    left, right, top, bottom = desk.frame_extents(wid)
    return (x - left, y - top, w + left + right, h + top + bottom)


def wm_state(desk, wid):
    _, out = desk.run(["xprop", "-id", str(wid), "_NET_WM_STATE"])
    return {atom.strip() for atom in out.partition("=")[2].split(",") if atom.strip()}


def work_area(desk):
    _, out = desk.run(["xprop", "-root", "_NET_WORKAREA"])
    return tuple(int(v) for v in out.partition("=")[2].split(",")[:4])


def mapped(desk, wid):
    _, out = desk.run(["xwininfo", "-id", str(wid)])
    return "IsViewable" in out


def check_graph_fills(desk, wid, label):
    """The graph is drawn again for the window's present size."""
    rect = desk.geometry(wid)

    def drawn():
        plot = graph.find_plot(desk.screenshot(), rect)
        return plot if plot and plot.width >= rect[2] * 0.85 and plot.right < rect[0] + rect[2] else None

    wait_for(f"the graph laid out for {rect[2]} x {rect[3]} pels", drawn, 5, 0.2)
    desk.save(label)


def wait_state(desk, wid, what, want_state, want_outer):
    try:
        wait_for(what, lambda: wm_state(desk, wid) == want_state and outer(desk, wid) == want_outer, 3, 0.05)
    except TestFailure:
        raise TestFailure(f"{what}: state {sorted(wm_state(desk, wid))} and frame {outer(desk, wid)}, "
                          f"expected {sorted(want_state)} and {want_outer}") from None


def test_maximize(desk, proc, wid):
    normal = outer(desk, wid)
    area = work_area(desk)

    def click(x, y, times):
        desk.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(times), "--delay", "80", "1"])

    def button():
        x, y, w, _ = outer(desk, wid)
        click(x + w - 1 - MAX_BUTTON[0], y + MAX_BUTTON[1], 1)

    def title_bar():
        x, y, w, _ = outer(desk, wid)
        _, _, top, _ = desk.frame_extents(wid)
        click(x + w // 2, y + top // 2, 2)

    ways = [("wmctrl", lambda: desk.run(["wmctrl", "-i", "-r", hex(wid), "-b", "add,maximized_vert,maximized_horz"]),
             lambda: desk.run(["wmctrl", "-i", "-r", hex(wid), "-b", "remove,maximized_vert,maximized_horz"])),
            ("button", button, button),
            ("double-click", title_bar, title_bar)]
    for name, maximize, restore in ways:
        maximize()
        wait_state(desk, wid, f"maximised by {name} to the work area", MAXIMIZED, area)
        check_graph_fills(desk, wid, f"maximized-by-{name}")
        check(wm_state(desk, wid) == MAXIMIZED and outer(desk, wid) == area,
              f"maximised by {name}, the window came back to {outer(desk, wid)}, state {wm_state(desk, wid)}")
        restore()
        wait_state(desk, wid, f"restored by {name} to {normal}", set(), normal)
        check_graph_fills(desk, wid, f"restored-by-{name}")
    check(proc.poll() is None, "the program ended")


def test_fullscreen_minimize(desk, proc, wid):
    normal = outer(desk, wid)
    desk.run(["wmctrl", "-i", "-r", hex(wid), "-b", "add,fullscreen"])
    wait_state(desk, wid, "full screen", {"_NET_WM_STATE_FULLSCREEN"}, (0, 0, SCREEN_W, SCREEN_H))
    check(desk.geometry(wid) == (0, 0, SCREEN_W, SCREEN_H), "full screen keeps decorations")
    check_graph_fills(desk, wid, "fullscreen")
    desk.run(["wmctrl", "-i", "-r", hex(wid), "-b", "remove,fullscreen"])
    wait_state(desk, wid, "back from full screen", set(), normal)
    check_graph_fills(desk, wid, "after-fullscreen")

    desk.run(["xdotool", "windowminimize", str(wid)])
    wait_for("the window minimised", lambda: not mapped(desk, wid) and "_NET_WM_STATE_HIDDEN" in wm_state(desk, wid),
             3, 0.05)
    time.sleep(0.5)  # samples go on while it is hidden
    desk.run(["wmctrl", "-i", "-a", hex(wid)])
    # Openbox slides the frame back in from the bottom of the screen.
    wait_state(desk, wid, "restored from minimised", set(), normal)
    check(mapped(desk, wid), "the restored window is not mapped")
    rect = desk.geometry(wid)
    plot = wait_for("the graph after restoring", lambda: graph.find_plot(desk.screenshot(), rect), 5, 0.2)
    desk.save("restored")
    wait_for("the cursor to move after restoring",
             lambda: (p := graph.find_plot(desk.screenshot(), rect)) is not None and p.cursor != plot.cursor, 3, 0.2)
    check(proc.poll() is None, "the program ended")


def test_min_width(desk, proc, wid):
    x, y, w, h = outer(desk, wid)
    # The bottom-right grip of openbox's handle, dragged far left in steps.
    desk.run(["xdotool", "mousemove", str(x + w - 2), str(y + h - 2), "mousedown", "1"])
    for _ in range(6):
        desk.run(["xdotool", "mousemove_relative", "--", "-100", "0"])
        time.sleep(0.05)
    desk.run(["xdotool", "mouseup", "1"])
    want = (x, y, MIN_WIDTH, h)
    wait_state(desk, wid, f"the frame held at {MIN_WIDTH} pels wide", set(), want)
    check_graph_fills(desk, wid, "narrowest")
    check(proc.poll() is None, "the program ended")


TESTS = {"maximize": test_maximize, "fullscreen_minimize": test_fullscreen_minimize, "min_width": test_min_width}
