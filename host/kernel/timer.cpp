// DosTmrQueryTime and DosSleep. The timer counts nanoseconds of
// CLOCK_MONOTONIC; every reading also refreshes the aliased counter ranges.
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>

#include "host/kernel/boundary.h"
#include "host/kernel/counter_host.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

std::atomic<test::ClockFn> clockOverride{nullptr};

uint64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

}  // namespace

namespace detail {

uint64_t TimerNow() {
    // Loaded once, so a SetClock(nullptr) from another thread cannot fall between the check and
    // the call.
    test::ClockFn clock = clockOverride.load();
    return clock != nullptr ? clock() : MonotonicNs();
}

}  // namespace detail

namespace test {

ClockFn SetClock(ClockFn clock) { return clockOverride.exchange(clock); }

}  // namespace test
}  // namespace host

APIRET DosTmrQueryTime(QWORD *pqwTime) {
    if (pqwTime == nullptr)
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&] {
        const uint64_t now = host::detail::TimerNow();
        // The 64-bit count is split in two: 5000000000 ns gives ulHi 1 and ulLo 705032704.
        pqwTime->ulLo = static_cast<ULONG>(now & 0xFFFFFFFFu);
        pqwTime->ulHi = static_cast<ULONG>(now >> 32);
        // The host gets the same reading the caller gets, not a second, later one.
        host::detail::ActiveCounterHost().TimerRead(now);
        return NO_ERROR;
    });
}

APIRET DosSleep(ULONG msec) {
    if (msec == 0) {
        sched_yield();
        return NO_ERROR;
    }
    // 1500 ms become 1 s and 500000000 ns; nanosleep rejects a nanosecond part of a full second or
    // more.
    timespec left{static_cast<time_t>(msec / 1000), static_cast<long>(msec % 1000) * 1000000L};
    // A signal ends nanosleep early with the remaining time in left, so the next round sleeps only
    // the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return NO_ERROR;
}
