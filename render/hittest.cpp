#include "render/hittest.h"

#include "render/display_state.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "render/colors.h"
#include "render/wide_bars.h"

namespace {

// The value a bar shows: the frozen capture while frozen, else the newest slot.
ULONG SeriesValue(ULONG s) {
    const ULONG row = SeriesRow(s);
    return (displayFlags & DF_FREEZE) ? frozenUtil[row] : RingValue(row, NewestSlot());
}

ULONG HitIfUnderTop(ULONG s, LONG dy) {
    return static_cast<ULONG>(dy) <= GraphHeight() * SeriesValue(s) / 100 ? s + 1 : 0;
}

// Above 16 processors: the first processor of the bar's group, or the
// average; an offline bar has no top and takes any point of its column.
ULONG HitWideBar(ULONG x, LONG dy) {
    const WideBars b = WideBarGeometry();
    const ULONG i = WideBarAt(b, rclGraph.xLeft + static_cast<LONG>(x));
    if (i < b.groups) {
        ULONG first = 0, count = 0;
        GroupSeries(b, i, &first, &count);
        const ULONG v = GroupValue(first, count, NewestSlot(), (displayFlags & DF_FREEZE) != 0);
        return v == GROUP_OFFLINE || static_cast<ULONG>(dy) <= GraphHeight() * v / 100 ? first + 1 : 0;
    }
    return i == b.groups ? HitIfUnderTop(shownCount, dy) : 0;
}

}  // namespace

ULONG BarColumnAt(LONG dx) {
    if (dx <= 0 || dx >= rclGraph.xRight - rclGraph.xLeft)
        return 0;
    const ULONG c = shownCount, sw = GraphWidth() / (c + 2), m = sw / 4, x = static_cast<ULONG>(dx);
    if (x < m)
        return 0;
    // x < m + sw * c implies sw > 0.
    if (x < m + sw * c)
        return (x - m) / sw + 1;
    if (3 * m + sw * c < x && x < 3 * m + sw * (c + 1))
        return c + 1;
    return 0;
}

// Only the bar view has bars to hit; elsewhere the answer is 0.
ULONG HitTestSeries(POINTL ptl) {
    if (!(displayFlags & DF_BAR))
        return 0;
    const LONG dx = ptl.x - rclGraph.xLeft, dy = ptl.y - rclGraph.yBottom;
    // Only points strictly inside the plot; an inverted plot has none.
    if (dx <= 0 || dx >= rclGraph.xRight - rclGraph.xLeft || dy <= 0 || dy >= rclGraph.yTop - rclGraph.yBottom)
        return 0;

    if (ManyCpus())
        return HitWideBar(static_cast<ULONG>(dx), dy);
    const ULONG n = BarColumnAt(dx);
    return n == 0 ? 0 : HitIfUnderTop(n - 1, dy);
}
