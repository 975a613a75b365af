#include "render/readout.h"

#include "render/bands.h"
#include "render/display_state.h"
#include "render/hittest.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "sampling/sampler.h"

namespace {

// Zero-initialised static storage: only the rows of shown series are ever
// written, so the others cost no memory.
ULONG frozenHistory[HISTORY_ROWS * HISTORY_SLOTS];
ULONG frozenSlot, frozenSamples;

bool Frozen() { return (displayFlags & DF_FREEZE) != 0; }
ULONG Value(ULONG s, ULONG slot) {
    const ULONG row = SeriesRow(s);
    return Frozen() ? frozenHistory[row * HISTORY_SLOTS + slot] : RingValue(row, slot);
}

// A slot older than the samples taken so far holds none: nothing to read.
Readout Read(ULONG kind, ULONG s, ULONG slot) {
    const ULONG k = DrawnNewestSlot(), age = (k + HISTORY_SLOTS - slot) % HISTORY_SLOTS;
    if (age >= (Frozen() ? frozenSamples : samplesShown))
        return {};
    return {kind, s, Value(s, slot), age, Value(s, k)};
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
    return Read(RO_LINE, best, slot);
}

bool Inside(POINTL ptl, LONG left, LONG bottom, LONG right, LONG top) {
    return ptl.x >= left && ptl.x <= right && ptl.y >= bottom && ptl.y <= top;
}

// The legend (line view) or the processor labels (bar view) in the strip
// below the plot, above the caption.
Readout ReadLabels(POINTL ptl) {
    if (!(displayFlags & DF_HLABELS) || shownCount == 0)
        return {};
    const LONG bottom = rclHLabels.yBottom + static_cast<LONG>(textHeight);
    if (!Inside(ptl, rclGraph.xLeft, bottom, rclGraph.xRight, rclHLabels.yTop))
        return {};
    if (displayFlags & DF_BAR) {
        const ULONG n = BarColumnAt(ptl.x - rclGraph.xLeft);
        return n == 0 ? Readout{} : Read(RO_BAR, n - 1, DrawnNewestSlot());
    }
    const ULONG i = static_cast<ULONG>(ptl.x - rclGraph.xLeft) / (GraphWidth() / shownCount);
    return i < shownCount ? Read(RO_LEGEND, i, DrawnNewestSlot()) : Readout{};
}

}  // namespace

ULONG samplesShown;

Readout ReadoutAt(POINTL ptl) {
    if (GraphInverted() || !(displayFlags & (DF_BAR | DF_LINE)))
        return {};
    if (!Inside(ptl, rclGraph.xLeft, rclGraph.yBottom, rclGraph.xRight, rclGraph.yTop))
        return ReadLabels(ptl);
    if (displayFlags & DF_BAR) {
        const ULONG n = BarColumnAt(ptl.x - rclGraph.xLeft);
        return n == 0 ? Readout{} : Read(RO_BAR, n - 1, DrawnNewestSlot());
    }
    return ReadLines(ptl);
}

ULONG DrawnNewestSlot() { return Frozen() ? frozenSlot : NewestSlot(); }

void CaptureFrozenHistory() {
    frozenSlot = NewestSlot();
    frozenSamples = samplesShown;
    for (ULONG s = 0; s <= shownCount; ++s) {
        const ULONG row = SeriesRow(s);
        for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
            frozenHistory[row * HISTORY_SLOTS + j] = RingValue(row, j);
    }
}
