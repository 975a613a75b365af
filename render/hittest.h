// Which bar of the bar view a client point lies on.
#pragma once

#include "host/types.h"

// 0 on no bar, s + 1 on the bar of series s (c + 1 for the average).
ULONG HitTestSeries(POINTL ptl);

// 0 beside the bars, s + 1 in the columns of series s's bar (c + 1 for the
// average), for a column dx pels right of the plot's left edge.
ULONG BarColumnAt(LONG dx);
