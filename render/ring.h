// Reading the history ring from the window thread: each value is one 32-bit
// word that the sampler stores whole, so a relaxed load is enough.
#pragma once

#include "render/display_state.h"
#include "sampling/sampler.h"

inline ULONG RingValue(ULONG row, ULONG slot) {
    return utilHistory[row * HISTORY_SLOTS + slot].load(std::memory_order_relaxed);
}

// The newest sample the display shows (see completeSlot).
inline ULONG NewestSlot() { return completeSlot; }
