// Time-weighted state clocks of one processor, in nanoseconds.
//
// /proc/stat counts each state in units of 1/USER_HZ (10 ms), while the
// sample divides by the exact elapsed clock time: a 150 ms window holds 14,
// 15 or 16 units, so a processor busy throughout would read 93, 100 or
// 107 %. Instead every refresh advances each clock by the clock time elapsed
// since the previous refresh times the processor's share of that state among
// the units the kernel counted meanwhile (busy units / all units, and so on).
// Busy time over a window divided by the window's length is then the share a
// plain /proc/stat reader computes over the same window, and the clocks stay
// monotonic. The arithmetic is exact for every count that fits in 64 bits.
//
// The clocks themselves live with the caller (the counter range), so the
// per-processor state here is only what the weighting needs.
#pragma once

#include <cstdint>

#include "host/kernel/proc_stat.h"

namespace host::detail {

class WeightedClocks {
public:
    enum State { kBusy, kIdle, kIowait, kStates };

    // The kernel listed the processor with these totals, elapsedNs after the
    // refresh that last listed it; clock[] advances in place. The clocks
    // start counting with the first listing; a listing after an absence
    // takes up the counting from there, so the time away adds nothing and
    // the clocks never jump.
    void Listed(uint64_t elapsedNs, const CpuTimes &totals, uint64_t clock[kStates]);
    // What Listed gives when the kernel lists the processor with the totals
    // it last listed (no unit counted meanwhile): the shares carry forward.
    void Carried(uint64_t elapsedNs, uint64_t clock[kStates]) const;
    // The kernel did not list the processor (it is offline).
    void Missing() { following_ = false; }
    // Listed at the last refresh.
    bool Following() const { return following_; }

private:
    void Advance(uint64_t elapsedNs, uint64_t clock[kStates]) const;

    uint64_t totals_[kStates];
    // Units of each state over the last refresh interval that counted any
    // (before the first one: the totals since boot). When the kernel counted
    // nothing (an interval between two of its ticks) these shares carry
    // forward instead of reading 0 or 100 %.
    uint64_t shares_[kStates];
    bool started_;
    bool following_;
};

}  // namespace host::detail
