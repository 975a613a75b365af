#include <algorithm>
#include <cstdio>

#include "host/window/window.h"
#include "render/contrast.h"
#include "render/display_state.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"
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
// slot's end. With no processor bound there is no entry (and no division).
void DrawLegend(HPS hps) {
    const ULONG c = shownCount;
    if (c == 0)
        return;
    const ULONG sw = GraphWidth() / c, gap = sw / 8;
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight);
    for (ULONG i = 0; i < c; ++i) {
        const LONG left = rclGraph.xLeft + static_cast<LONG>(sw * i);
        RECTL rcl{left, bottom, left + static_cast<LONG>(sw), rclHLabels.yTop};
        char text[NUMBER_CHARS];
        std::snprintf(text, sizeof text, "%ld - ", static_cast<long>(i + 1));
        DrawLabel(hps, &rcl, text, FALSE);
        WinDrawText(hps, -1, text, &rcl, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);

        const RECTL swatch{rcl.xRight, rcl.yBottom, rclGraph.xLeft + static_cast<LONG>(sw * (i + 1) - gap), rcl.yTop};
        Draw3DBorder(hps, &swatch, TRUE);
        SetAreaColor(hps, colorTable[(i & 15) + 1].rgb);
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

void DrawCaption(HPS hps) {
    RECTL rcl{rclHLabels.xLeft, rclHLabels.yBottom, rclHLabels.xRight,
              rclHLabels.yBottom + static_cast<LONG>(textHeight)};
    char caption[CAPTION_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_PROCESSOR, CAPTION_CHARS, caption);
    DrawLabel(hps, &rcl, caption, FALSE);
}

}  // namespace

void DrawAxisLabels(HPS hps) {
    if (GraphInverted())
        return;
    if (displayFlags & DF_VLABELS)
        DrawPercentLabels(hps);
    if (displayFlags & DF_HLABELS) {
        if (displayFlags & DF_BAR)
            DrawBarLabels(hps);
        else if (displayFlags & DF_LINE)
            DrawLegend(hps);
        DrawCaption(hps);
    }
}
