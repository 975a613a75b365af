/*
 * Checks the timer, sleep and beep calls, with a fixed clock or a recording sink installed for a
 * test and taken out again with nullptr.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <vector>

#include "host/kernel/beep_sink.h"
#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"

namespace {

uint64_t FixedClock() { return 0x123456789ull; }

TEST(TimerTest, ReadsTheClockAsALowAndHighHalf) {
    host::test::SetClock(&FixedClock);
    QWORD q{};
    EXPECT_EQ(DosTmrQueryTime(&q), 0u);
    // The next test compares with CLOCK_MONOTONIC, so the fixed clock must not stay installed.
    host::test::SetClock(nullptr);
    EXPECT_EQ(q.ulLo, 0x23456789u);
    EXPECT_EQ(q.ulHi, 1u);
    EXPECT_EQ(DosTmrQueryTime(nullptr), ERROR_INVALID_PARAMETER);
}

TEST(TimerTest, RealTimerIsMonotonicNanoseconds) {
    QWORD a{}, b{};
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t before = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
    DosTmrQueryTime(&a);
    EXPECT_EQ(DosSleep(20), 0u);
    DosTmrQueryTime(&b);
    const uint64_t ta = (static_cast<uint64_t>(a.ulHi) << 32) | a.ulLo;
    const uint64_t tb = (static_cast<uint64_t>(b.ulHi) << 32) | b.ulLo;
    // Holds only if the timer counts from the same origin as CLOCK_MONOTONIC, not merely at its
    // rate.
    EXPECT_GE(ta, before);
    EXPECT_GE(tb - ta, 20000000u);  // the sleep lasted at least 20 ms
    EXPECT_EQ(DosSleep(0), 0u);
}

// Global because the sink is a plain function pointer and cannot capture a local.
std::vector<std::pair<ULONG, ULONG>> beeps;
void RecordBeep(ULONG frequency, ULONG duration) { beeps.emplace_back(frequency, duration); }

TEST(BeepTest, GoesToTheInstalledSinkOrNowhere) {
    beeps.clear();
    EXPECT_EQ(host::SetBeepSink(&RecordBeep), nullptr);
    EXPECT_EQ(DosBeep(100, 100), 0u);
    EXPECT_EQ(DosBeep(1000, 5), 0u);
    // Setting a sink returns the one it replaces.
    EXPECT_EQ(host::SetBeepSink(nullptr), &RecordBeep);
    // Still succeeds without a sink, but must add no third pair.
    EXPECT_EQ(DosBeep(440, 1), 0u);
    EXPECT_EQ(beeps, (std::vector<std::pair<ULONG, ULONG>>{{100, 100}, {1000, 5}}));
}

}  // namespace
