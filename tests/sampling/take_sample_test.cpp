// TakeSample: the percentage of each processor, the average and the ring.
#include <gtest/gtest.h>

#include "sampling_fixture.h"

namespace {

// Checks how two readings of clock and busy counters become stored percentages: the busy
// difference times 100 over the elapsed time, cut to a whole number and held within 0 to 100.
// ScriptSample sets up both readings, TakeSample runs one cycle, and History reads a row and slot
// of the ring, where the first sample lands in slot 1. One test calls BeginSample and FinishSample
// separately to change processor state between the readings. Processor status and online count are
// set by hand where a test needs them to differ.
struct PercentCase {
    const char *name;
    uint64_t tBefore, tAfter;
    int64_t busyBefore, busyAfter;
    ULONG expected;
};

class PercentTest : public SamplingTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentTest, StoresTheTruncatedClampedPercentage) {
    const PercentCase &c = GetParam();
    BindProcessors(1);
    // 55 is no case's expected value, so a slot left unwritten fails every case.
    utilHistory[1] = 55;  // must be overwritten
    ScriptSample(c.tBefore, c.tAfter, {c.busyBefore}, {c.busyAfter});
    TakeSample();
    EXPECT_EQ(History(0, 1), c.expected);
    EXPECT_EQ(History(AVERAGE_ROW, 1), c.expected);  // the average of one processor
}

// Worked cases: 999 of 1000 ticks is 99.9 and stores 99; -5 of 1000 is -0.5 and stores 0. In
// NegativeAfterIsARunningCount, -600 plus the after-time 1500 is 900, and 900 - 400 over 1000
// ticks is 50. In LargeNegativeIsZero the difference times 100 does not fit in 64 bits, and must
// still read 0 rather than a wrapped positive value.
INSTANTIATE_TEST_SUITE_P(Cases, PercentTest,
                         ::testing::Values(PercentCase{"BusyForTheWholeSpan", 1000, 2000, 0, 1000, 100},
                                           PercentCase{"TruncatedNotRounded", 1000, 2000, 0, 999, 99},
                                           PercentCase{"Half", 5000, 7000, 300, 1300, 50},
                                           PercentCase{"MoreThanElapsedIsClamped", 1000, 2000, 0, 1500, 100},
                                           PercentCase{"Idle", 1000, 2000, 700, 700, 0},
                                           PercentCase{"MinusHalfPercentTruncatesToZero", 1000, 2000, 1000, 995, 0},
                                           // A counter that went backwards reads 0, not 100.
                                           PercentCase{"MinusOnePercentIsZero", 1000, 2000, 1000, 990, 0},
                                           PercentCase{"FarBackwardsIsZero", 1000, 2000, 1000000, 0, 0},
                                           // Running counts: -100 with a before-time of 500 counts as 400.
                                           PercentCase{"NegativeBeforeIsARunningCount", 500, 1500, -100, 900, 50},
                                           PercentCase{"NegativeAfterIsARunningCount", 500, 1500, 400, -600, 50},
                                           // No elapsed time: no division.
                                           PercentCase{"NoElapsedTimeNoDelta", 1000, 1000, 5, 5, 0},
                                           PercentCase{"NoElapsedTimeAnyDeltaIs100", 1000, 1000, 5, 6, 100},
                                           // 42949673 * 100 is 2^32 + 4: clamped as a whole, not
                                           // cut to its low 32 bits (which would read 4).
                                           PercentCase{"LargeValueIsNotWrapped", 1000, 1000, 0, 42949673, 100},
                                           PercentCase{"LargeNegativeIsZero", 1000, 2000, 0,
                                                       INT64_C(-0x7FFFFFFFFFFFFFF0), 0}),
                         [](const ::testing::TestParamInfo<PercentCase> &p) { return std::string(p.param.name); });

class TakeSampleTest : public SamplingTest {};

TEST_F(TakeSampleTest, AverageDropsTheRemainder) {
    BindProcessors(3);
    // The shares are 50, 50 and 51; their sum leaves a remainder of 1 when divided by three.
    ScriptSample(0, 1000, {0, 0, 0}, {500, 500, 510});
    TakeSample();
    EXPECT_EQ(History(0, 1), 50u);
    EXPECT_EQ(History(2, 1), 51u);
    EXPECT_EQ(History(AVERAGE_ROW, 1), 50u);  // 151 / 3
}

TEST_F(TakeSampleTest, OfflineProcessorStoresZeroAndAverageIsOverTheOnlineOnes) {
    BindProcessors(2);
    // Status and count are changed together, as the average depends on both: dividing by two bound
    // processors would give 40 instead of 80.
    cpuStatus[1] = 0;
    onlineCount = 1;
    ScriptSample(0, 1000, {0, 0}, {800, 1000});
    TakeSample();
    EXPECT_EQ(History(0, 1), 80u);
    EXPECT_EQ(History(1, 1), 0u);  // its counters moved all the same
    EXPECT_EQ(History(AVERAGE_ROW, 1), 80u);
}

TEST_F(TakeSampleTest, NoProcessorOnlineGivesAnAverageOfZero) {
    BindProcessors(2);
    cpuStatus[0] = 0;
    cpuStatus[1] = 0;
    onlineCount = 0;
    // With a count of zero there is nothing to divide by; the planted 33 shows that 0 is really
    // stored, not just left from before.
    utilHistory[AVERAGE_ROW * HISTORY_SLOTS + 1] = 33;
    ScriptSample(0, 1000, {0, 0}, {800, 1000});
    TakeSample();
    EXPECT_EQ(History(AVERAGE_ROW, 1), 0u);
}

TEST_F(TakeSampleTest, NoProcessorBoundWritesOnlyTheAverageRowZero) {
    // Without BindProcessors no range exists, yet the cycle still advances the index and writes
    // its average.
    ScriptSample(0, 1000, {}, {});
    utilHistory[AVERAGE_ROW * HISTORY_SLOTS + 1] = 33;
    TakeSample();
    EXPECT_EQ(sampleIndex.load(), 1u);
    EXPECT_EQ(History(AVERAGE_ROW, 1), 0u);
}

// The window thread follows processor changes while the sampler sleeps: one
// that becomes present (and online) inside the interval has no
// before-snapshot, reads 0 in that sample and its real share in the next.
TEST_F(TakeSampleTest, AProcessorThatArrivesInsideAnIntervalReadsZeroInIt) {
    BindProcessors(2);
    cpuStatus[1] = CPU_ABSENT;
    onlineCount = 1;
    // Measured from zero, 5000000 busy ticks in 1000 would clamp to 100, so a missing
    // before-snapshot must not be taken as a count of 0.
    ScriptSample(0, 1000, {0, 0}, {500, 5000000});
    BeginSample();
    // The change falls between the two snapshots. The average already divides by the new count:
    // (50 + 0) / 2 is 25.
    cpuStatus[1] = CPU_ONLINE;
    onlineCount = 2;
    FinishSample();
    EXPECT_EQ(History(0, 1), 50u);
    EXPECT_EQ(History(1, 1), 0u);
    EXPECT_EQ(History(AVERAGE_ROW, 1), 25u);
    // Now both snapshots include processor 1: 700 of 1000 ticks is 70, and (10 + 70) / 2 is 40.
    ScriptSample(1000, 2000, {500, 5000000}, {600, 5000700});
    TakeSample();
    EXPECT_EQ(History(0, 2), 10u);
    EXPECT_EQ(History(1, 2), 70u);
    EXPECT_EQ(History(AVERAGE_ROW, 2), 40u);
}

TEST_F(TakeSampleTest, AverageStaysAtMost100WhenOnlineCountLagsTheStatus) {
    BindProcessors(2);
    // Two shares of 100 over a count of 1 would come to 200, which is no valid percentage.
    onlineCount = 1;  // the window thread has not recounted yet
    ScriptSample(0, 1000, {0, 0}, {1000, 1000});
    TakeSample();
    EXPECT_EQ(History(AVERAGE_ROW, 1), 100u);
}

TEST_F(TakeSampleTest, ProcessorWhoseAliasFailedReadsZero) {
    host::test::ScriptedCounterHost::Entry failing = host::test::ScriptedCounterHost::Block("CPU0");
    // The code 87 must appear in the printed error, and binding must carry on to CPU1 after it.
    failing.aliasRc = 87;
    counters.entries.push_back(failing);
    counters.entries.push_back(host::test::ScriptedCounterHost::Block("CPU1", 0x50, 2));
    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR ALIAS_PERF RC = 87\n");
    cpuCount = boundCpuCount;
    // The failed processor still counts as online, so its 0 pulls the average down: (0 + 60) / 2
    // is 30.
    onlineCount = 2;
    cpuStatus[0] = cpuStatus[1] = 1;
    ScriptSample(0, 1000, {0, 0}, {1000, 600});
    TakeSample();
    EXPECT_EQ(History(0, 1), 0u);
    EXPECT_EQ(History(1, 1), 60u);
    EXPECT_EQ(History(AVERAGE_ROW, 1), 30u);
}

TEST_F(TakeSampleTest, AverageOfFourProcessorsLandsInTheAverageRowAndUnboundRowsStayUntouched) {
    BindProcessors(4);
    // The 7s mark the rows between the last bound processor and the average row, so a stray write
    // to one of them shows.
    for (ULONG row = 4; row < AVERAGE_ROW; ++row)
        utilHistory[row * HISTORY_SLOTS + 1] = 7;
    ScriptSample(0, 1000, {0, 0, 0, 0}, {100, 200, 300, 400});
    TakeSample();
    EXPECT_EQ(History(AVERAGE_ROW, 1), 25u);
    for (ULONG row = 4; row < AVERAGE_ROW; ++row)
        EXPECT_EQ(History(row, 1), 7u) << "row " << row;
}

TEST_F(TakeSampleTest, RingStartsAtSlotOneAndWrapsAfterSlot99) {
    BindProcessors(1);
    // Cycle c (from 1) reads (c mod 100) + 1 percent; with 1024 ticks per
    // sample the arithmetic is exact.
    std::vector<uint64_t> times;
    // Each cycle reads the timer twice, so 205 cycles need 410 times: two full turns of the ring
    // and five more samples.
    for (uint64_t t = 0; t < 2 * 205; ++t)
        times.push_back(t * 1024);
    ScriptClock(times);
    // Readings count from 0, so cycle c owns readings 2c - 2 and 2c - 1, and read / 2 + 1 gives c
    // for both.
    counters.onTimerRead = [this](ULONG read) {
        const int64_t percent = (read / 2 + 1) % 100 + 1;
        // The even reading is the before-snapshot and sets 0. The odd one rounds the ticks up so
        // that truncation gives the percentage back: for 2 percent, (2048 + 99) / 100 is 21, and
        // 2100 / 1024 is 2. Rounded down to 20 ticks it would read 1.
        counters.SetBusy(0, read % 2 == 0 ? 0 : (percent * 1024 + 99) / 100);
    };
    for (ULONG cycle = 1; cycle <= 205; ++cycle) {
        TakeSample();
        ASSERT_EQ(sampleIndex.load(), cycle % 100) << "cycle " << cycle;
        ASSERT_EQ(History(0, cycle % 100), cycle % 100 + 1) << "cycle " << cycle;
        // After one sample, slot 0 must still be empty: it is first filled by cycle 100.
        if (cycle == 1) {
            for (ULONG s = 0; s < HISTORY_SLOTS; ++s)
                EXPECT_EQ(History(0, s), s == 1 ? 2u : 0u) << "slot " << s;
        }
    }
    EXPECT_EQ(History(0, 0), 1u);  // the 200th sample
}

TEST_F(TakeSampleTest, SleepsTheIntervalBetweenTheTwoSnapshots) {
    BindProcessors(1);
    // The scripted clock is removed so that the cycle runs on real time.
    host::test::SetClock(nullptr);
    sampleIntervalMs = 30;
    counters.onTimerRead = nullptr;
    timespec before{}, after{};
    // The monotonic clock does not jump when the system time is set, so the measured span is real.
    clock_gettime(CLOCK_MONOTONIC, &before);
    TakeSample();
    clock_gettime(CLOCK_MONOTONIC, &after);
    const double ms = static_cast<double>(after.tv_sec - before.tv_sec) * 1e3 +
                      static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e6;
    // Only the lower bound is checked, since a loaded machine may wake the sleeper late.
    EXPECT_GE(ms, 30.0);
    EXPECT_EQ(counters.timerReads, 2u);
}

}  // namespace
