#include "render/heatmap.h"

#include <algorithm>

#include "host/window/window.h"

#include "render/bands.h"
#include "render/display_state.h"
#include "render/lines.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "render/wide_bars.h"
#include "sampling/sampler.h"

namespace {

constexpr LONG HATCH_PITCH = 6;
// Grid lines between labelled rows only where a row keeps two pels of its own.
constexpr ULONG GRID_ROW_PELS = 3;

// The highest load of the row's online processors at the slot, as the bar
// view draws a group; GROUP_OFFLINE when all of them are offline.
ULONG CellValue(const HeatRows &g, ULONG r, ULONG slot) {
    const ULONG first = r * g.groupSize;
    return GroupValue(first, std::min(g.groupSize, shownCount - first), slot, false);
}

void FillCell(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, ULONG v) {
    if (v == GROUP_OFFLINE) {
        FillHatched(hps, x0, y0, x1, y1);
        return;
    }
    SetAreaColor(hps, HeatColor(v));
    FillBox(hps, x0, y0, x1, y1);
}

// Band j shows the sample that ends it, slot j + 1 (band 99: slot 0), as
// segment j of the line view ends there. Neighbouring rows of one value are
// filled as one box.
void DrawBand(HPS hps, const HeatRows &g, ULONG j) {
    if (BandIsEmpty(j))
        return;
    const LONG x0 = SlotX(j), x1 = BandEnd(j);
    const ULONG slot = (j + 1) % HISTORY_SLOTS;
    SetAreaColor(hps, colorTable[0].rgb);
    FillBox(hps, x0, g.averageTop + 1, x1, g.top - static_cast<LONG>(g.height));
    ULONG runStart = 0, runValue = 0;
    for (ULONG r = 0; r < g.rows; ++r) {
        const ULONG v = CellValue(g, r, slot);
        if (r == 0 || v != runValue) {
            if (r != 0)
                FillCell(hps, x0, HeatRowBottom(g, r - 1), x1, HeatRowTop(g, runStart), runValue);
            runStart = r;
            runValue = v;
        }
    }
    if (g.rows != 0)
        FillCell(hps, x0, HeatRowBottom(g, g.rows - 1), x1, HeatRowTop(g, runStart), runValue);
    SetAreaColor(hps, HeatColor(std::min<ULONG>(RingValue(AVERAGE_ROW, slot), 100)));
    FillBox(hps, x0, g.averageBottom, x1, g.averageTop);

    if (displayFlags & DF_GRID) {
        const ULONG step = HeatLabelStep(g);
        if (g.rows != 0 && g.height / g.rows >= GRID_ROW_PELS) {
            SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
            for (ULONG r = step; r < g.rows; r += step)
                DrawLine(hps, x0, HeatRowTop(g, r), x1, HeatRowTop(g, r));
        }
    }
}

}  // namespace

LONG HeatColor(ULONG v) { return static_cast<LONG>(heatRamp[std::min<ULONG>(v, 100)]); }

void FillHatched(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    SetAreaColor(hps, colorTable[0].rgb);
    FillBox(hps, x0, y0, x1, y1);
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
    // The pels with x + y a multiple of the pitch, one diagonal at a time.
    LONG c = x0 + y0 + (HATCH_PITCH - (x0 + y0) % HATCH_PITCH) % HATCH_PITCH;
    for (; c <= x1 + y1; c += HATCH_PITCH) {
        const LONG xa = std::max(x0, c - y1), xb = std::min(x1, c - y0);
        DrawLine(hps, xa, c - xa, xb, c - xb);
    }
}

// The average row is a text height high (a twentieth of the plot when that
// is more, a quarter at most), the gap above it a label unit (2 pels at
// least); the processor rows share what is left, each at least one pel.
HeatRows HeatGeometry() {
    HeatRows g{};
    const ULONG h = GraphHeight();
    const ULONG average = std::min(std::max(textHeight, h / 20), h / 4);
    const ULONG gap = std::max<ULONG>(labelUnit, 2);
    g.averageBottom = rclGraph.yBottom;
    g.averageTop = rclGraph.yBottom + static_cast<LONG>(average) - 1;
    g.top = rclGraph.yTop;
    const LONG below = g.averageTop + static_cast<LONG>(gap);
    g.height = g.top > below ? static_cast<ULONG>(g.top - below) : 0;
    if (g.height == 0 || shownCount == 0)
        return g;
    g.groupSize = (shownCount + g.height - 1) / g.height;
    g.rows = (shownCount + g.groupSize - 1) / g.groupSize;
    return g;
}

LONG HeatRowTop(const HeatRows &g, ULONG r) { return g.top - static_cast<LONG>(g.height * r / g.rows); }

LONG HeatRowBottom(const HeatRows &g, ULONG r) { return g.top - static_cast<LONG>(g.height * (r + 1) / g.rows) + 1; }

ULONG HeatLabelStep(const HeatRows &g) {
    ULONG step = 1;
    while (g.rows != 0 && step < g.rows && g.height * step / g.rows < textHeight + 2)
        step *= 2;
    return step;
}

void DrawHeatTicks(HPS hps, LONG x0, LONG x1) {
    const HeatRows g = HeatGeometry();
    const ULONG step = HeatLabelStep(g);
    for (ULONG r = 0; r < g.rows; r += step) {
        const LONG y = (HeatRowTop(g, r) + HeatRowBottom(g, r)) / 2;
        DrawLine(hps, x0, y, x1, y);
    }
    const LONG y = (g.averageBottom + g.averageTop) / 2;
    DrawLine(hps, x0, y, x1, y);
}

void DrawHeatMap(HPS hps, BOOL fIncremental) {
    if (GraphInverted())
        return;
    const ULONG k = NewestSlot();
    const HeatRows g = HeatGeometry();
    if (fIncremental) {
        DrawBand(hps, g, PreviousSlot(k));
    } else {
        for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
            if (j != k)
                DrawBand(hps, g, j);
    }
    DrawSweepCursor(hps, SlotX(k));
}
