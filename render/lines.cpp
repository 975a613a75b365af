#include "render/lines.h"

#include <algorithm>

#include "host/window/window.h"
#include "render/bands.h"
#include "render/colors.h"
#include "render/contrast.h"
#include "render/display_state.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"

namespace {

constexpr LONG CURSOR_RGB = 0xFF0000;

// The segment's line shifted one row up and one down, kept inside the plot,
// and one column left and right, kept inside its band (steep parts would
// otherwise get only a dotted outline), in the text colour: a series drawn
// in (nearly) the background's colour stays visible.
void DrawOutline(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
    SetLineColor(hps, TextColor());
    for (const LONG dy : {LONG{1}, LONG{-1}}) {
        DrawLine(hps, x0, std::clamp(y0 + dy, rclGraph.yBottom, rclGraph.yTop), x1,
                 std::clamp(y1 + dy, rclGraph.yBottom, rclGraph.yTop));
    }
    if (x1 > x0) {
        DrawLine(hps, x0 + 1, y0, x1, y1);
        DrawLine(hps, x0, y0, x1 - 1, y1);
    }
}

// Segments from to to of processor s (segment j lies inside band j; segment
// 99 wraps to slot 0), with their outline when the series needs one.
void DrawSegments(HPS hps, ULONG s, ULONG from, ULONG to) {
    const ULONG row = SeriesRow(s);
    const bool outline = SeriesNeedsOutline(s);
    const LONG rgb = SeriesColor(s);
    SetLineColor(hps, rgb);
    for (ULONG j = from; j <= to; ++j) {
        if (BandIsEmpty(j))
            continue;
        const LONG x0 = SlotX(j), x1 = BandEnd(j);
        const LONG y0 = ValueY(RingValue(row, j)), y1 = ValueY(RingValue(row, (j + 1) % HISTORY_SLOTS));
        if (outline) {
            DrawOutline(hps, x0, y0, x1, y1);
            SetLineColor(hps, rgb);
        }
        DrawLine(hps, x0, y0, x1, y1);
    }
}

void DrawGridSpan(HPS hps, LONG x0, LONG x1) {
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
    for (ULONG i = 1; i <= 9; ++i)
        DrawLine(hps, x0, LevelY(i), x1, LevelY(i));
}

// Only the band of the newest segment changes: erase it (with the cursor the
// previous step left at its start), restore its grid, draw each processor's
// segment and move the cursor to the newest slot.
void DrawNewestBand(HPS hps, ULONG k) {
    const ULONG p = (k + LAST_SLOT) % HISTORY_SLOTS;
    const LONG x0 = SlotX(p), x1 = BandEnd(p);
    if (BandIsEmpty(p)) {
        DrawSweepCursor(hps, SlotX(k));
        return;
    }
    SetAreaColor(hps, colorTable[0].rgb);
    FillBox(hps, x0, rclGraph.yBottom, x1, rclGraph.yTop);
    if (displayFlags & DF_GRID)
        DrawGridSpan(hps, x0, x1);
    for (ULONG s = 0; s < shownCount; ++s)
        DrawSegments(hps, s, p, p);
    DrawSweepCursor(hps, SlotX(k));
}

// Left of the cursor the current sweep (segments 0 to k - 1), right of it the
// previous one (k + 1 to 98 and the wrap); band k stays empty.
void DrawAllBands(HPS hps, ULONG k) {
    if (displayFlags & DF_GRID)
        DrawGridSpan(hps, rclGraph.xLeft, rclGraph.xRight);
    for (ULONG s = 0; s < shownCount && k != 0; ++s)
        DrawSegments(hps, s, 0, k - 1);
    DrawSweepCursor(hps, SlotX(k));
    for (ULONG s = 0; s < shownCount && k != LAST_SLOT; ++s)
        DrawSegments(hps, s, k + 1, LAST_SLOT);
}

}  // namespace

void DrawLines(HPS hps, BOOL fIncremental) {
    if (GraphInverted())
        return;
    const ULONG k = NewestSlot();
    if (fIncremental)
        DrawNewestBand(hps, k);
    else
        DrawAllBands(hps, k);
}

// Border columns x and x + cw, red between; the width is a signed division.
// Below 200 pels of plot width cw is 0, and the fill corners x + 1 and x - 1
// would cross onto column x - 1, which belongs to the band before (or to the
// panel's border at slot 0) and which no later step erases: the cursor is
// then column x alone, inside the band that the next step erases.
void DrawSweepCursor(HPS hps, LONG x) {
    const LONG cw = (rclGraph.xRight - rclGraph.xLeft) / 200;
    const RECTL rcl{x + 1, rclGraph.yBottom, x + cw - 1, rclGraph.yTop};
    Draw3DBorder(hps, &rcl, TRUE);
    SetAreaColor(hps, CURSOR_RGB);
    FillBox(hps, cw > 0 ? rcl.xLeft : x, rcl.yBottom, cw > 0 ? rcl.xRight : x, rcl.yTop);
}
