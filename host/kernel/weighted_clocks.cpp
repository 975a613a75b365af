#include "host/kernel/weighted_clocks.h"

namespace host::detail {
namespace {

__extension__ typedef unsigned __int128 Wide;

// elapsed * part / all, exact in 128 bits (all is a sum of up to three
// 64-bit counts). A share strictly between 0 and 1 gets one nanosecond more
// than the truncated product: the sample's extended-precision division may
// round an exact ratio such as 53/100 to just below it, which truncates to
// one percent less; one nanosecond above can never reach the next percent.
// 0 and 1 stay exact.
uint64_t Portion(uint64_t elapsed, uint64_t part, Wide all) {
    if (part == 0 || all == 0)
        return 0;
    if (part >= all)
        return elapsed;
    // The usual case (a sample's nanoseconds, a few hundred units) needs no
    // 128-bit division.
    if ((elapsed | part) >> 32 == 0 && all >> 64 == 0)
        return elapsed * part / static_cast<uint64_t>(all) + 1;
    return static_cast<uint64_t>(static_cast<Wide>(elapsed) * part / all) + 1;
}

uint64_t Since(uint64_t now, uint64_t before) { return now > before ? now - before : 0; }

}  // namespace

void WeightedClocks::Listed(uint64_t elapsedNs, const CpuTimes &totals, uint64_t clock[kStates]) {
    const uint64_t now[kStates] = {totals.busy, totals.idle, totals.iowait};
    if (!started_) {
        for (int s = 0; s < kStates; ++s)
            shares_[s] = now[s];
        started_ = true;
    } else if (following_) {
        // A counter the kernel moved back (iowait can) counts nothing.
        uint64_t units[kStates];
        Wide all = 0;
        for (int s = 0; s < kStates; ++s) {
            units[s] = Since(now[s], totals_[s]);
            all += units[s];
        }
        if (all != 0) {
            for (int s = 0; s < kStates; ++s)
                shares_[s] = units[s];
        }
        Advance(elapsedNs, clock);
    }
    for (int s = 0; s < kStates; ++s)
        totals_[s] = now[s];
    following_ = true;
}

void WeightedClocks::Carried(uint64_t elapsedNs, uint64_t clock[kStates]) const {
    if (started_ && following_)
        Advance(elapsedNs, clock);
}

void WeightedClocks::Advance(uint64_t elapsedNs, uint64_t clock[kStates]) const {
    const Wide sharesAll = static_cast<Wide>(shares_[kBusy]) + shares_[kIdle] + shares_[kIowait];
    for (int s = 0; s < kStates; ++s)
        clock[s] += Portion(elapsedNs, shares_[s], sharesAll);
}

}  // namespace host::detail
