"""Reads the monitor's graph back from a screenshot.

The plot is found through the sweep cursor: its red fill spans the plot's
whole height, and its top border row continues the plot panel's top border,
so one screenshot gives the plot's four edges without knowing the fonts. The
rest of the layout (label column, legend, caption, title) is searched for
relative to the plot."""

import os

from desktop import check

CURSOR_RED = 0xFF0000
# Series colours of processors 1..16 in the default colour table.
SERIES_RGB = [0x808000, 0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0x00FFFF, 0x000000, 0x808080,
              0xFFFF00, 0x000080, 0x800000, 0x008000, 0x800080, 0x008080, 0xFFFFFF, 0xFF8000]


def present_cpus():
    """Processors the program binds: those in /sys/devices/system/cpu/present, at most 16."""
    with open("/sys/devices/system/cpu/present") as f:
        text = f.read().strip()
    count = 0
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        count += int(hi or lo) - int(lo) + 1
    return min(count, 16)


def is_dark(rgb):
    return (rgb >> 16) <= 0x50 and ((rgb >> 8) & 0xFF) <= 0x50 and (rgb & 0xFF) <= 0x50


class Plot:
    def __init__(self, left, top, right, bottom, cursor):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.cursor = cursor  # first red column of the sweep cursor

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    def __repr__(self):
        return f"Plot(left={self.left}, top={self.top}, right={self.right}, bottom={self.bottom}, cursor={self.cursor})"


def longest_run(image, x, y0, y1, rgb):
    best, best_top, run = 0, 0, 0
    for y in range(y0, y1):
        if image.pel(x, y) == rgb:
            run += 1
            if run > best:
                best, best_top = run, y - run + 1
        else:
            run = 0
    return best, best_top


def find_plot(image, rect):
    """The plot inside rect (x, y, w, h), or None when no sweep cursor shows."""
    x0, y0, w, h = rect
    runs = [(longest_run(image, x, y0, y0 + h, CURSOR_RED), x) for x in range(x0, x0 + w)]
    tallest = max(length for (length, _), _ in runs)
    if tallest < 40:
        return None
    columns = [x for (length, _), x in runs if length == tallest]
    top = next(t for (length, t), x in runs if length == tallest)
    bottom = top + tallest - 1
    border = image.pel(columns[0], top - 1)
    left = columns[0]
    while left > x0 and image.pel(left - 1, top - 1) == border:
        left -= 1
    right = columns[0]
    while right < x0 + w - 1 and image.pel(right + 1, top - 1) == border:
        right += 1
    return Plot(left + 1, top, right - 1, bottom, columns[0])


def series_levels(image, plot, x, rgb):
    """Percent heights (0 bottom .. 100 top) of the pels of one colour in column x."""
    return [(plot.bottom - y) * 100 // plot.height
            for y in range(plot.top, plot.bottom + 1) if image.pel(x, y) == rgb]


def newest_level(image, plot, rgb):
    """Highest level of a series at the newest sample: the column left of the cursor's border."""
    levels = series_levels(image, plot, plot.cursor - 2, rgb)
    return max(levels) if levels else None


def levels_since(image, plot, cursor, rgb):
    """Levels of a series in every band drawn since the cursor stood at `cursor`
    (its first red column then), wrapping at the plot's right edge."""
    start, end = cursor - 1, plot.cursor - 2
    spans = [(start, end)] if start <= end else [(start, plot.right), (plot.left, end)]
    return [level for x0, x1 in spans for x in range(x0, x1 + 1) for level in series_levels(image, plot, x, rgb)]


def text_box(image, x0, y0, x1, y1, exclude=()):
    """Bounding box (x0, y0, x1, y1) of dark text pels in the area, or None."""
    xs, ys = [], []
    for y in range(max(y0, 0), min(y1, image.height)):
        for x in range(max(x0, 0), min(x1, image.width)):
            rgb = image.pel(x, y)
            if is_dark(rgb) and rgb not in exclude:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def row_clusters(image, x0, y0, x1, y1, exclude=()):
    """Groups of consecutive rows holding dark pels: [(top, bottom, left, right)]."""
    clusters = []
    for y in range(y0, y1):
        xs = [x for x in range(x0, x1) if is_dark(image.pel(x, y)) and image.pel(x, y) not in exclude]
        if not xs:
            continue
        if clusters and clusters[-1][1] == y - 1:
            t, _, l, r = clusters[-1]
            clusters[-1] = (t, y, min(l, min(xs)), max(r, max(xs)))
        else:
            clusters.append((y, y, min(xs), max(xs)))
    return clusters


def border_colors(image, plot):
    """The two bevel colours of the plot panel's border."""
    return {image.pel(plot.left - 1, plot.top - 1), image.pel(plot.left + 1, plot.bottom + 1)}


def check_title(image, plot, client):
    bevel = border_colors(image, plot)
    # The title strip lies within two text heights above the plot, below the menu bar.
    box = text_box(image, plot.left, max(client[1], plot.top - 24), plot.right + 1, plot.top - 2, bevel)
    check(box is not None, "no title above the plot")
    centre = (box[0] + box[2]) / 2
    check(abs(centre - (plot.left + plot.right) / 2) <= 4, f"title not centred over the plot: {box}")
    check(100 <= box[2] - box[0] <= 240, f"title width {box[2] - box[0]} is not that of one short line")


def check_percent_labels(image, plot, client):
    bevel = border_colors(image, plot)
    # The tick marks stand just left of the plot; the labels further left.
    clusters = row_clusters(image, client[0], plot.top - 10, plot.left - 12, plot.bottom + 10, bevel)
    check(clusters, "no percent labels left of the plot")
    ticks = {i: plot.bottom - (plot.height * i) // 10 for i in range(11)}
    found = []
    for top, bottom, left, right in clusters:
        centre = (top + bottom) / 2
        i = min(ticks, key=lambda k: abs(ticks[k] - centre))
        check(abs(ticks[i] - centre) <= 4, f"percent label rows {top}-{bottom} sit on no tick mark")
        found.append((i, right - left + 1))
    levels = [i for i, _ in found]
    check(levels in ([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10][::-1], [10, 8, 6, 4, 2, 0], [10, 5, 0], [10, 0]),
          f"percent labels at levels {levels} are not one of the label sets")
    widths = dict(found)
    check(widths[10] >= 2.5 * widths[0], f"'100' ({widths[10]} pels) is not about three times '0' ({widths[0]})")


def swatch_columns(image, x0, x1, y0, y1, rgb):
    """Columns of the slot whose pels of colour rgb form a run of at least 7 rows."""
    return [x for x in range(x0, x1) if longest_run(image, x, y0, y1, rgb)[0] >= 7]


def check_legend(image, plot, client, count):
    bevel = border_colors(image, plot)
    rows = (plot.bottom + 3, plot.bottom + 21)
    slot = plot.width // count
    for i in range(count):
        x0, x1 = plot.left + slot * i, plot.left + slot * (i + 1)
        columns = swatch_columns(image, x0, x1, rows[0], rows[1], SERIES_RGB[i])
        check(columns, f"no swatch in processor {i + 1}'s colour in its legend slot {x0}-{x1}")
        # The swatch is the rightmost block; it ends one eighth of a slot before the slot's end.
        end = columns[-1]
        start = end
        while start - 1 in columns:
            start -= 1
        check(abs(end - (x1 - slot // 8)) <= 2, f"swatch {i + 1} ends at {end}, not near {x1 - slot // 8}")
        text = text_box(image, x0, rows[0], start - 1, rows[1], bevel | {SERIES_RGB[i]})
        check(text is not None, f"no text '{i + 1} - ' before swatch {i + 1}")
    return rows[1]


def check_caption(image, plot, client, legend_bottom):
    bevel = border_colors(image, plot)
    box = text_box(image, plot.left, legend_bottom, plot.right + 1, client[1] + client[3], bevel)
    check(box is not None, "no caption under the legend")
    centre = (box[0] + box[2]) / 2
    check(abs(centre - (plot.left + plot.right) / 2) <= 4, f"caption not centred under the plot: {box}")
    check(35 <= box[2] - box[0] <= 110, f"caption width {box[2] - box[0]} is not that of one word")
