#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/window/window.h"
#include "render/colors.h"
#include "render/contrast.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/layout.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "render/wide_bars.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

// Buffer sizes of the loaded strings and of a formatted number label.
constexpr LONG AVERAGE_CHARS = 15;
constexpr LONG CAPTION_CHARS = 41;
constexpr size_t NUMBER_CHARS = 16;

// Fewer labels the fewer text lines fit in the plot's height.
ULONG PercentStep(ULONG lines) {
    if (lines >= 16)
        return 1;
    if (lines >= 8)
        return 2;
    if (lines >= 3)
        return 5;
    return 10;
}

// Labels "0" to "100", each centred on the height of its tick mark. Without
// a text extent no line count can be made, and the sparsest set is drawn.
void DrawPercentLabels(HPS hps) {
    const ULONG th = textHeight, half = th / 2;
    const ULONG lines = th != 0 ? GraphHeight() / th : 0;
    const ULONG step = PercentStep(lines);
    for (ULONG i = 0; i <= 10; i += step) {
        const LONG y = LevelY(i);
        RECTL rcl{rclVLabels.xLeft, y - static_cast<LONG>(half), rclVLabels.xRight,
                  y - static_cast<LONG>(half) + static_cast<LONG>(th)};
        char text[NUMBER_CHARS];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(10 * i));
        DrawLabel(hps, &rcl, text, FALSE);
    }
}

// A label wider than its slot grows to its text's width, evenly on both
// sides, then moves to stay within [spaceLeft, spaceRight); only a text wider
// than that space is cut.
RECTL WidenToText(HPS hps, PCSZ text, RECTL slot, LONG spaceLeft, LONG spaceRight) {
    RECTL extent = slot;
    WinDrawText(hps, -1, text, &extent, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
    const LONG grow = (extent.xRight - extent.xLeft) - (slot.xRight - slot.xLeft);
    if (grow <= 0)
        return slot;
    RECTL rcl = slot;
    rcl.xLeft -= (grow + 1) / 2;
    rcl.xRight += grow / 2;
    if (rcl.xRight > spaceRight) {
        rcl.xLeft -= rcl.xRight - spaceRight;
        rcl.xRight = spaceRight;
    }
    if (rcl.xLeft < spaceLeft) {
        rcl.xRight = std::min(spaceRight, rcl.xRight + (spaceLeft - rcl.xLeft));
        rcl.xLeft = spaceLeft;
    }
    return rcl;
}

// Processor numbers and "Average", each in the slot of its bar. With many
// processors "Average" is wider than its slot; it may then use the free
// space beside the average bar: the gap after the processor slots and the
// margin up to the plot's right edge.
void DrawBarLabels(HPS hps) {
    const ULONG c = shownCount, sw = GraphWidth() / (c + 2), m = sw / 4;
    char average[AVERAGE_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, AVERAGE_CHARS, average);
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight);
    for (ULONG i = 0; i <= c; ++i) {
        const LONG left = rclGraph.xLeft + static_cast<LONG>(m + sw * i + (i == c ? 2 * m : 0));
        RECTL rcl{left, bottom, left + static_cast<LONG>(sw), rclHLabels.yTop};
        if (i == c) {
            rcl = WidenToText(hps, average, rcl, rclGraph.xLeft + static_cast<LONG>(m + sw * c), rclGraph.xRight);
            DrawLabel(hps, &rcl, average, FALSE);
            continue;
        }
        char number[NUMBER_CHARS];
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(i + 1));
        DrawLabel(hps, &rcl, number, FALSE);
    }
}

// "n - " centred in each processor's slot, then a bordered swatch in its
// series colour from the end of the text to an eighth of a slot before the
// slot's end. Above 16 processors the entries fill legendRows rows from the
// top, each row as many as the first. With no processor bound, or no room
// for readable entries, there is no entry (and no division).
void DrawLegend(HPS hps) {
    const ULONG c = shownCount;
    if (c == 0 || legendRows == 0)
        return;
    const ULONG sw = GraphWidth() / LegendEntriesPerRow(), gap = sw / 8;
    for (ULONG i = 0; i < c; ++i) {
        const RECTL slot = LegendEntryRect(i);
        RECTL rcl = slot;
        char text[NUMBER_CHARS];
        std::snprintf(text, sizeof text, "%ld - ", static_cast<long>(shownCpu[i] + 1));
        DrawLabel(hps, &rcl, text, FALSE);
        WinDrawText(hps, -1, text, &rcl, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);

        const RECTL swatch{rcl.xRight, rcl.yBottom, slot.xRight - static_cast<LONG>(gap), rcl.yTop};
        Draw3DBorder(hps, &swatch, TRUE);
        SetAreaColor(hps, SeriesColor(i));
        FillBox(hps, swatch.xLeft, swatch.yBottom, swatch.xRight, swatch.yTop);
        if (SeriesNeedsOutline(i)) {
            // Outlined in the text colour like its line.
            SetLineColor(hps, TextColor());
            const POINTL from{swatch.xLeft, swatch.yBottom}, to{swatch.xRight, swatch.yTop};
            GpiMove(hps, &from);
            GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
        }
    }
}

// "n" for one processor, "a-b" for a group of consecutive series.
void RangeText(char *text, size_t size, ULONG first, ULONG count) {
    const unsigned long a = shownCpu[first] + 1, b = shownCpu[first + count - 1] + 1;
    if (count == 1)
        std::snprintf(text, size, "%lu", a);
    else
        std::snprintf(text, size, "%lu-%lu", a, b);
}

// Labels one text height high centred on the given row, in the column.
void DrawColumnLabel(HPS hps, LONG yMid, PCSZ text) {
    const LONG half = static_cast<LONG>(textHeight / 2);
    RECTL rcl{rclVLabels.xLeft, yMid - half, rclVLabels.xRight, yMid - half + static_cast<LONG>(textHeight)};
    DrawLabel(hps, &rcl, text, FALSE);
}

// The heat map's column: the numbers (or ranges) of every step-th row from
// the top, and "Average" beside the average row.
void DrawHeatLabels(HPS hps) {
    const HeatRows g = HeatGeometry();
    const ULONG step = HeatLabelStep(g);
    for (ULONG r = 0; r < g.rows; r += step) {
        const ULONG first = r * g.groupSize;
        const ULONG count = std::min(g.groupSize, shownCount - first);
        char text[2 * NUMBER_CHARS];
        RangeText(text, sizeof text, first, count);
        DrawColumnLabel(hps, (HeatRowTop(g, r) + HeatRowBottom(g, r)) / 2, text);
    }
    char average[AVERAGE_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, AVERAGE_CHARS, average);
    DrawColumnLabel(hps, (g.averageBottom + g.averageTop) / 2, average);
}

// Above 16 processors: the number or range of every step-th bar, the
// step the smallest power of two whose bars hold the widest label, and
// "Average" beside its bar. "Average", when wider than the space beside its
// bar, reaches left over the last bars' labels rather than being cut; a
// label that would reach its text is left out, so the last group's range
// never reads as part of it.
void DrawWideBarLabels(HPS hps) {
    const WideBars b = WideBarGeometry();
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight);
    char average[AVERAGE_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, AVERAGE_CHARS, average);
    RECTL rclAverage{b.averageLeft, bottom, b.averageLeft + static_cast<LONG>(b.averageWidth), rclHLabels.yTop};
    rclAverage = WidenToText(hps, average, rclAverage, rclGraph.xLeft, rclGraph.xRight);
    RECTL averageText = rclAverage;
    WinDrawText(hps, -1, average, &averageText, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
    const LONG labelsEnd = std::min(b.averageLeft, std::max(averageText.xLeft, rclAverage.xLeft));

    char widest[2 * NUMBER_CHARS];
    RangeText(widest, sizeof widest, shownCount - 1, 1);
    const auto digits = static_cast<ULONG>(std::strlen(widest));
    const ULONG chars = b.groupSize == 1 ? digits : 2 * digits + 1;
    const ULONG need = (textWidth / 3) * (chars + 1);
    ULONG step = 1;
    while (step < b.groups && b.pitch * step < need)
        step *= 2;
    for (ULONG i = 0; i < b.groups; i += step) {
        ULONG first = 0, count = 0;
        GroupSeries(b, i, &first, &count);
        char text[2 * NUMBER_CHARS];
        RangeText(text, sizeof text, first, count);
        const LONG mid = (BarStart(b, i) + BarStart(b, i + 1)) / 2, half = static_cast<LONG>(need / 2);
        if (i != 0 && mid + half > labelsEnd)
            break;
        RECTL rcl{std::max(mid - half, rclGraph.xLeft), bottom, std::min(mid + half, b.averageLeft), rclHLabels.yTop};
        DrawLabel(hps, &rcl, text, FALSE);
    }
    DrawLabel(hps, &rclAverage, average, FALSE);
}

// The heat map's key in the strip: "0", the ramp in a bordered box, "100",
// then a hatched swatch and "Offline".
void DrawHeatKey(HPS hps) {
    const LONG th = static_cast<LONG>(textHeight), tw = static_cast<LONG>(textWidth);
    const LONG bottom = rclHLabels.yBottom + th, top = rclHLabels.yTop;
    const LONG ramp = std::clamp<LONG>(static_cast<LONG>(GraphWidth()) / 4, 2, 200);
    char offline[AVERAGE_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_OFFLINEKEY, AVERAGE_CHARS, offline);
    const LONG total = tw + ramp + tw + th + tw + 2 * tw;
    LONG x = rclGraph.xLeft + std::max<LONG>(0, (static_cast<LONG>(GraphWidth()) - total) / 2);

    RECTL zero{x, bottom, x + tw, top};
    DrawLabel(hps, &zero, "0", FALSE);
    x += tw;
    const RECTL box{x + 1, bottom + 1, x + ramp, top - 1};
    Draw3DBorder(hps, &box, TRUE);
    for (LONG i = 0; i < ramp; ++i) {
        SetAreaColor(hps, HeatColor(static_cast<ULONG>(100 * i / (ramp - 1))));
        FillBox(hps, box.xLeft + i, box.yBottom, box.xLeft + i, box.yTop);
    }
    x += ramp + 1;
    RECTL hundred{x, bottom, x + tw, top};
    DrawLabel(hps, &hundred, "100", FALSE);
    x += 2 * tw;
    const RECTL swatch{x, bottom + 1, x + th, top - 1};
    Draw3DBorder(hps, &swatch, TRUE);
    FillHatched(hps, swatch.xLeft, swatch.yBottom, swatch.xRight, swatch.yTop);
    RECTL label{x + th + 2, bottom, x + th + 2 + 3 * tw, top};
    WinDrawText(hps, -1, offline, &label, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
    label = {x + th + 2 + tw / 3, bottom, x + th + 2 + tw / 3 + (label.xRight - label.xLeft), top};
    DrawLabel(hps, &label, offline, FALSE);
}

void DrawCaption(HPS hps) {
    RECTL rcl{rclHLabels.xLeft, rclHLabels.yBottom, rclHLabels.xRight,
              rclHLabels.yBottom + static_cast<LONG>(textHeight)};
    char caption[CAPTION_CHARS] = "";
    if (ManyCpus()) {
        // Above 16 the caption says how many processors there are.
        char word[CAPTION_CHARS] = "";
        WinLoadString(hab, NULLHANDLE, IDS_PROCESSORS, CAPTION_CHARS, word);
        std::snprintf(caption, sizeof caption, "%lu %s", static_cast<unsigned long>(shownCount), word);
    } else {
        WinLoadString(hab, NULLHANDLE, IDS_PROCESSOR, CAPTION_CHARS, caption);
    }
    DrawLabel(hps, &rcl, caption, FALSE);
}

}  // namespace

void DrawAxisLabels(HPS hps) {
    if (GraphInverted())
        return;
    if (displayFlags & DF_VLABELS) {
        if (displayFlags & DF_HEAT)
            DrawHeatLabels(hps);
        else
            DrawPercentLabels(hps);
    }
    if (displayFlags & DF_HLABELS) {
        if ((displayFlags & DF_BAR) && ManyCpus())
            DrawWideBarLabels(hps);
        else if (displayFlags & DF_BAR)
            DrawBarLabels(hps);
        else if (displayFlags & DF_HEAT)
            DrawHeatKey(hps);
        else if (displayFlags & DF_LINE)
            DrawLegend(hps);
        DrawCaption(hps);
    }
}
