#include "render/bars.h"

#include "host/window/window.h"

#include <algorithm>

#include "render/colors.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "render/wide_bars.h"
#include "sampling/sampler.h"

namespace {

// The grid levels strictly above value v and up to p (level 10 is the
// plot's top edge), between columns x0 and x1, in the grid colour.
void RestoreGridLevels(HPS hps, LONG x0, LONG x1, ULONG v, ULONG p) {
    if (!(displayFlags & DF_GRID))
        return;
    for (ULONG j = v / 10 + 1; j <= std::min<ULONG>(p / 10, 9); ++j) {
        const LONG gy = LevelY(j);
        DrawLine(hps, x0, gy, x1, gy);
    }
}

// Bar s of the newest value v after the previous value p: the raised border,
// the fill, the band left over from a taller previous bar, and the grid
// levels inside that band (drawn in the border's bottom/right colour, which
// is the grid colour).
void DrawBar(HPS hps, ULONG s, LONG slotStart, ULONG sw, ULONG v, ULONG p) {
    const ULONG h = GraphHeight(), hc = h * v / 100, hp = h * p / 100;
    const LONG y = rclGraph.yBottom;
    const RECTL bar{slotStart + 2, y + 1, slotStart + 2 + static_cast<LONG>(sw) - 3, y + static_cast<LONG>(hc) - 1};

    Draw3DBorder(hps, &bar, FALSE);
    SetAreaColor(hps, SeriesColor(s));
    FillBox(hps, bar.xLeft, bar.yBottom, bar.xRight, bar.yTop);

    if (hc < hp) {
        SetAreaColor(hps, colorTable[0].rgb);
        FillBox(hps, bar.xLeft - 1, bar.yTop + 2, bar.xRight + 1, y + static_cast<LONG>(hp));
    }
    RestoreGridLevels(hps, bar.xLeft - 1, bar.xRight + 1, v, p);
}

// Bars too narrow for a border: columns x0 to x1 filled from the plot's
// bottom row up to the value, the rest up to the previous value erased.
void DrawThinBar(HPS hps, ULONG s, LONG x0, LONG x1, ULONG v, ULONG p) {
    const ULONG h = GraphHeight(), hc = h * v / 100, hp = h * p / 100;
    const LONG y = rclGraph.yBottom;
    SetAreaColor(hps, SeriesColor(s));
    FillBox(hps, x0, y, x1, y + static_cast<LONG>(hc));
    if (hc < hp) {
        SetAreaColor(hps, colorTable[0].rgb);
        FillBox(hps, x0, y + static_cast<LONG>(hc) + 1, x1, y + static_cast<LONG>(hp));
        SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
        RestoreGridLevels(hps, x0, x1, v, p);
    }
}

// Which series each slot showed when the bars were last drawn, and in
// which plot.
ULONG drawnCount = ~ULONG{0};  // none yet
ULONG drawnRows[MAX_CPUS + 1];
RECTL drawnGraph;

bool SameBarsAsLastDrawn() {
    if (drawnCount != shownCount || drawnGraph.xLeft != rclGraph.xLeft || drawnGraph.xRight != rclGraph.xRight ||
        drawnGraph.yBottom != rclGraph.yBottom || drawnGraph.yTop != rclGraph.yTop)
        return false;
    for (ULONG s = 0; s <= shownCount; ++s)
        if (drawnRows[s] != SeriesRow(s))
            return false;
    return true;
}

void NoteBarsDrawn() {
    drawnCount = shownCount;
    drawnGraph = rclGraph;
    for (ULONG s = 0; s <= shownCount; ++s)
        drawnRows[s] = SeriesRow(s);
}

// The step after a sample may leave out what DrawBar would draw again
// unchanged, when the bars stand where the last drawing put them (the same
// processors in the same plot), every bar keeps to its own columns (at
// least two a slot) and no grid level can fall on a top border (at least
// 100 rows: a level above v / 10 then lies above row Y + hc).
bool BarsStepInPlace() { return SameBarsAsLastDrawn() && GraphWidth() / (shownCount + 2) >= 2 && GraphHeight() >= 100; }

// What DrawBar changes on a bar it drew for p: a rise draws the rows from
// the previous top border up to the new one, over all of the bar's
// columns; a fall draws the new top border and then DrawBar's erased band
// and grid levels. Bars one pel high or less (whose fill reaches below the
// bottom border) are drawn whole.
void StepBar(HPS hps, ULONG s, LONG slotStart, ULONG sw, ULONG v, ULONG p) {
    const ULONG h = GraphHeight(), hc = h * v / 100, hp = h * p / 100;
    if (hc == hp)
        return;
    if (std::min(hc, hp) <= 1) {
        DrawBar(hps, s, slotStart, sw, v, p);
        return;
    }
    const LONG y = rclGraph.yBottom, top = y + static_cast<LONG>(hc);
    const LONG l = slotStart + 1, r = slotStart + static_cast<LONG>(sw);
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEFOREGROUND));
    if (hc > hp) {
        const LONG from = y + static_cast<LONG>(hp);
        DrawLine(hps, l, from, l, top);
        DrawLine(hps, l, top, r, top);
        SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
        DrawLine(hps, r, from, r, top - 1);
        SetAreaColor(hps, SeriesColor(s));
        FillBox(hps, l + 1, from, r - 1, top - 1);
        return;
    }
    DrawLine(hps, l, top, r, top);
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
    SetAreaColor(hps, colorTable[0].rgb);
    FillBox(hps, l, top + 1, r, y + static_cast<LONG>(hp));
    if (displayFlags & DF_GRID) {
        for (ULONG j = v / 10 + 1; j <= std::min<ULONG>(p / 10, 9); ++j) {
            const LONG gy = LevelY(j);
            DrawLine(hps, l, gy, r, gy);
        }
    }
}

// Whether bar i was last drawn hatched: its next value then erases the
// whole height. Untouched entries stay in zero pages.
BYTE barHatched[MAX_CPUS + 1];

constexpr ULONG BORDERED_PITCH = 4;

// One processor bar (or group bar) of the wide geometry.
void DrawWideBar(HPS hps, const WideBars &b, ULONG i, ULONG k, ULONG prev) {
    ULONG first = 0, count = 0;
    GroupSeries(b, i, &first, &count);
    const LONG slotStart = BarStart(b, i), sw = BarStart(b, i + 1) - slotStart;
    // All bordered or none, so that neighbours look alike; a plain bar of
    // three pels or more keeps a pel free after it.
    const bool bordered = b.pitch >= BORDERED_PITCH;
    const LONG x0 = bordered ? slotStart + 1 : slotStart;
    const LONG x1 = bordered ? slotStart + sw : slotStart + sw - (sw >= 3 ? 2 : 1);
    const ULONG v = GroupValue(first, count, k, false);
    if (v == GROUP_OFFLINE) {
        FillHatched(hps, x0, rclGraph.yBottom, x1, rclGraph.yTop);
        barHatched[i] = 1;
        return;
    }
    ULONG p = GroupValue(first, count, prev, false);
    if (p == GROUP_OFFLINE || barHatched[i]) {
        p = 100;
        barHatched[i] = 0;
    }
    if (bordered)
        DrawBar(hps, first, slotStart, static_cast<ULONG>(sw), v, p);
    else
        DrawThinBar(hps, first, x0, x1, v, p);
}

void DrawWideBars(HPS hps, ULONG k, ULONG prev) {
    const WideBars b = WideBarGeometry();
    for (ULONG i = 0; i < b.groups; ++i)
        DrawWideBar(hps, b, i, k, prev);
    DrawBar(hps, shownCount, b.averageLeft, b.averageWidth, std::min<ULONG>(RingValue(AVERAGE_ROW, k), 100),
            std::min<ULONG>(RingValue(AVERAGE_ROW, prev), 100));
}

}  // namespace

void DrawBars(HPS hps, BOOL fIncremental) {
    if (GraphInverted())
        return;
    const ULONG k = NewestSlot();
    const ULONG prev = (k + HISTORY_SLOTS - 1) % HISTORY_SLOTS;
    if (ManyCpus()) {
        DrawWideBars(hps, k, prev);
    } else {
        const ULONG c = shownCount, sw = GraphWidth() / (c + 2), m = sw / 4;
        const auto draw = fIncremental && BarsStepInPlace() ? StepBar : DrawBar;
        for (ULONG s = 0; s <= c; ++s) {
            // The average stands 2m right of the processor bars.
            const LONG slotStart = rclGraph.xLeft + static_cast<LONG>(m + sw * s + (s == c ? 2 * m : 0));
            draw(hps, s, slotStart, sw, RingValue(SeriesRow(s), k), RingValue(SeriesRow(s), prev));
        }
    }
    NoteBarsDrawn();
    AREABUNDLE defaults{};
    GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, ABB_COLOR, &defaults);
}
