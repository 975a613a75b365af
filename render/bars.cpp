#include "render/bars.h"

#include <algorithm>

#include "render/display_state.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "sampling/sampler.h"

namespace {

// Bar s of the newest value v after the previous value p: the raised border,
// the fill, the band left over from a taller previous bar, and the grid
// levels inside that band (drawn in the border's bottom/right colour, which
// is the grid colour).
void DrawBar(HPS hps, ULONG s, LONG slotStart, ULONG sw, ULONG v, ULONG p) {
    const ULONG h = GraphHeight(), hc = h * v / 100, hp = h * p / 100;
    const LONG y = rclGraph.yBottom;
    const RECTL bar{slotStart + 2, y + 1, slotStart + 2 + static_cast<LONG>(sw) - 3, y + static_cast<LONG>(hc) - 1};

    Draw3DBorder(hps, &bar, FALSE);
    SetAreaColor(hps, colorTable[(s & 15) + 1].rgb);
    FillBox(hps, bar.xLeft, bar.yBottom, bar.xRight, bar.yTop);

    if (hc < hp) {
        SetAreaColor(hps, colorTable[0].rgb);
        FillBox(hps, bar.xLeft - 1, bar.yTop + 2, bar.xRight + 1, y + static_cast<LONG>(hp));
    }
    if (displayFlags & DF_GRID) {
        for (ULONG j = v / 10 + 1; j <= std::min<ULONG>(p / 10, 9); ++j) {
            const LONG gy = LevelY(j);
            DrawLine(hps, bar.xLeft - 1, gy, bar.xRight + 1, gy);
        }
    }
}

}  // namespace

void DrawBars(HPS hps) {
    if (GraphInverted())
        return;
    const ULONG k = NewestSlot();
    const ULONG prev = (k + HISTORY_SLOTS - 1) % HISTORY_SLOTS;
    const ULONG c = shownCount, sw = GraphWidth() / (c + 2), m = sw / 4;
    for (ULONG s = 0; s <= c; ++s) {
        // The average stands 2m right of the processor bars.
        const LONG slotStart = rclGraph.xLeft + static_cast<LONG>(m + sw * s + (s == c ? 2 * m : 0));
        DrawBar(hps, s, slotStart, sw, RingValue(SeriesRow(s), k), RingValue(SeriesRow(s), prev));
    }
    AREABUNDLE defaults{};
    GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, ABB_COLOR, &defaults);
}
