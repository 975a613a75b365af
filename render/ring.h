// Reading the history ring from the window thread: each value is one 32-bit
// word that the sampler stores whole, so a relaxed load is enough.
#pragma once

#include "render/display_state.h"
#include "sampling/sampler.h"

inline ULONG RingValue(ULONG row, ULONG slot) {
    return utilHistory[row * HISTORY_SLOTS + slot].load(std::memory_order_relaxed);
}

// The processors the views show, in the kernel's order: every bound row
// whose status is not CPU_ABSENT. Series s < shownCount is processor
// shownCpu[s]; series shownCount is the average.
extern ULONG shownCount;
extern ULONG shownCpu[MAX_CPUS];

// Ring row of series s.
inline ULONG SeriesRow(ULONG s) { return s < shownCount ? shownCpu[s] : AVERAGE_ROW; }

// The newest sample the display shows (see completeSlot).
inline ULONG NewestSlot() { return completeSlot; }
