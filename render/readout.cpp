#include "render/readout.h"

#include <algorithm>

#include "render/bands.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/hittest.h"
#include "render/layout.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "render/wide_bars.h"
#include "sampling/sampler.h"

namespace {

// Zero-initialised static storage: only the rows of shown series are ever
// written, so the others cost no memory.
ULONG frozenHistory[HISTORY_ROWS * HISTORY_SLOTS];
// Which processors the frozen picture drew as offline, by ring row.
unsigned char frozenOffline[MAX_CPUS];
ULONG frozenSlot, frozenSamples;

bool Frozen() { return (displayFlags & DF_FREEZE) != 0; }
ULONG Value(ULONG s, ULONG slot) {
    const ULONG row = SeriesRow(s);
    return Frozen() ? frozenHistory[row * HISTORY_SLOTS + slot] : RingValue(row, slot);
}

// The sample's distance from the newest; a slot older than the samples
// taken so far holds none.
bool AgeOf(ULONG slot, ULONG *age) {
    const ULONG k = DrawnNewestSlot();
    *age = (k + HISTORY_SLOTS - slot) % HISTORY_SLOTS;
    return *age < (Frozen() ? frozenSamples : samplesShown);
}

Readout Read(ULONG kind, ULONG s, ULONG slot) {
    ULONG age = 0;
    if (!AgeOf(slot, &age))
        return {};
    return {kind, s, Value(s, slot), age, Value(s, DrawnNewestSlot())};
}

// Series first .. first + count - 1 as the views of many processors draw
// them: the highest load of the online ones, at most 100; none online is
// offline, whatever the ring holds.
Readout ReadGroup(ULONG kind, ULONG first, ULONG count, ULONG slot) {
    ULONG age = 0;
    if (!AgeOf(slot, &age))
        return {};
    const ULONG k = DrawnNewestSlot();
    Readout r{kind, first, 0, age, 0, count, 0};
    for (ULONG s = first; s < first + count; ++s) {
        if (DrawnOffline(s))
            continue;
        ++r.online;
        r.value = std::max(r.value, std::min<ULONG>(Value(s, slot), 100));
        r.newest = std::max(r.newest, std::min<ULONG>(Value(s, k), 100));
    }
    return r;
}

// A processor's readout: above 16 processors an offline one is marked, as
// those views draw it.
Readout ReadSeries(ULONG kind, ULONG s, ULONG slot) {
    return s < shownCount && ManyCpus() ? ReadGroup(kind, s, 1, slot) : Read(kind, s, slot);
}

// The band holding column x: the last slot whose column is not right of x.
ULONG BandAt(LONG x) {
    ULONG j = LAST_SLOT;
    while (j > 0 && SlotX(j) > x)
        --j;
    return j;
}

// Height of segment j of series s at column x, between its two end points.
LONG LineY(ULONG s, ULONG j, LONG x) {
    const LONG x0 = SlotX(j), x1 = BandEnd(j);
    const LONG y0 = ValueY(Value(s, j)), y1 = ValueY(Value(s, (j + 1) % HISTORY_SLOTS));
    return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y0;
}

LONG Distance(LONG a, LONG b) { return a > b ? a - b : b - a; }

// The line nearest the point within READOUT_NEAR_PELS (the one drawn last
// on a tie, which is the one seen), else the average; the sample is the end
// of the segment nearer the point. The newest slot's band holds the cursor
// and no segment: it reads the newest sample.
Readout ReadLines(POINTL ptl) {
    const ULONG k = DrawnNewestSlot(), j = BandAt(ptl.x);
    if (j == k)
        return Read(RO_LINE, shownCount, k);
    const ULONG slot = ptl.x - SlotX(j) <= BandEnd(j) - ptl.x ? j : (j + 1) % HISTORY_SLOTS;
    ULONG best = shownCount;
    LONG bestDistance = READOUT_NEAR_PELS + 1;
    for (ULONG s = 0; s < shownCount; ++s) {
        const LONG d = Distance(LineY(s, j, ptl.x), ptl.y);
        if (d <= bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    if (bestDistance > READOUT_NEAR_PELS)
        best = shownCount;
    return ReadSeries(RO_LINE, best, slot);
}

bool Inside(POINTL ptl, LONG left, LONG bottom, LONG right, LONG top) {
    return ptl.x >= left && ptl.x <= right && ptl.y >= bottom && ptl.y <= top;
}

// A bar's column, or its label below: up to 16 processors each has its
// bar; above, a bar stands for a group of them.
Readout ReadBarColumn(LONG x) {
    const ULONG k = DrawnNewestSlot();
    if (!ManyCpus()) {
        const ULONG n = BarColumnAt(x - rclGraph.xLeft);
        return n == 0 ? Readout{} : Read(RO_BAR, n - 1, k);
    }
    const WideBars b = WideBarGeometry();
    const ULONG i = WideBarAt(b, x);
    if (i == b.groups)
        return Read(RO_BAR, shownCount, k);
    if (i > b.groups)
        return {};
    ULONG first = 0, count = 0;
    GroupSeries(b, i, &first, &count);
    return ReadGroup(RO_BAR, first, count, k);
}

// The legend (line view) or the processor labels (bar view) in the strip
// below the plot, above the caption. The heat map's strip holds its key.
Readout ReadLabels(POINTL ptl) {
    if (!(displayFlags & DF_HLABELS) || shownCount == 0 || !(displayFlags & (DF_BAR | DF_LINE)))
        return {};
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight);
    if (!Inside(ptl, rclGraph.xLeft, bottom, rclGraph.xRight, rclHLabels.yTop))
        return {};
    if (displayFlags & DF_BAR)
        return ReadBarColumn(ptl.x);
    const ULONG i = LegendEntryAt(ptl);
    return i < shownCount ? ReadSeries(RO_LEGEND, i, DrawnNewestSlot()) : Readout{};
}

// The heat map's processor row holding pel row y, or g.rows for none.
ULONG HeatRowAt(const HeatRows &g, LONG y) {
    if (g.rows == 0 || y > g.top || y < HeatRowBottom(g, g.rows - 1))
        return g.rows;
    auto r = static_cast<ULONG>(static_cast<unsigned long long>(g.top - y) * g.rows / g.height);
    r = std::min(r, g.rows - 1);
    while (r > 0 && HeatRowTop(g, r) < y)
        --r;
    while (r + 1 < g.rows && HeatRowBottom(g, r) > y)
        ++r;
    return r;
}

// The row (or the average row) at pel row y, at the slot.
Readout ReadHeatRow(LONG y, ULONG slot) {
    const HeatRows g = HeatGeometry();
    if (y >= g.averageBottom && y <= g.averageTop)
        return Read(RO_HEAT, shownCount, slot);
    const ULONG r = HeatRowAt(g, y);
    if (r >= g.rows)
        return {};
    const ULONG first = r * g.groupSize;
    return ReadGroup(RO_HEAT, first, std::min(g.groupSize, shownCount - first), slot);
}

// Band j shows slot j + 1, the sample that ends it, as the heat map draws
// it; the cursor's band reads the newest sample, as in the line view.
Readout ReadHeat(POINTL ptl) {
    const ULONG k = DrawnNewestSlot(), j = BandAt(ptl.x);
    return ReadHeatRow(ptl.y, j == k ? k : (j + 1) % HISTORY_SLOTS);
}

// The heat map's label column reads the newest sample of the row beside.
Readout ReadHeatLabels(POINTL ptl) {
    if (!(displayFlags & DF_VLABELS) || ptl.x < rclVLabels.xLeft || ptl.x > rclVLabels.xRight)
        return {};
    if (ptl.y < rclGraph.yBottom || ptl.y > rclGraph.yTop)
        return {};
    return ReadHeatRow(ptl.y, DrawnNewestSlot());
}

}  // namespace

ULONG samplesShown;

Readout ReadoutAt(POINTL ptl) {
    if (GraphInverted() || !(displayFlags & (DF_BAR | DF_LINE | DF_HEAT)))
        return {};
    const bool fHeat = !(displayFlags & (DF_BAR | DF_LINE));
    if (!Inside(ptl, rclGraph.xLeft, rclGraph.yBottom, rclGraph.xRight, rclGraph.yTop))
        return fHeat ? ReadHeatLabels(ptl) : ReadLabels(ptl);
    if (displayFlags & DF_BAR)
        return ReadBarColumn(ptl.x);
    return fHeat ? ReadHeat(ptl) : ReadLines(ptl);
}

bool DrawnOffline(ULONG s) {
    const ULONG row = shownCpu[s];
    return Frozen() ? frozenOffline[row] != 0 : cpuStatus[row].load(std::memory_order_relaxed) == CPU_OFFLINE;
}

ULONG DrawnNewestSlot() { return Frozen() ? frozenSlot : NewestSlot(); }

void CaptureFrozenHistory() {
    frozenSlot = NewestSlot();
    frozenSamples = samplesShown;
    for (ULONG s = 0; s <= shownCount; ++s) {
        const ULONG row = SeriesRow(s);
        for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
            frozenHistory[row * HISTORY_SLOTS + j] = RingValue(row, j);
        if (s < shownCount)
            frozenOffline[row] = cpuStatus[row].load(std::memory_order_relaxed) == CPU_OFFLINE ? 1 : 0;
    }
}
