/*
 * Shares the plot's width between the processor bars and one average bar, and turns columns and
 * bars back into series. WideBarGeometry supplies the WideBars that the lookups read, and its
 * groupSize makes a bar's number a range of series. GroupValue then reduces such a range to one
 * load.
 */
#include "render/wide_bars.h"

#include <algorithm>

#include "render/display_state.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "sampling/sampler.h"

WideBars WideBarGeometry() {
    WideBars b{};
    const ULONG w = GraphWidth(), c = shownCount;
    b.averageWidth = std::max<ULONG>(w / 20, 4);
    const ULONG gap = std::max<ULONG>(b.averageWidth / 4, 2);
    const ULONG room = w > b.averageWidth + 2 * gap ? w - b.averageWidth - 2 * gap : 0;
    b.left = rclGraph.xLeft + 1;
    if (c == 0 || room == 0) {
        b.averageLeft = b.left;
        return b;
    }
    // Rounding up keeps each slot at least one pel wide: 300 processors in 200 pels give groups of
    // 2, so 150 bars.
    b.groupSize = (c + room - 1) / room;
    b.groups = (c + b.groupSize - 1) / b.groupSize;
    b.room = room;
    b.pitch = room / b.groups;
    b.averageLeft = b.left + static_cast<LONG>(room + gap);
    return b;
}

ULONG WideBarAt(const WideBars &b, LONG x) {
    if (b.groups != 0 && x >= b.left && x < BarStart(b, b.groups)) {
        auto i = static_cast<ULONG>(static_cast<unsigned long long>(x - b.left) * b.groups / b.room);
        // Both divisions round down, so the estimate can fall one bar short: with room 10 and 3
        // groups, offset 3 gives 0 although bar 1 starts there.
        while (i + 1 < b.groups && BarStart(b, i + 1) <= x)
            ++i;
        while (i > 0 && BarStart(b, i) > x)
            --i;
        return i;
    }
    if (x > b.averageLeft && x <= b.averageLeft + static_cast<LONG>(b.averageWidth))
        return b.groups;
    return b.groups + 1;
}

void GroupSeries(const WideBars &b, ULONG i, ULONG *first, ULONG *count) {
    *first = i * b.groupSize;
    *count = std::min(b.groupSize, shownCount - *first);
}

ULONG GroupValue(ULONG first, ULONG count, ULONG slot, bool fFrozen) {
    ULONG high = GROUP_OFFLINE;
    for (ULONG s = first; s < first + count; ++s) {
        const ULONG row = shownCpu[s];
        if (cpuStatus[row].load(std::memory_order_relaxed) == CPU_OFFLINE)
            continue;
        const ULONG v = std::min<ULONG>(fFrozen ? frozenUtil[row] : RingValue(row, slot), 100);
        high = high == GROUP_OFFLINE ? v : std::max(high, v);
    }
    return high;
}
