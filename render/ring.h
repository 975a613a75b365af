// Reading the history ring from the window thread: each value is one 32-bit
// word that the sampler stores whole, so a relaxed load is enough.
#pragma once

#include "sampling/sampler.h"

inline ULONG RingValue(ULONG row, ULONG slot) {
    return utilHistory[row * HISTORY_SLOTS + slot].load(std::memory_order_relaxed);
}

inline ULONG NewestSlot() { return sampleIndex.load(std::memory_order_relaxed); }
