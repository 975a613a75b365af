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
// monotonic.
#pragma once

#include <cstdint>

#include "host/kernel/proc_stat.h"

namespace host::detail {

class WeightedClocks {
public:
    enum State { kBusy, kIdle, kIowait, kStates };

    // The kernel listed the processor at nowNs with these totals. The clocks
    // start at 0 with the first listing; a listing after an absence takes up
    // the counting from there, so the time away adds nothing and the clocks
    // never jump.
    void Listed(uint64_t nowNs, const CpuTimes &totals);
    // The kernel did not list the processor (it is offline).
    void Missing() { following_ = false; }
    // Listed at the last refresh.
    bool Following() const { return following_; }
    uint64_t Clock(State s) const { return clock_[s]; }

private:
    bool started_ = false;
    bool following_ = false;
    uint64_t lastNs_ = 0;
    uint64_t totals_[kStates] = {};
    // Units of each state over the last refresh interval that counted any
    // (before the first one: the totals since boot). When the kernel counted
    // nothing (an interval between two of its ticks) these shares carry
    // forward instead of reading 0 or 100 %.
    uint64_t shares_[kStates] = {};
    uint64_t clock_[kStates] = {};
};

}  // namespace host::detail
