#include "render/lines.h"

#include "host/window/window.h"
#include "render/bands.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"

namespace {

constexpr LONG CURSOR_RGB = 0xFF0000;

LONG ValueY(ULONG v) { return rclGraph.yBottom + static_cast<LONG>(GraphHeight() * v / 100); }

// Segment j of processor s lies inside band j; segment 99 wraps to slot 0.
void DrawSegment(HPS hps, ULONG s, ULONG j) {
    if (BandIsEmpty(j))
        return;
    const ULONG row = SeriesRow(s);
    DrawLine(hps, SlotX(j), ValueY(RingValue(row, j)), BandEnd(j), ValueY(RingValue(row, (j + 1) % HISTORY_SLOTS)));
}

void DrawGridSpan(HPS hps, LONG x0, LONG x1) {
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
    for (ULONG i = 1; i <= 9; ++i)
        DrawLine(hps, x0, LevelY(i), x1, LevelY(i));
}

void SetSeriesColor(HPS hps, ULONG s) { SetLineColor(hps, SeriesColor(s)); }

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
    for (ULONG s = 0; s < shownCount; ++s) {
        SetSeriesColor(hps, s);
        DrawSegment(hps, s, p);
    }
    DrawSweepCursor(hps, SlotX(k));
}

// Left of the cursor the current sweep (segments 0 to k - 1), right of it the
// previous one (k + 1 to 98 and the wrap); band k stays empty.
void DrawAllBands(HPS hps, ULONG k) {
    if (displayFlags & DF_GRID)
        DrawGridSpan(hps, rclGraph.xLeft, rclGraph.xRight);
    for (ULONG s = 0; s < shownCount && k != 0; ++s) {
        SetSeriesColor(hps, s);
        for (ULONG j = 0; j < k; ++j)
            DrawSegment(hps, s, j);
    }
    DrawSweepCursor(hps, SlotX(k));
    for (ULONG s = 0; s < shownCount && k != LAST_SLOT; ++s) {
        SetSeriesColor(hps, s);
        for (ULONG j = k + 1; j <= LAST_SLOT; ++j)
            DrawSegment(hps, s, j);
    }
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
