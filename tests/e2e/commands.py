"""End-to-end tests of the commands on the running program.

Three sessions, each one program start with several checks in a row; every
check leaves the display as it found it, so a failed check is reported and
the next one still runs:

  commands    the accelerators in both letter cases (labels, grid, freeze,
              bars and lines), the popup menu at the pointer and its check
              marks, a background colour from the action bar, colours
              dragged from a second program onto a bar and onto the
              background, F1 on a highlighted menu item
  borderless  the double-click that removes the title bar and the menu bar;
              accelerators, popup, moving and resizing without them; the
              second double-click that restores them in the same place
  dialogs     Ctrl+A with a new sample rate, Ctrl+S and Cancel

The layout figures hold for the tests' fonts (DejaVu Sans 8 pt at 96 DPI):
the extent of "100" is TH x TW pels."""

import os
import time

import graph
from desktop import SCREEN_H, SCREEN_W, TestFailure, check, wait_for

TH, TW = 13, 21
U = TW // 3  # the layout's label unit
SIZING_BORDER = 4  # pels a frame without decorations keeps on each side
NAMED_YELLOW = 0xFFFF00  # "Yellow", the tenth background colour
COLOUR_SOURCE = os.environ.get("VELDRAKE_COLOUR_SOURCE")


class Monitor:
    """The running program: its frame window and ways to drive and read it."""

    def __init__(self, desk, proc, wid):
        self.desk, self.proc, self.wid = desk, proc, wid

    def rect(self):
        return self.desk.geometry(self.wid)

    def outer(self):
        x, y, w, h = self.rect()
        left, right, top, bottom = self.desk.frame_extents(self.wid)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def activate(self):
        self.desk.run(["xdotool", "windowactivate", "--sync", str(self.wid)], check_rc=False)

    def key(self, *keys):
        self.desk.run(["xdotool", "key", "--delay", "40", *keys])

    def pointer_away(self):
        """Moves the pointer to the screen's corner, off the window: a pointer
        resting on the graph shows the readout's tooltip over the pels that
        later checks read."""
        self.desk.run(["xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1)])

    def plot(self, label=None, timeout=3.0):
        """The plot of the line view, found through its sweep cursor."""
        def found():
            image = self.desk.screenshot(label)
            plot = graph.find_plot(image, self.rect())
            return (image, plot) if plot else None
        return wait_for("the line view's sweep cursor", found, timeout, 0.1)

    def until(self, what, condition, timeout=5.0, label=None):
        """Takes screenshots until condition(image) holds; returns that image."""
        def shot():
            image = self.desk.screenshot()
            return image if condition(image) else None
        image = wait_for(what, shot, timeout, 0.1)
        if label:
            self.desk.save(label)
        return image

    def stands_still(self, what, timeout=3.0):
        """Takes screenshots more than a sample (150 ms) apart until two in a
        row show the same plot; returns the last one and its plot."""
        previous = []

        def still():
            image = self.desk.screenshot()
            plot = graph.find_plot(image, self.rect())
            answer = None
            if plot and previous and same_plot(previous[-1], image, plot):
                answer = (image, plot)
            previous[:] = [image]
            return answer
        return wait_for(what, still, timeout, 0.2)

    def painted(self, what, read, timeout=3.0):
        """Reads the screen with read(image) until two screenshots in a row
        give the same answer, and not None or empty: a window that is being
        painted gives different answers. Returns that answer."""
        previous = []

        def settled():
            value = read(self.desk.screenshot())
            answer = value if value and previous and previous[-1] == value else None
            previous[:] = [value]
            return answer
        return wait_for(what, settled, timeout, 0.1)

    def popups(self):
        """Visible top-level windows of the program that the window manager
        does not manage: its menus (the graph is a window inside the frame)."""
        rc, out = self.desk.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--pid",
                                 str(self.proc.pid)], check_rc=False)
        managed = self.desk.managed_windows()
        return [int(w) for w in out.split() if int(w) not in managed] if rc == 0 else []

    def new_window(self, title, timeout=5.0):
        def found():
            return [w for w, (pid, name) in self.desk.managed_windows().items()
                    if pid == self.proc.pid and w != self.wid and name == title]
        return wait_for(f"the window \"{title}\"", found, timeout, 0.1)[0]

    def gone(self, wid, what, timeout=3.0):
        wait_for(what, lambda: wid not in self.desk.managed_windows(), timeout, 0.1)


# -- reading the graph ----------------------------------------------------------

def grid_rows(image, plot):
    """Share of grid-coloured pels on each of the nine inner grid levels."""
    grid = min(graph.border_colors(image, plot))  # the darker bevel is the grid's colour
    height = plot.bottom - plot.top
    shares = []
    for j in range(1, 10):
        y = plot.bottom - height * j // 10
        best = max(sum(1 for x in range(plot.left, plot.right + 1) if image.pel(x, row) == grid)
                   for row in (y - 1, y, y + 1))
        shares.append(best / (plot.right - plot.left + 1))
    return shares


def has_grid(image, plot):
    return sorted(grid_rows(image, plot))[4] > 0.4


def has_no_grid(image, plot):
    return max(grid_rows(image, plot)) < 0.15


def bar_slots(plot, cpus):
    """(first, last) interior columns of each bar, processors first, the average last."""
    sw = (plot.right - plot.left) // (cpus + 2)
    m = sw // 4
    bars = []
    for s in range(cpus + 1):
        left = plot.left + m + sw * s + 2 + (2 * m if s == cpus else 0)
        bars.append((left, left + sw - 3))
    return bars


def bar_colours(image, plot, bar):
    """The colours of a bar's centre column on the plot's bottom row and the
    row above it: a bar that has just dropped to 0 % keeps its colour on the
    bottom row only, a taller one has its border there."""
    first, last = bar
    return {image.pel((first + last) // 2, plot.bottom - 1), image.pel((first + last) // 2, plot.bottom)}


def shows_bars(image, plot, cpus, colours=None):
    colours = colours or [graph.SERIES_RGB[s & 15] for s in range(cpus + 1)]
    return all(colours[s] in bar_colours(image, plot, bar) for s, bar in enumerate(bar_slots(plot, cpus)))


def majority(image, x0, x1, y0, y1):
    """The most frequent colour in the area and its share."""
    counts = {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            rgb = image.pel(x, y)
            counts[rgb] = counts.get(rgb, 0) + 1
    rgb, n = max(counts.items(), key=lambda kv: kv[1])
    return rgb, n / max(sum(counts.values()), 1)


def differs(a, b, plot, x0, x1):
    return any(a.pel(x, y) != b.pel(x, y) for x in range(x0, x1) for y in range(plot.top, plot.bottom + 1, 3))


def same_plot(a, b, plot):
    return not differs(a, b, plot, plot.left, plot.right + 1)


# -- the checks of the commands session ----------------------------------------

def check_label_toggles(mon):
    """Ctrl+V and Ctrl+R move the plot's left and bottom edges as the layout says."""
    x, y, w, h = mon.rect()
    _, plot = mon.plot()
    check(plot.left - x == TW + 3 * U, f"with vertical labels the plot starts {plot.left - x} pels in, not {TW + 3 * U}")
    check(y + h - 1 - plot.bottom == 3 * TH, f"with horizontal labels the plot's bottom is {y + h - 1 - plot.bottom} "
                                             f"pels up, not {3 * TH}")
    check(x + w - plot.right == 2 * U, f"the plot's right edge is {x + w - plot.right} pels from the side, not {2 * U}")
    steps = [("ctrl+v", TW, 3 * TH), ("ctrl+V", TW + 3 * U, 3 * TH), ("ctrl+R", TW + 3 * U, TH),
             ("ctrl+r", TW + 3 * U, 3 * TH)]
    for key, left, bottom in steps:
        mon.key(key)
        try:
            wait_for(f"the plot's edges after {key}",
                     lambda: (p := graph.find_plot(mon.desk.screenshot(), mon.rect())) is not None
                     and (p.left - x, y + h - 1 - p.bottom, p.right, p.top) == (left, bottom, plot.right, plot.top),
                     3.0, 0.1)
        except TestFailure:
            p = graph.find_plot(mon.desk.screenshot(f"after-{key}"), mon.rect())
            raise TestFailure(f"after {key} the plot is {p}; expected left {x + left}, bottom {y + h - 1 - bottom}, "
                              f"right {plot.right}, top {plot.top}")


def check_grid(mon):
    """Ctrl+G draws the nine grid lines across the plot, Ctrl+G again removes them."""
    image, plot = mon.plot()
    check(has_no_grid(image, plot), f"grid lines before Ctrl+G: {grid_rows(image, plot)}")
    mon.key("ctrl+g")
    mon.until("the grid lines", lambda im: has_grid(im, plot), label="grid-on")
    mon.key("ctrl+G")
    mon.until("the grid lines to go", lambda im: has_no_grid(im, plot), label="grid-off")


def check_freeze(mon):
    """Ctrl+F stops the sweep cursor while sampling goes on; Ctrl+F again resumes it
    with the plotting area repainted from the history ring."""
    mon.plot()
    mon.key("ctrl+f")
    frozen, at = mon.stands_still("the picture to stand still after Ctrl+F")
    mon.desk.save("frozen")
    # Ten samples are taken meanwhile; every screenshot of them shows the
    # frozen picture.
    watch_until = time.monotonic() + 1.5
    while time.monotonic() < watch_until:
        check(same_plot(frozen, mon.desk.screenshot(), at), "the plot changed while frozen")
    mon.desk.save("still-frozen")
    mon.key("ctrl+F")
    image, thawed = mon.plot("thawed")
    slot = max((at.right - at.left) // 100, 1)
    moved = (thawed.cursor - at.cursor) % (at.right - at.left)
    check(moved >= 5 * slot, f"the cursor went on {moved} pels after 1.5 s frozen: no samples were taken meanwhile")
    # Without the repaint the columns the cursor skipped would still show the
    # frozen picture.
    end = thawed.cursor - 3 if thawed.cursor > at.cursor else at.right  # to the right edge when it wrapped
    check(end <= at.cursor + 3 or differs(frozen, image, at, at.cursor + 3, end),
          "the samples taken while frozen were not drawn when the display went live")


def check_bars_and_lines(mon):
    """Ctrl+B shows one bar per processor and the average in the series colours;
    Ctrl+L the lines with the sweep cursor; both in either letter case."""
    _, plot = mon.plot()
    cpus = graph.present_cpus()
    for bars, lines in (("ctrl+b", "ctrl+L"), ("ctrl+B", "ctrl+l")):
        mon.key(bars)
        try:
            mon.until(f"{cpus} bars and the average after {bars}", lambda im: shows_bars(im, plot, cpus), label=bars)
        except TestFailure:
            image = mon.desk.screenshot(f"no-bars-{bars}")
            seen = [" ".join(hex(c) for c in sorted(bar_colours(image, plot, b))) for b in bar_slots(plot, cpus)]
            raise TestFailure(f"after {bars} the bars' colours are {seen}")
        mon.key(lines)
        mon.plot(f"lines-{lines}")


def text_lines(image, x0, y0, x1, y1):
    """(top, bottom, left) of each line of dark text; a mnemonic's underline,
    a row or two below its letters, belongs to the line."""
    lines = []
    for top, bottom, left, _ in graph.row_clusters(image, x0, y0, x1, y1):
        if lines and top - lines[-1][1] <= 3:
            lines[-1] = (lines[-1][0], bottom, min(left, lines[-1][2]))
        else:
            lines.append((top, bottom, left))
    return lines


def menu_rows(mon, popup):
    """Per line of an open menu: (top, bottom, dark pels in the check-mark column)."""
    x, y, w, h = mon.desk.geometry(popup)

    def rows(image):
        found = []
        for top, bottom, _ in text_lines(image, x + 24, y + 2, x + w - 2, y + h - 2):
            marks = sum(1 for yy in range(top - 2, bottom + 3) for xx in range(x + 2, x + 22)
                        if graph.is_dark(image.pel(xx, yy)))
            found.append((top, bottom, marks))
        return found
    # Mapped before it is painted: read it once it has settled.
    return mon.painted("the menu to be painted", rows)


def open_popup(mon, at):
    mon.desk.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "3"])
    return wait_for("the popup menu", mon.popups, 3.0, 0.1)[0]


def close_popup(mon):
    mon.key("Escape")
    mon.pointer_away()
    wait_for("the popup menu to close", lambda: not mon.popups(), 3.0, 0.1)


def popup_marks(mon, at):
    """Opens the popup at the point; answers the check-mark ink of Freeze and Grid."""
    popup = open_popup(mon, at)
    px, py, _, _ = mon.desk.geometry(popup)
    mon.desk.screenshot("popup")
    check(abs(px - at[0]) <= 2 and abs(py - at[1]) <= 2, f"the popup opened at {(px, py)}, the pointer is at {at}")
    rows = menu_rows(mon, popup)
    close_popup(mon)
    # Processor Time, Processor Status, Freeze Screen, Grid, Sample Rate.
    check(len(rows) == 5, f"the popup shows {len(rows)} lines of text, expected 5")
    return rows[2][2], rows[3][2]


def check_popup(mon):
    """The popup opens at the pointer and marks Freeze and Grid as the accelerators left them."""
    x, y, w, h = mon.rect()
    at = (x + w // 3, y + h // 3)
    mon.key("ctrl+f")
    freeze, grid = popup_marks(mon, at)
    check(freeze > grid + 5, f"frozen, grid off: check-mark ink {freeze} on Freeze, {grid} on Grid")
    mon.key("ctrl+F", "ctrl+g")
    freeze, grid = popup_marks(mon, (at[0] + 40, at[1] + 20))
    check(grid > freeze + 5, f"live, grid on: check-mark ink {freeze} on Freeze, {grid} on Grid")
    mon.key("ctrl+G")


def check_background_from_menu(mon):
    """Options > Background Color > Yellow fills the plot with yellow; Pale Gray puts it back."""
    _, plot = mon.plot()
    inside = (plot.left + 2, plot.right - 1, plot.top + 2, plot.bottom - 1)
    before, _ = majority(mon.desk.screenshot(), *inside)
    mon.key("alt+o", "Right", *["Down"] * 9, "Return")
    mon.until("the yellow background", lambda im: majority(im, *inside)[0] == NAMED_YELLOW, label="yellow")
    rgb, share = majority(mon.desk.screenshot(), *inside)
    check(share > 0.5, f"only {share:.0%} of the plot is yellow")
    mon.key("alt+o", "Right", "Return")  # the first entry, Pale Gray
    mon.until("the pale grey background again", lambda im: majority(im, *inside)[0] == before)


def drag_colour(mon, colour, target, label):
    """Drags a colour from a second program's swatch to target on the screen."""
    check(COLOUR_SOURCE is not None and os.path.exists(COLOUR_SOURCE),
          "the colour source program is not built (VELDRAKE_COLOUR_SOURCE)")
    source = mon.desk.spawn([COLOUR_SOURCE, f"#{colour:06x}", "8", "8"], label)
    swatch = wait_for("the colour source", lambda: mon.desk.windows_named("Colour Source"), 5, 0.1)[0]
    sx, sy, sw, sh = mon.desk.geometry(swatch)
    start = (sx + sw // 2, sy + sh // 2)
    mon.desk.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
    for i in range(1, 13):
        mon.desk.run(["xdotool", "mousemove", str(start[0] + (target[0] - start[0]) * i // 12),
                      str(start[1] + (target[1] - start[1]) * i // 12)])
        time.sleep(0.04)
    # Linger over the target as a hand does, so that the target's answer to
    # the last position has reached the source when the button comes up.
    for dx in (1, 0, 1, 0):
        mon.desk.run(["xdotool", "mousemove", str(target[0] + dx), str(target[1])])
        time.sleep(0.1)
    mon.desk.run(["xdotool", "mouseup", "1"])
    mon.pointer_away()
    try:
        wait_for("the source to hear the drop's answer", lambda: "accepted" in mon.desk.log_text(label), 3, 0.1)
    finally:
        source.kill()
        source.wait()


def check_colour_drops(mon):
    """In bar mode a colour dragged from another program onto a bar recolours
    that bar; dropped beside the bars it recolours the background."""
    _, plot = mon.plot()
    cpus = graph.present_cpus()
    # Between two samples the hit test reads the slot being filled, which
    # holds the sample of 100 cycles earlier: the bar dropped on has to be
    # tall then too. The session keeps one processor busy from its start.
    wait = max(mon.started, mon.busy_since) + 100 * 0.15 + 1.0 - time.monotonic()
    if wait > 0:
        time.sleep(wait)
    busy = mon.busy_cpu
    try:
        mon.key("ctrl+b")
        bars = bar_slots(plot, cpus)
        mon.until("the bars", lambda im: shows_bars(im, plot, cpus))
        first, last = bars[busy]
        height = plot.bottom - plot.top
        mon.until("the busy processor's bar", lambda im: im.pel((first + last) // 2, plot.bottom - height // 2)
                  == graph.SERIES_RGB[busy & 15], 5.0)
        bar_rgb = 0x3366CC
        drag_colour(mon, bar_rgb, ((first + last) // 2, plot.bottom - height // 4), "source-bar")
        colours = [graph.SERIES_RGB[s & 15] for s in range(cpus + 1)]
        colours[busy] = bar_rgb
        mon.until(f"processor {busy + 1}'s bar in the dropped colour", lambda im: shows_bars(im, plot, cpus, colours),
                  label="bar-recoloured")
        # The gap between the last processor's bar and the average's.
        gap = ((bars[cpus - 1][1] + bars[cpus][0]) // 2, plot.top + height // 3)
        back_rgb = 0x66AA33
        drag_colour(mon, back_rgb, gap, "source-background")
        image = mon.until("the background in the dropped colour",
                          lambda im: im.pel(gap[0], plot.bottom - 2) == back_rgb, label="background-recoloured")
        check(shows_bars(image, plot, cpus, colours), "a drop on the background changed a bar's colour")
    finally:
        mon.key("ctrl+l")


def check_help_on_menu_item(mon):
    """F1 on a highlighted menu item opens that item's help panel. The panel's
    heading is its title: "Horizontal Labels" runs far wider than "Grid"."""
    def heading_width(help_wid, image):
        x, y, w, h = mon.desk.geometry(help_wid)
        rows = graph.row_clusters(image, x + 4, y + 40, x + w - 20, y + h // 2)
        if not rows:
            return None
        top, bottom, left, right = max(rows[:2], key=lambda r: r[1] - r[0])  # the heading is the tallest line
        return right - left

    mon.activate()
    # Options: Background Color, Processor Graph Color, Horizontal Labels, ...
    mon.key("alt+o", "Down", "Down")
    mon.key("F1")
    help_wid = wait_for("the help window", lambda: [w for w, (pid, _) in mon.desk.managed_windows().items()
                                                    if pid == mon.proc.pid and w != mon.wid], 5, 0.1)[0]
    labels = mon.painted("the help window's text", lambda im: heading_width(help_wid, im), 5.0)
    mon.desk.save("help-horizontal-labels")
    mon.activate()
    # ... Vertical Labels, Freeze Screen, Grid.
    mon.key("Escape", "Escape", "alt+o", *["Down"] * 5, "F1")
    def other_heading(image):
        width = heading_width(help_wid, image)
        return width if width != labels else None
    try:
        grid = mon.painted("another panel in the help window", other_heading, 5.0)
    except TestFailure:
        grid = labels  # the same panel still: reported below
    mon.desk.save("help-grid")
    mon.desk.run(["wmctrl", "-i", "-c", hex(help_wid)], check_rc=False)
    mon.activate()
    mon.key("Escape", "Escape")  # the menu F1 was pressed in
    check(labels > 2.5 * grid, f"the help headings are {labels} and {grid} pels wide: "
                               "not the panels of Horizontal Labels and Grid")


# -- the borderless session ---------------------------------------------------

def double_click(mon):
    x, y, w, h = mon.rect()
    mon.desk.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "--repeat", "2",
                  "--delay", "80", "1"])
    mon.pointer_away()


def drag(mon, start, delta, steps=10):
    mon.desk.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
    for i in range(1, steps + 1):
        mon.desk.run(["xdotool", "mousemove", str(start[0] + delta[0] * i // steps),
                      str(start[1] + delta[1] * i // steps)])
        time.sleep(0.03)
    mon.desk.run(["xdotool", "mouseup", "1"])
    mon.pointer_away()


def test_borderless(mon):
    desk, wid = mon.desk, mon.wid
    outer = mon.outer()
    x, y, _, _ = mon.rect()
    _, plot = mon.plot()
    menu_top = plot.top - y  # the menu bar, the title strip and the plot's top border
    check(desk.frame_extents(wid) != (0, 0, 0, 0), "the window has no decorations at start")

    double_click(mon)
    wait_for("the decorations to go", lambda: desk.frame_extents(wid) == (0, 0, 0, 0), 3.0, 0.1)
    wait_for("the same outer rectangle without decorations", lambda: mon.rect() == outer, 3.0, 0.1)
    x, y, w, h = mon.rect()
    _, plot = mon.plot("borderless")
    check(plot.top - y == SIZING_BORDER + 2 * TH - 1,
          f"the plot's top is {plot.top - y} pels down: the menu bar is still there (was {menu_top})")

    mon.activate()
    cpus = graph.present_cpus()
    mon.key("ctrl+B")
    mon.until("the bars without decorations", lambda im: shows_bars(im, plot, cpus), label="borderless-bars")
    mon.key("ctrl+l")
    mon.plot()
    open_popup(mon, (x + w // 3, y + h // 3))
    desk.screenshot("borderless-popup")
    close_popup(mon)

    # Dragging the graph moves the window with the pel under the pointer.
    drag(mon, (x + w // 2, y + h // 2), (60, 40))
    wait_for("the window to follow the drag", lambda: mon.rect()[:2] == (x + 60, y + 40), 3.0, 0.1)
    # The sizing border still resizes.
    x, y, w, h = mon.rect()
    drag(mon, (x + w - 2, y + h // 2), (-50, 0))
    wait_for("the window to be 50 pels narrower", lambda: mon.rect() == (x, y, w - 50, h), 3.0, 0.1)
    moved = mon.outer()
    _, plot = mon.plot("moved-and-resized")

    double_click(mon)
    wait_for("the decorations to come back", lambda: desk.frame_extents(wid) != (0, 0, 0, 0), 3.0, 0.1)
    wait_for("the same outer rectangle with decorations", lambda: mon.outer() == moved, 3.0, 0.1)
    x, y, _, _ = mon.rect()
    _, plot = mon.plot("decorated-again")
    check(plot.top - y == menu_top, f"the plot's top is {plot.top - y} pels down, was {menu_top}: no menu bar")
    mon.activate()
    mon.key("ctrl+b")
    mon.until("the bars with decorations again", lambda im: shows_bars(im, plot, cpus))


# -- the dialogs session ------------------------------------------------------

def cursor_speed(mon, seconds):
    """Pels per second the sweep cursor moves, measured over about this long."""
    t0 = time.monotonic()
    _, a = mon.plot()
    time.sleep(seconds)
    t1 = time.monotonic()
    _, b = mon.plot()
    return ((b.cursor - a.cursor) % (a.right - a.left)) / (t1 - t0)


def check_sample_rate(mon):
    """Ctrl+A opens the sample-rate dialog (Esc leaves the rate alone); 50 and
    Enter make the cursor three times as fast."""
    before = cursor_speed(mon, 2.0)
    mon.activate()
    mon.key("ctrl+A")
    cancelled = mon.new_window("Sample Rate")
    mon.key("Escape")
    mon.gone(cancelled, "the sample-rate dialog to close on Esc")
    mon.key("ctrl+a")
    dialog = mon.new_window("Sample Rate")
    mon.desk.screenshot("sample-rate")
    mon.desk.run(["xdotool", "type", "--delay", "60", "50"])
    mon.key("Return")
    mon.gone(dialog, "the sample-rate dialog to close")
    after = cursor_speed(mon, 1.0)
    check(2.4 <= after / before <= 3.6, f"the cursor went {before:.0f} pels/s at 150 ms and {after:.0f} after typing "
                                        "50 (did the typing replace the field's 150?)")


def check_status_dialog(mon):
    """Ctrl+S, in either case, opens the processor-status dialog; Cancel closes it."""
    for key in ("ctrl+s", "ctrl+S"):
        mon.activate()
        mon.key(key)
        dialog = mon.new_window("Processor ONLINE/OFFLINE Status Selection")
        x, y, w, h = mon.desk.geometry(dialog)
        mon.desk.screenshot(f"status-dialog-{key}")
        # Cancel: (46, 2), 40 x 12 of the dialog's 244 x 111 units, from the bottom left.
        mon.desk.run(["xdotool", "mousemove", str(x + w * 66 // 244), str(y + h - h * 8 // 111), "click", "1"])
        mon.pointer_away()
        mon.gone(dialog, "the status dialog to close")
        check(mon.proc.poll() is None, "the program ended")


# -- sessions -------------------------------------------------------------------

def run_checks(desk, start, checks, **state):
    """Runs the checks on one program; after a failed one, on a fresh start.
    Each Monitor carries the session's state as attributes."""
    def fresh():
        mon = Monitor(desk, *start())
        mon.started = time.monotonic()
        mon.__dict__.update(state)
        mon.activate()
        return mon

    mon = fresh()
    failures = []
    for check_fn in checks:
        started = time.monotonic()
        try:
            check_fn(mon)
            print(f"ok      {check_fn.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
        except TestFailure as failure:
            print(f"FAILED  {check_fn.__name__}: {failure}", flush=True)
            failures.append(f"{check_fn.__name__}: {failure}")
            desk.screenshot(f"failed-{check_fn.__name__}")
            mon.proc.kill()
            mon.proc.wait()
            mon = fresh()
    if failures:
        raise TestFailure("; ".join(failures))


def test_commands(desk, start):
    cpus = graph.present_cpus()
    busy = min(os.sched_getaffinity(0))
    check(busy < cpus, f"processor {busy} is not among the {cpus} the program shows")
    # One processor stays busy for the colour drops (see there).
    desk.spawn(["taskset", "-c", str(busy), "sh", "-c", "while :; do :; done"], "busy-loop")
    run_checks(desk, start, [check_label_toggles, check_grid, check_freeze, check_bars_and_lines, check_popup,
                             check_background_from_menu, check_help_on_menu_item, check_colour_drops],
               busy_cpu=busy, busy_since=time.monotonic())


def test_dialogs(desk, start):
    run_checks(desk, start, [check_status_dialog, check_sample_rate])


TESTS = {"commands": test_commands, "borderless": lambda desk, start: test_borderless(Monitor(desk, *start())),
         "dialogs": test_dialogs}
