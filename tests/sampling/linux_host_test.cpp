// The sampling core on the Linux counter host: against a fake machine, and
// once against the real kernel.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "host/kernel/kernel.h"
#include "sampling_fixture.h"
#include "tests/support/fake_kernel.h"

namespace {

using Units = FakeKernel::Units;

constexpr uint64_t kMs = 1000000;

ULONG History(ULONG row, ULONG slot) { return utilHistory[row * HISTORY_SLOTS + slot].load(); }
ULONG Newest(ULONG row) { return History(row, sampleIndex.load()); }

int64_t BusyCounter(const CpuSnapshot &snapshot) {
    int64_t busy;
    std::memcpy(&busy, snapshot.bytes + BUSY_COUNTER_OFFSET, sizeof busy);
    return busy;
}

// TakeSample through the Linux counter host on a fake machine.
class FakeMachineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSamplingState(); }
    void TearDown() override {
        UnbindCpuCounters();
        ResetSamplingState();
    }
    // n processors, all online.
    void Bind(ULONG n) {
        kernel = std::make_unique<FakeKernel>(n);
        testing::internal::CaptureStdout();
        BindCpuCounters();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(boundCpuCount, n);
        cpuCount = onlineCount = n;
        for (ULONG i = 0; i < n; ++i)
            cpuStatus[i] = 1;
    }
    // One sample over elapsedNs in which processor i counts gain[i].
    void Sample(uint64_t elapsedNs, const std::vector<Units> &gain) {
        kernel->QueueWindow(elapsedNs, gain);
        TakeSample();
    }
    std::unique_ptr<FakeKernel> kernel;
};

TEST_F(FakeMachineTest, EachProcessorReadsItsShareOfTheUnitsCounted) {
    Bind(3);
    // Half busy, busy throughout, waiting for I/O throughout (not busy).
    Sample(1000 * kMs, {{50, 50, 0}, {100, 0, 0}, {0, 0, 100}});
    EXPECT_EQ(Newest(0), 50u);
    EXPECT_EQ(Newest(1), 100u);
    EXPECT_EQ(Newest(2), 0u);
    EXPECT_EQ(Newest(AVERAGE_ROW), 50u);  // 150 / 3
}

struct WindowCase {
    const char *name;
    uint64_t elapsedNs;
    uint64_t units;
};

class WindowTest : public FakeMachineTest, public ::testing::WithParamInterface<WindowCase> {};

// /proc/stat counts 10 ms units: a 150 ms window holds 14, 15 or 16 of them,
// whatever the window's exact length. Busy in every one reads exactly 100,
// idle in every one exactly 0.
TEST_P(WindowTest, BusyInEveryUnitReads100AndIdleReads0) {
    const WindowCase &c = GetParam();
    Bind(2);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Sample(c.elapsedNs, {{c.units, 0, 0}, {0, c.units, 0}});
        EXPECT_EQ(Newest(0), 100u) << "sample " << repeat;
        EXPECT_EQ(Newest(1), 0u) << "sample " << repeat;
        EXPECT_EQ(Newest(AVERAGE_ROW), 50u);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest,
                         ::testing::Values(WindowCase{"Units14In150ms", 150 * kMs, 14},
                                           WindowCase{"Units15In150ms", 150 * kMs, 15},
                                           WindowCase{"Units16In150ms", 150 * kMs, 16},
                                           WindowCase{"Units14In150_8ms", 150 * kMs + 812345, 14},
                                           WindowCase{"Units16In149_3ms", 149 * kMs + 312345, 16},
                                           WindowCase{"Units99In1s", 1000 * kMs + 417, 99},
                                           WindowCase{"OneUnitIn3ms", 3 * kMs, 1}),
                         [](const auto &param) { return std::string(param.param.name); });

// Over a window of u units of which k are busy the reading is 100 k / u,
// truncated, as a plain /proc/stat reader's; also where k / u is an exact
// percentage that extended precision cannot hold (53 / 100).
TEST_F(FakeMachineTest, EveryShareReadsItsTruncatedPercentage) {
    Bind(1);
    for (const uint64_t elapsed : {150 * kMs, 1000 * kMs, 150 * kMs + 7}) {
        for (const uint64_t u : {14u, 15u, 16u, 100u}) {
            for (uint64_t k = 0; k <= u; ++k) {
                Sample(elapsed, {{k, u - k, 0}});
                ASSERT_EQ(Newest(0), 100 * k / u) << k << " of " << u << " units over " << elapsed << " ns";
            }
        }
    }
}

// A window shorter than one unit counts nothing: the last shares carry
// forward instead of reading 0 or 100.
TEST_F(FakeMachineTest, AWindowWithoutUnitsRepeatsTheLastShares) {
    Bind(2);
    Sample(150 * kMs, {{6, 9, 0}, {15, 0, 0}});
    ASSERT_EQ(Newest(0), 40u);
    ASSERT_EQ(Newest(1), 100u);
    Sample(4 * kMs, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(Newest(0), 40u);
    EXPECT_EQ(Newest(1), 100u);
    EXPECT_EQ(Newest(AVERAGE_ROW), 70u);
}

// A processor that leaves /proc/stat reads 0 from the sample in which it
// leaves, its counter never goes backwards, and it reads its load again from
// the first whole sample after it rejoins; every change moves the count that
// tells the window thread to re-read the statuses.
TEST_F(FakeMachineTest, ProcessorLeavingAndRejoiningStopsAndResumesWithoutGoingBack) {
    Bind(2);
    ULONG changes = 0, seen = 0;
    DosQueryProcessorChanges(&seen);
    int64_t lastBusy = 0;
    const auto sample = [&](bool onlineAfter, ULONG expectCpu1, bool changed) {
        kernel->Queue();
        kernel->cpus[1].online = onlineAfter;
        kernel->Advance(150 * kMs, {{15, 0, 0}, {15, 0, 0}});
        kernel->Queue();
        TakeSample();
        EXPECT_EQ(Newest(0), 100u);
        EXPECT_EQ(Newest(1), expectCpu1);
        EXPECT_GE(BusyCounter(snapshotBefore[1]), lastBusy);
        EXPECT_GE(BusyCounter(snapshotAfter[1]), BusyCounter(snapshotBefore[1]));
        lastBusy = BusyCounter(snapshotAfter[1]);
        DosQueryProcessorChanges(&changes);
        EXPECT_EQ(changes != seen, changed);
        seen = changes;
    };
    sample(true, 100, false);
    sample(false, 0, true);  // left during the sample: its counter stood still
    sample(false, 0, false);
    sample(true, 0, true);  // back at the end of the sample
    sample(true, 100, false);
}

// A thread spinning on one processor reads busy there through the real
// host: ten samples at the program's 150 ms interval (1.5 s) average at
// least 97 %. The time-weighted clocks read a processor busy in every unit
// as exactly 100; what is left below is time the processor really idled.
TEST(RealKernelTest, PinnedBusyThreadReadsBusy) {
    ResetSamplingState();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "needs two processors";

    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    cpuCount = boundRowCount;
    ASSERT_GE(cpuCount, 1u);
    ULONG online = 0;
    for (ULONG i = 0; i < cpuCount; ++i) {
        ULONG status = PROC_ONLINE;
        DosGetProcessorStatus(i + 1, &status);
        cpuStatus[i] = status;
        online += status == PROC_ONLINE;
    }
    onlineCount = online;

    int target = -1;
    for (int cpu = static_cast<int>(cpuCount) - 1; cpu >= 0 && target < 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed) && cpuStatus[cpu].load() == CPU_ONLINE && cpuRange[cpu].size != 0)
            target = cpu;
    }
    if (target < 0)
        GTEST_SKIP() << "no usable processor among the first " << cpuCount;

    std::atomic<bool> spinning{false}, stop{false};
    std::thread busy([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(target, &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        spinning = true;
        while (!stop.load(std::memory_order_relaxed)) {
        }
    });
    while (!spinning)
        std::this_thread::yield();
    sampleIntervalMs = 150;
    ULONG total = 0;
    std::string readings;
    for (int n = 0; n < 10; ++n) {
        TakeSample();
        total += Newest(static_cast<ULONG>(target));
        readings += " " + std::to_string(Newest(static_cast<ULONG>(target)));
    }
    stop = true;
    busy.join();
    EXPECT_GE(total, 970u) << "processor " << target << " read" << readings;
    UnbindCpuCounters();
    ResetSamplingState();
}

}  // namespace
