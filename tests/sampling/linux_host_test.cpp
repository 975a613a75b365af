// The sampling core on the Linux counter host: against a fake procfs and
// sysfs, and once against the real kernel.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/kernel/kernel.h"
#include "sampling_fixture.h"

namespace {

namespace fs = std::filesystem;

// The file the fake clock rewrites: reading n of the timer sees statTexts[n].
fs::path statFile;
std::vector<std::string> statTexts;
std::atomic<size_t> reads{0};

uint64_t ClockThatMovesStat() {
    const size_t n = reads.fetch_add(1);
    if (n < statTexts.size()) std::ofstream(statFile) << statTexts[n];
    return 1000000000ull * (n + 1);
}

std::string StatLine(int cpu, unsigned long long user, unsigned long long system, unsigned long long idle) {
    // user nice system idle iowait irq softirq steal guest guest_nice
    return "cpu" + std::to_string(cpu) + " " + std::to_string(user) + " 0 " + std::to_string(system) + " " +
           std::to_string(idle) + " 7 0 0 0 3 0\n";
}

ULONG History(ULONG row, ULONG slot) { return utilHistory[row * HISTORY_SLOTS + slot].load(); }

class FakeMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSamplingState();
        char pattern[] = "/tmp/veldrake-sampling-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "sys/devices/system/cpu");
        fs::create_directories(root / "proc");
        std::ofstream(root / "sys/devices/system/cpu/present") << "0-2\n";
        statFile = root / "proc/stat";
        host::test::SetSysfsRoot((root / "sys").string());
        host::test::SetProcfsRoot((root / "proc").string());
    }
    void TearDown() override {
        host::test::SetClock(nullptr);
        host::test::SetSysfsRoot("");
        host::test::SetProcfsRoot("");
        ResetSamplingState();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(FakeMachineTest, SampleFromProcStatWithAnOfflineProcessor) {
    const long tck = sysconf(_SC_CLK_TCK);
    const std::string first = "cpu  1 2 3 4 5 6 7 8 9 10\n" + StatLine(0, 100, 0, 0) + StatLine(1, 10, 0, 0) +
                              StatLine(2, 0, 40, 0) + "intr 12345 0 0\n";
    // One second later: cpu0 busy half of it, cpu1 all of it, cpu2 went
    // offline (missing) and keeps its counter.
    const std::string second = "cpu  1 2 3 4 5 6 7 8 9 10\n" + StatLine(0, 100 + tck / 4, tck / 4, 0) +
                               StatLine(1, 10 + tck, 0, 0) + "intr 12345 0 0\n";
    std::ofstream(statFile) << first;

    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(boundCpuCount, 3u);
    cpuCount = onlineCount = 3;
    for (ULONG i = 0; i < 3; ++i) cpuStatus[i] = 1;

    statTexts = {first, second};
    reads = 0;
    host::test::SetClock(&ClockThatMovesStat);
    TakeSample();
    EXPECT_EQ(History(0, 1), 50u);
    EXPECT_EQ(History(1, 1), 100u);
    EXPECT_EQ(History(2, 1), 0u);
    EXPECT_EQ(History(3, 1), 50u);
    UnbindCpuCounters();
}

// A thread spinning on one processor for about 1.5 s reads at least 80 %
// there through the real host.
TEST(RealKernelTest, PinnedBusyThreadReadsBusy) {
    ResetSamplingState();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "needs two processors";

    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    cpuCount = boundCpuCount;
    ASSERT_GE(cpuCount, 1u);
    ULONG online = 0;
    for (ULONG i = 0; i < cpuCount; ++i) {
        ULONG status = PROC_ONLINE;
        DosGetProcessorStatus(i + 1, &status);
        cpuStatus[i] = status;
        online += status;
    }
    onlineCount = online;

    int target = -1;
    for (int cpu = static_cast<int>(cpuCount) - 1; cpu >= 0 && target < 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed) && cpuStatus[cpu].load() != 0 && cpuRange[cpu].size != 0) target = cpu;
    }
    if (target < 0) GTEST_SKIP() << "no usable processor among the first " << cpuCount;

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
    while (!spinning) std::this_thread::yield();
    sampleIntervalMs = 1500;
    TakeSample();
    stop = true;
    busy.join();
    EXPECT_GE(History(static_cast<ULONG>(target), sampleIndex.load()), 80u) << "processor " << target;
    UnbindCpuCounters();
    ResetSamplingState();
}

}  // namespace
