// The 100 sample slots across the plot that the line view and the heat map
// share: slot j's column, the band from it to the next slot's, and the
// bands that have no column of their own on a narrow plot.
#pragma once

#include "render/primitives.h"
#include "sampling/sampler.h"

inline constexpr ULONG LAST_SLOT = HISTORY_SLOTS - 1;

// Column of ring slot j; truncated, never rounded.
inline LONG SlotX(ULONG j) { return rclGraph.xLeft + static_cast<LONG>(GraphWidth() * j / 100); }

// Last column of band j; band 99 runs to the plot's right edge.
inline LONG BandEnd(ULONG j) { return j < LAST_SLOT ? SlotX(j + 1) - 1 : rclGraph.xRight; }

// Below 100 pels of plot width neighbouring slots can share a column, and
// the band of the first has no column: it holds nothing (its corners would
// cross onto the band before).
inline bool BandIsEmpty(ULONG j) { return BandEnd(j) < SlotX(j); }

// The slot before j, round the ring.
inline ULONG PreviousSlot(ULONG j) { return (j + LAST_SLOT) % HISTORY_SLOTS; }
