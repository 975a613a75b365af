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
    if (v == WIDE_BAR_OFFLINE) {
        FillHatched(hps, x0, rclGraph.yBottom, x1, rclGraph.yTop);
        barHatched[i] = 1;
        return;
    }
    ULONG p = GroupValue(first, count, prev, false);
    if (p == WIDE_BAR_OFFLINE || barHatched[i]) {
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

void DrawBars(HPS hps) {
    if (GraphInverted())
        return;
    const ULONG k = NewestSlot();
    const ULONG prev = (k + HISTORY_SLOTS - 1) % HISTORY_SLOTS;
    if (ManyCpus()) {
        DrawWideBars(hps, k, prev);
    } else {
        const ULONG c = shownCount, sw = GraphWidth() / (c + 2), m = sw / 4;
        for (ULONG s = 0; s <= c; ++s) {
            // The average stands 2m right of the processor bars.
            const LONG slotStart = rclGraph.xLeft + static_cast<LONG>(m + sw * s + (s == c ? 2 * m : 0));
            DrawBar(hps, s, slotStart, sw, RingValue(SeriesRow(s), k), RingValue(SeriesRow(s), prev));
        }
    }
    AREABUNDLE defaults{};
    GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, ABB_COLOR, &defaults);
}
