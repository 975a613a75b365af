#include "render/layout.h"

#include <algorithm>
#include <cstdio>

#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "winstate/handles.h"

ULONG textHeight, textWidth, labelUnit;
RECTL rclGraph, rclVLabels, rclHLabels, rclTitle;
ULONG legendRows = 1;
ULONG heatLabelWidth;

namespace {

ULONG Digits(ULONG n) {
    ULONG d = 1;
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

// Above 16 processors each legend entry needs its number, " - ", a swatch
// one text height wide and the eighth of the entry left free after it; a
// digit is a third of the width of "100". The legend never takes more than
// a quarter of the client's height: when the entries need more, there is
// no legend (0 rows), and the strip keeps its one row for the caption.
ULONG CountLegendRows(ULONG th, ULONG tw, LONG plotWidth, LONG cy) {
    if (!ManyCpus() || !(displayFlags & DF_LINE) || !(displayFlags & DF_HLABELS) || plotWidth <= 0 || th == 0)
        return 1;
    const ULONG c = shownCount, digits = Digits(shownCpu[c - 1] + 1);
    const ULONG entry = ((tw / 3) * (digits + 2) + th) * 8 / 7 + 1;
    const ULONG perRow = std::max<ULONG>(1, static_cast<ULONG>(plotWidth) / entry);
    const ULONG rows = (c + perRow - 1) / perRow;
    const ULONG most = static_cast<ULONG>(std::max<LONG>(cy, 0)) / 4 / th;
    return rows <= std::max<ULONG>(most, 1) ? rows : 0;
}

}  // namespace

ULONG LegendEntriesPerRow() { return legendRows != 0 ? (shownCount + legendRows - 1) / legendRows : 0; }

RECTL LegendEntryRect(ULONG i) {
    const ULONG perRow = LegendEntriesPerRow(), sw = GraphWidth() / perRow;
    const ULONG row = i / perRow, col = i % perRow;
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight * (legendRows - row));
    const LONG left = rclGraph.xLeft + static_cast<LONG>(sw * col);
    return {left, bottom, left + static_cast<LONG>(sw), rclHLabels.yTop - static_cast<LONG>(textHeight * row)};
}

ULONG LegendEntryAt(POINTL ptl) {
    const ULONG perRow = LegendEntriesPerRow();
    const ULONG sw = perRow != 0 ? GraphWidth() / perRow : 0;
    if (sw == 0 || ptl.x < rclGraph.xLeft)
        return shownCount;
    const ULONG col = static_cast<ULONG>(ptl.x - rclGraph.xLeft) / sw;
    for (ULONG i = col; col < perRow && i < shownCount; i += perRow) {
        const RECTL r = LegendEntryRect(i);
        if (ptl.x >= r.xLeft && ptl.x <= r.xRight && ptl.y >= r.yBottom && ptl.y <= r.yTop)
            return i;
    }
    return shownCount;
}

void LayoutForTextSize(ULONG th, ULONG tw, LONG cx, LONG cy) {
    textHeight = th;
    textWidth = tw;
    labelUnit = tw / 3;
    const LONG h = static_cast<LONG>(th), w = static_cast<LONG>(tw);
    const LONG u = static_cast<LONG>(labelUnit), half = static_cast<LONG>(th / 2);

    rclGraph.xRight = cx - 2 * u;
    rclGraph.yTop = cy - h;
    if (displayFlags & DF_TITLE)
        rclGraph.yTop -= h;

    if (displayFlags & DF_VLABELS) {
        // The heat map's column holds processor ranges and "Average".
        const LONG column = (displayFlags & DF_HEAT) ? std::max(w, static_cast<LONG>(heatLabelWidth)) : w;
        rclVLabels.xLeft = u;
        rclVLabels.xRight = u + column;
        rclGraph.xLeft = rclVLabels.xRight + 2 * u;
    } else {
        rclGraph.xLeft = w;
    }
    rclHLabels.xLeft = rclGraph.xLeft;

    legendRows = CountLegendRows(th, tw, rclGraph.xRight - rclGraph.xLeft, cy);
    // The caption's row, a row for each legend row and a text height of
    // margins; a line view whose legend is left out keeps the caption alone.
    const LONG strip = 2 * h + h * static_cast<LONG>(legendRows);
    if (displayFlags & DF_HLABELS) {
        rclGraph.yBottom = strip;
        rclHLabels.yBottom = half;
        rclHLabels.xRight = rclGraph.xRight;
        rclHLabels.yTop = strip - half;
        rclVLabels.yBottom = rclHLabels.yTop;
    } else {
        rclGraph.yBottom = h;
        rclVLabels.yBottom = h - half;
    }
    if (displayFlags & DF_VLABELS)
        rclVLabels.yTop = rclGraph.yTop + half;

    if (displayFlags & DF_TITLE)
        rclTitle = {rclGraph.xLeft, rclGraph.yTop + half, rclGraph.xRight, rclGraph.yTop + half + h};
}

// The widest label of the heat map's column: "Average" or a range of the
// two longest processor numbers.
static ULONG MeasureHeatLabels(HPS hps, HWND hwnd) {
    if (!(displayFlags & DF_HEAT) || shownCount == 0)
        return 0;
    char average[16] = "", range[32];
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, sizeof average, average);
    const unsigned long last = shownCpu[shownCount - 1] + 1;
    std::snprintf(range, sizeof range, "%lu-%lu", last, last);
    ULONG widest = 0;
    for (PCSZ text : {static_cast<PCSZ>(average), static_cast<PCSZ>(range)}) {
        RECTL extent{};
        WinQueryWindowRect(hwnd, &extent);
        WinDrawText(hps, -1, text, &extent, 0, 0, DT_QUERYEXTENT);
        widest = std::max(widest, static_cast<ULONG>(std::max<LONG>(0, extent.xRight - extent.xLeft)));
    }
    return widest;
}

void ComputeLayout(HPS hps, HWND hwnd, LONG cx, LONG cy) {
    RECTL extent{};
    WinQueryWindowRect(hwnd, &extent);
    WinDrawText(hps, -1, "100", &extent, 0, 0, DT_QUERYEXTENT);
    // A failed measurement must not turn into a huge unsigned metric.
    const LONG th = extent.yTop - extent.yBottom, tw = extent.xRight - extent.xLeft;
    heatLabelWidth = MeasureHeatLabels(hps, hwnd);
    LayoutForTextSize(th > 0 ? static_cast<ULONG>(th) : 0, tw > 0 ? static_cast<ULONG>(tw) : 0, cx, cy);

    // The title rectangle becomes the extent of a stand-in text centred in
    // the strip; each full redraw then centres the real title inside it.
    if (displayFlags & DF_TITLE)
        WinDrawText(hps, -1, "TITLE", &rclTitle, 0, 0, DT_QUERYEXTENT | DT_CENTER | DT_VCENTER);
}
