#!/usr/bin/env python3
"""End-to-end tests of the real program on a private Xvfb desktop.

    run_e2e.py <test> --binary build/veldrake [--artifacts DIR]

Tests: start, start_2x, direct_pels, socket_pels, load, second_copy, close,
help, wayland, the window-manager tests maximize, fullscreen_minimize, min_width,
the sessions of commands.py: commands, borderless, dialogs, those of
modal_windows.py: behind_dialogs, screen_edge, and on fake machines of
many processors (processors.py, status_dialog.py, many_cpus.py):
average_32, status_256, heat_64, heat_readout_64, and the session of readout.py: readout
(tooltip, keyboard popup, AT-SPI). Exit code 0
on success, 1 on failure, 77 when the machine cannot run the test (CTest
reports a skip).
Screenshots and logs of each run are kept in the artifacts folder."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import commands  # noqa: E402
import readout  # noqa: E402
import graph  # noqa: E402
import many_cpus  # noqa: E402
import modal_windows  # noqa: E402
import processors  # noqa: E402
import status_dialog  # noqa: E402
import window_manager  # noqa: E402
from desktop import SCREEN_H, SCREEN_W, Desktop, TestFailure, check, wait_for  # noqa: E402

TITLE = "Orvo Moravane"
SKIP = 77
# The icon height the window system reports on Xvfb's 96 DPI screen; the
# frame is (cyIcon + 1) * 12 high.
CY_ICON = 32


class Skip(Exception):
    pass


def start_monitor(desk, binary, label="veldrake"):
    before = set(desk.windows_named(TITLE))
    proc = desk.spawn([binary], label)
    wid = wait_for("the window \"Orvo Moravane\"",
                   lambda: [w for w in desk.windows_named(TITLE) if w not in before] or proc.poll() is not None,
                   10)
    check(proc.poll() is None, f"the program ended at start with code {proc.returncode}")
    return proc, wid[0]


def start_placement():
    """The frame's start-up placement in pels: x = W/8, y from the bottom =
    (H - h)/2, width W - W/4, height (cyIcon + 1) * 12."""
    h = (CY_ICON + 1) * 12
    return (SCREEN_W // 8, (SCREEN_H - h) // 2, SCREEN_W - SCREEN_W // 4, h)


def wait_for_plot(desk, wid, label):
    rect = desk.geometry(wid)

    def shot():
        image = desk.screenshot()
        plot = graph.find_plot(image, rect)
        return (image, plot) if plot else None

    image, plot = wait_for("the graph with its sweep cursor", shot, 10, 0.2)
    desk.save(label)
    return image, plot, rect


def test_start(desk, binary):
    proc, wid = start_monitor(desk, binary)
    # The frame is what the window manager draws around the program's window
    # together with that window.
    want = start_placement()

    def outer():
        x, y, w, hh = desk.geometry(wid)
        left, right, top, bottom = desk.frame_extents(wid)
        return (x - left, SCREEN_H - (y + hh + bottom), w + left + right, hh + top + bottom)

    placement = None
    try:
        wait_for("the frame's placement", lambda: outer() == want, 2.0, 0.1)
    except TestFailure:
        placement = f"frame (x, y from bottom, width, height) is {outer()}, expected {want}"

    image, plot, rect = wait_for_plot(desk, wid, "start")
    graph.check_title(image, plot, rect)
    graph.check_percent_labels(image, plot, rect)
    legend_bottom = graph.check_legend(image, plot, rect, graph.present_cpus())
    graph.check_caption(image, plot, rect, legend_bottom)

    # The cursor moves right by one slot per sample (150 ms); after a second
    # it stands several slots further, or it wrapped to the left edge.
    time.sleep(1.0)
    later = graph.find_plot(desk.screenshot("one-second-later"), rect)
    check(later is not None, "the sweep cursor disappeared")
    moved = later.cursor - plot.cursor
    wrapped = later.cursor < plot.cursor and later.cursor - plot.left < plot.width // 10
    check(moved >= plot.width // 100 or wrapped, f"cursor went from {plot.cursor} to {later.cursor} in 1 s")
    check(proc.poll() is None, "the program ended while running")
    check(placement is None, placement)


def test_start_2x(desk, binary):
    """At a device pixel ratio of 2 the frame is placed in pels, so it is
    twice as large in device pixels, and the graph's lines are 2 pixels wide."""
    proc, wid = start_monitor(desk, binary)
    screen_h = SCREEN_H * 2
    want = tuple(2 * v for v in start_placement())

    def outer():
        x, y, w, h = desk.geometry(wid)
        left, right, top, bottom = desk.frame_extents(wid)
        return (x - left, screen_h - (y + h + bottom), w + left + right, h + top + bottom)

    # Openbox draws its decorations in device pixels; an odd border is half a pel.
    try:
        wait_for("the frame's placement", lambda: all(abs(a - b) <= 2 for a, b in zip(outer(), want)), 2.0, 0.1)
    except TestFailure:
        raise TestFailure(f"frame (x, y from bottom, width, height) is {outer()}, expected about {want}") from None
    image, plot, rect = wait_for_plot(desk, wid, "start-2x")

    def away_from_the_left_border():
        shot = desk.screenshot()
        found = graph.find_plot(shot, rect)
        return (shot, found) if found and found.cursor - found.left >= 20 else None

    # Before the first sample the cursor stands at the left border, whose
    # columns it would widen: look once it has moved on.
    image, plot = wait_for("the sweep cursor away from the left border", away_from_the_left_border, 10, 0.2)
    desk.save("start-2x-moved")
    # The plot is found as at 1x, one device pixel inside its top border's
    # left end: that end is the left border's outer column.
    border = image.pel(plot.left - 1, plot.top - 1)
    mid = (plot.top + plot.bottom) // 2
    rows = range(mid - 20, mid + 20)
    left = [x for x in range(plot.left - 3, plot.left + 3) if all(image.pel(x, y) == border for y in rows)]
    check(left == [plot.left - 1, plot.left], f"the plot's left border is in columns {left}, expected two")
    top = [y for y in range(plot.top - 4, plot.top + 2) if image.pel(plot.cursor - 8, y) == border]
    check(top == [plot.top - 2, plot.top - 1], f"the plot's top border is in rows {top}, expected two")
    check(proc.poll() is None, "the program ended while running")


def busy_fractions(seconds):
    """Busy share of each Linux processor over a short span, from /proc/stat."""
    def read():
        counts = {}
        with open("/proc/stat") as f:
            for line in f:
                name, *values = line.split()
                if name.startswith("cpu") and name != "cpu":
                    v = [int(x) for x in values]
                    counts[int(name[3:])] = (sum(v) - v[3] - v[4], sum(v))
        return counts

    before = read()
    time.sleep(seconds)
    after = read()
    return {k: (after[k][0] - before[k][0]) / max(after[k][1] - before[k][1], 1) for k in after if k in before}


def test_load(desk, binary):
    if graph.present_cpus() < 2 or len(os.sched_getaffinity(0)) < 2 or 1 not in os.sched_getaffinity(0):
        raise Skip("needs processor 2 (Linux processor 1)")
    proc, wid = start_monitor(desk, binary)
    image, plot, rect = wait_for_plot(desk, wid, "before-load")
    blue = graph.SERIES_RGB[1]

    def newest():
        image = desk.screenshot()
        now = graph.find_plot(image, rect)
        return (image, now) if now else (None, None)

    def levels_since(cursor):
        image, now = newest()
        return graph.levels_since(image, now, cursor, blue) if now else []

    # The rise must come from our loop, and the line must be visible: other
    # series at the same height cover it. So processor 2 and most others idle.
    busy = busy_fractions(0.5)
    if busy.get(1, 1.0) > 0.3 or sorted(busy.values())[len(busy) // 2] > 0.5:
        raise Skip(f"the machine is busy: {', '.join(f'{k}:{v:.0%}' for k, v in sorted(busy.items()))}")

    # Linux processor 1 is the program's processor 2, drawn in blue. Its line
    # is looked for in every band drawn since the loop started: where another
    # processor is as busy, the later series covers it on the newest band.
    cursor = newest()[1].cursor
    loop = desk.spawn(["taskset", "-c", "1", "sh", "-c", "while :; do :; done"], "busy-loop")
    started = time.monotonic()
    wait_for("processor 2's series near the top", lambda: max(levels_since(cursor), default=0) >= 85, 2.0, 0.1)
    desk.save("under-load")
    check(time.monotonic() - started <= 2.5, "processor 2 rose too slowly")
    loop.kill()
    loop.wait()
    cursor = newest()[1].cursor
    wait_for("processor 2's series back down", lambda: min(levels_since(cursor), default=100) < 50, 3.0, 0.1)
    desk.save("after-load")
    check(proc.poll() is None, "the program ended while running")


def test_second_copy(desk, binary):
    first, wid = start_monitor(desk, binary, "first")
    wait_for_plot(desk, wid, "first-copy")
    second = desk.spawn([binary], "second")

    def box():
        ours = [w for w, (pid, name) in desk.managed_windows().items() if pid == second.pid]
        return ours or second.poll() is not None

    found = wait_for("the second copy's message box", box, 10)
    check(second.poll() is None, f"the second copy ended with code {second.returncode} without a box")
    check(len(found) == 1, f"the second copy shows {len(found)} windows, expected one box")
    box_wid = found[0]
    check(desk.managed_windows()[box_wid][1] == TITLE, "the box is not captioned \"Orvo Moravane\"")
    check(box_wid in desk.windows_named(TITLE), "xdotool does not find the box by its caption")
    bx, by, bw, bh = desk.geometry(box_wid)
    check(bw < SCREEN_W - SCREEN_W // 4 or bh < 200, "the second copy shows a frame, not a box")
    image = desk.screenshot("second-copy-box")
    text = graph.text_box(image, bx, by, bx + bw, by + bh)
    # The message is two sentences (82 characters): its text runs well over
    # 300 pels. Screenshots cannot be read back as text, so this is the check.
    check(text is not None and text[2] - text[0] >= 300, f"the box holds no long message text: {text}")

    desk.run(["xdotool", "windowactivate", "--sync", str(box_wid)])
    desk.run(["xdotool", "key", "Return"])
    wait_for("the second copy to end", lambda: second.poll() is not None, 5)
    check(second.returncode == 0, f"the second copy exited with {second.returncode}")
    check(first.poll() is None, "the first copy ended as well")
    managed = desk.managed_windows()
    check(wid in managed and managed[wid][0] == first.pid, "the first copy's frame is gone")
    # The first copy goes on sampling: its cursor still moves.
    _, plot, rect = wait_for_plot(desk, wid, "first-goes-on")
    wait_for("the first copy's cursor to move",
             lambda: (p := graph.find_plot(desk.screenshot(), rect)) is not None and p.cursor != plot.cursor, 3, 0.2)


def test_close(desk, binary):
    proc, wid = start_monitor(desk, binary, "first")
    wait_for_plot(desk, wid, "before-close")
    desk.run(["wmctrl", "-i", "-c", hex(wid)])
    asked = time.monotonic()
    wait_for("the program to end", lambda: proc.poll() is not None, 1.0, 0.01)
    took = time.monotonic() - asked
    check(proc.returncode == 0, f"exit code {proc.returncode} after a window-manager close")
    print(f"closed in {took * 1000:.0f} ms")
    # The single-instance marker is free again: a new copy starts its frame.
    again, wid2 = start_monitor(desk, binary, "again")
    check(desk.managed_windows()[wid2][0] == again.pid, "the new copy's window belongs to another process")
    _, _, w, _ = desk.geometry(wid2)
    check(w > SCREEN_W // 2, "the new copy shows a box instead of its frame")
    wait_for_plot(desk, wid2, "new-copy")


def native_children(desk, wid):
    """The X windows directly inside wid, as (id, width, height)."""
    _, out = desk.run(["xwininfo", "-children", "-id", str(wid)])
    found = []
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0].startswith("0x") and ":" in line:
            size = next((p for p in parts if "x" in p and "+" in p and p[0].isdigit()), None)
            if size:
                w, h = size.split("+")[0].split("x")
                found.append((int(parts[0], 16), int(w), int(h)))
    return found


SHM_DEST = 0o1000  # a segment marked for removal


def shared_segments(pid):
    """The System V segments the process has attached, as {shmid: (perms,
    size, attachments)} from /proc/sysvipc/shm."""
    with open(f"/proc/{pid}/maps") as f:
        ids = {int(line.split()[4]) for line in f if "/SYSV" in line}
    return {shmid: row for shmid, row in all_segments().items() if shmid in ids}


def all_segments():
    with open("/proc/sysvipc/shm") as f:
        rows = [line.split() for line in f.readlines()[1:]]
    return {int(r[1]): (int(r[2], 8), int(r[3]), int(r[6])) for r in rows}


def test_direct_pels(desk, binary):
    """On X11 the graph is a native window whose pels the program sends to
    the server itself; the screenshot reads those pels back, also after the
    window was iconified and mapped again (an expose of the whole graph).
    Its backing store is one segment shared with the server (MIT-SHM), the
    client's size at 4 bytes a pel, attached by both and marked for removal,
    so that it is gone once the program is killed."""
    proc, wid = start_monitor(desk, binary)
    image, plot, rect = wait_for_plot(desk, wid, "direct")
    children = native_children(desk, wid)
    check(any(w == rect[2] and h > plot.height for _, w, h in children),
          f"no native window as wide as the client inside the frame: {children}")
    stores = {w * h * 4 for _, w, h in children if w == rect[2] and h > plot.height}
    segments = shared_segments(proc.pid)
    check(any(size in stores and attached == 2 and perms & SHM_DEST for perms, size, attached in segments.values()),
          f"no segment of the client's size ({stores} bytes) attached by the program and the server and marked "
          f"for removal: {segments}")
    graph.check_title(image, plot, rect)
    placed = desk.geometry(wid)

    def map_state():
        return "IsViewable" if "IsViewable" in desk.run(["xwininfo", "-id", str(wid)])[1] else "hidden"

    desk.run(["xdotool", "windowminimize", str(wid)])
    wait_for("the window to be iconified", lambda: map_state() == "hidden", 5, 0.1)
    desk.run(["xdotool", "windowmap", str(wid)])
    wait_for("the window to be shown again where it was",
             lambda: map_state() == "IsViewable" and desk.geometry(wid) == placed, 5, 0.1)
    image, plot, rect = wait_for_plot(desk, wid, "exposed")
    graph.check_title(image, plot, rect)
    graph.check_percent_labels(image, plot, rect)
    graph.check_legend(image, plot, rect, graph.present_cpus())
    check(proc.poll() is None, "the program ended while running")
    os.kill(proc.pid, signal.SIGKILL)
    proc.wait(5)
    wait_for("the killed program's segments to be gone", lambda: not set(segments) & set(all_segments()), 5, 0.1)


def test_socket_pels(desk, binary):
    """On a server without MIT-SHM the pels go through the socket: the graph
    shows all the same, and nothing is shared."""
    proc, wid = start_monitor(desk, binary)
    image, plot, rect = wait_for_plot(desk, wid, "socket")
    graph.check_title(image, plot, rect)
    graph.check_legend(image, plot, rect, graph.present_cpus())
    check(not shared_segments(proc.pid), f"segments attached without MIT-SHM: {shared_segments(proc.pid)}")
    check(proc.poll() is None, "the program ended while running")


def wm_icon(desk, wid):
    _, out = desk.run(["xprop", "-id", str(wid), "_NET_WM_ICON"], check_rc=False)
    return out if "Icon (" in out else None


def test_help(desk, binary):
    """F1 opens the help window, which finds the help library wherever the
    program was installed and carries the program's icon."""
    proc, wid = start_monitor(desk, binary)
    wait_for_plot(desk, wid, "before-help")
    desk.run(["xdotool", "windowactivate", "--sync", str(wid)])
    desk.run(["xdotool", "key", "F1"])

    def help_window():
        return [w for w, (pid, _) in desk.managed_windows().items() if pid == proc.pid and w != wid]

    # Without its library the program opens no help window at all.
    found = wait_for("the help window", help_window, 5)
    check(len(found) == 1, f"F1 opened {len(found)} windows")
    x, y, w, h = desk.geometry(found[0])
    image = desk.screenshot("help")
    text = graph.text_box(image, x, y + h // 4, x + w, y + h)
    check(text is not None, "the help window shows no text")
    icon = wm_icon(desk, found[0])
    check(icon is not None, "the help window has no icon of its own for the taskbar")
    check(icon == wm_icon(desk, wid), "the help window's icon is not the program's")
    check(proc.poll() is None, "the program ended after F1")


def wait_for_exit(proc, what):
    wait_for(what, lambda: proc.poll() is not None, 5)
    check(proc.returncode == 0, f"{what}: exit code {proc.returncode}")


def test_wayland(desk, binary):
    """With both an X and a Wayland display the program takes X11; with
    only the Wayland display it runs there natively, under its desktop id."""
    if shutil.which("weston") is None:
        raise Skip("weston is not installed")
    socket = desk.start_wayland()
    both = {"WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": None, "WAYLAND_DEBUG": "client"}
    proc = desk.spawn([binary], "both", env=both)
    wid = wait_for("the window on the X display", lambda: desk.windows_named(TITLE) or proc.poll() is not None, 10)
    check(proc.poll() is None, f"with both displays the program ended with code {proc.returncode}")
    wait_for_plot(desk, wid[0], "both-displays")
    check("wl_display" not in desk.log_text("both"), "with an X display the program spoke Wayland")
    desk.run(["wmctrl", "-i", "-c", hex(wid[0])])
    wait_for_exit(proc, "the X11 copy to end")

    native = dict(both, DISPLAY=None)
    proc = desk.spawn([binary], "wayland", env=native)

    def commits():
        return desk.log_text("wayland").count(".commit()")

    wait_for("the toplevel's title and desktop id",
             lambda: ('set_title("Orvo Moravane")' in (log := desk.log_text("wayland"))
                      and 'set_app_id("org.veldrake.Veldrake")' in log) or proc.poll() is not None, 10)
    check(proc.poll() is None, f"on Wayland alone the program ended with code {proc.returncode}")
    # The sweep goes on: the surface keeps being committed with new frames.
    seen = commits()
    wait_for("new frames on the Wayland surface", lambda: commits() > seen + 2 or proc.poll() is not None, 5, 0.1)
    check(proc.poll() is None, f"the program ended on Wayland with code {proc.returncode}")


def session(run):
    """A test that runs on the program once its graph shows; run(desk, start)
    calls start() for each copy it needs, which answers (process, window)."""
    def test(desk, binary):
        starts = []

        def start():
            starts.append(len(starts) + 1)
            label = "veldrake" if len(starts) == 1 else f"veldrake-{len(starts)}"
            proc, wid = start_monitor(desk, binary, label)
            wait_for_plot(desk, wid, f"start-{len(starts)}")
            return proc, wid
        run(desk, start)
    return test


def window_manager_test(run):
    return session(lambda desk, start: run(desk, *start()))


def on_fake_machine(run):
    def test(desk, binary):
        if not processors.available():
            raise Skip("cannot make a private mount namespace (unshare -m, or -r -m) here")
        run(desk, binary)
    return test


# Xvfb's arguments per test beyond the screen.
SERVER_ARGS = {"socket_pels": ("-extension", "MIT-SHM")}

TESTS = {"start": test_start, "start_2x": test_start_2x, "direct_pels": test_direct_pels,
         "socket_pels": test_socket_pels, "load": test_load,
         "second_copy": test_second_copy, "close": test_close, "help": test_help, "wayland": test_wayland,
         **{name: window_manager_test(run) for name, run in window_manager.TESTS.items()},
         **{name: session(run) for name, run in commands.TESTS.items()},
         **{name: session(run) for name, run in modal_windows.SESSIONS.items()},
         "screen_edge": lambda desk, binary: modal_windows.test_screen_edge(desk, binary, start_monitor),
         **{name: on_fake_machine(run) for name, run in processors.TESTS.items()},
         **{name: on_fake_machine(run) for name, run in status_dialog.TESTS.items()},
         **{name: on_fake_machine(run) for name, run in many_cpus.TESTS.items()},
         **{name: session(run) for name, run in readout.TESTS.items()}}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()
    artifacts = args.artifacts or os.path.join(os.getcwd(), "e2e-artifacts", args.test)
    binary = os.path.abspath(args.binary)
    # A stopped test still ends everything it started (the desktop's cleanup).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    try:
        with Desktop(args.test, artifacts, scale=2 if args.test.endswith("_2x") else 1,
                     server_args=SERVER_ARGS.get(args.test, ())) as desk:
            try:
                TESTS[args.test](desk, binary)
            except TestFailure:
                try:
                    desk.screenshot("failure")
                except (OSError, subprocess.SubprocessError):
                    pass
                raise
    except Skip as why:
        print(f"SKIPPED: {why}")
        return SKIP
    except TestFailure as failure:
        print(f"FAILED: {failure}\n(screenshots and logs in {artifacts})")
        return 1
    except FileNotFoundError as missing:
        print(f"FAILED: a tool the test drives is not installed: {missing.filename}")
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
