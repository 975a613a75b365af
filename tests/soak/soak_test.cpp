// A day of sampling in a few seconds: the program's own start-up, message
// loop and shutdown, with the sampler at interval 0 against a scripted
// counter host and a scripted clock, through 576,000 cycles (24 hours at
// 150 ms). After warm-up the process's own resident memory (its anonymous
// pages; the file pages of the program and its libraries come and go with
// the page cache) stays within 1 MiB, no descriptor, thread or widget is
// added, and the ring and the average hold the scripted loads throughout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "host/kernel/testing.h"
#include "host/window/testing.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

namespace {

constexpr ULONG CYCLES = 576000;
constexpr ULONG WARM_UP = 20000;  // cycles before the first measurement
constexpr uint64_t TICK_NS = 150000000;
// Busy time per clock tick of the two processors: 50 % and 20 %.
constexpr int64_t BUSY_NS[2] = {75000000, 30000000};
constexpr ULONG LOAD[2] = {50, 20};
constexpr ULONG AVERAGE = 35;

struct Usage {
    long rssKiB = 0;  // anonymous
    long totalRssKiB = 0;
    size_t fds = 0;
    size_t threads = 0;
};

size_t Entries(const char *dir) {
    size_t n = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++n;
    }
    return n;
}

// The process's own memory: anonymous resident pages (RssAnon), not the
// pages of the program and libraries, which come and go with the page cache.
long AnonymousRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

Usage Measure() {
    Usage u;
    u.rssKiB = AnonymousRssKiB();
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    u.totalRssKiB = resident * (sysconf(_SC_PAGESIZE) / 1024);
    u.fds = Entries("/proc/self/fd");
    u.threads = Entries("/proc/self/task");
    return u;
}

// Every timer reading is one clock tick later; the busy counters follow the
// same reading number, so each sample sees exactly the scripted loads.
std::atomic<uint64_t> clockReads{0};
uint64_t ScriptedClock() { return ++clockReads * TICK_NS; }

// Ring rows of both processors and the average hold the scripted loads in
// every slot; describes the first slot that does not.
std::string RingMismatch() {
    for (ULONG slot = 0; slot < HISTORY_SLOTS; ++slot) {
        const ULONG expected[3] = {LOAD[0], LOAD[1], AVERAGE};
        const ULONG rows[3] = {0, 1, AVERAGE_ROW};
        for (ULONG row = 0; row < 3; ++row) {
            const ULONG value = utilHistory[rows[row] * HISTORY_SLOTS + slot].load();
            if (value != expected[row]) {
                return "row " + std::to_string(row) + " slot " + std::to_string(slot) + " holds " +
                       std::to_string(value);
            }
        }
    }
    return {};
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veldrake-soak-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        host::test::SetRuntimeDir(dir_);
        host::test::SetMessageBoxResponder([](const host::test::MessageBoxCall &call) {
            ADD_FAILURE() << "box: " << call.text;
            return MBID_OK;
        });
        counters_.entries = {host::test::ScriptedCounterHost::Block("CPU0"),
                             host::test::ScriptedCounterHost::Block("CPU1")};
        counters_.onTimerRead = [this](ULONG read) { OnTimerRead(read); };
        host::test::SetCounterHost(&counters_);
        host::test::SetClock(&ScriptedClock);
    }
    void TearDown() override {
        host::test::SetClock(nullptr);
        host::test::SetCounterHost(nullptr);
        host::test::SetMessageBoxResponder({});
        host::test::SetRuntimeDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // On the sampler thread, before each snapshot: the counters of this
    // reading, the measurements, and the close after the last cycle (two
    // readings per cycle).
    void OnTimerRead(ULONG read) {
        for (size_t cpu = 0; cpu < 2; ++cpu)
            counters_.SetBusy(cpu, static_cast<int64_t>(read + 1) * BUSY_NS[cpu]);
        if (read == 2 * WARM_UP) {
            warm_ = Measure();
            warmRing_ = RingMismatch();
        }
        if (read == 2 * CYCLES - 1) {  // the second reading of the last cycle
            end_ = Measure();
            // The loop ends on the close; the sampler then stops at the
            // first tick nobody answers.
            WinPostMsg(hwndFrame, WM_CLOSE, nullptr, nullptr);
        }
    }

    host::test::ScriptedCounterHost counters_;
    std::string dir_;
    Usage warm_, end_;
    std::string warmRing_;
};

TEST_F(Soak, DayOfSamplesAtIntervalZeroKeepsMemoryHandlesAndTheRing) {
    const auto started = std::chrono::steady_clock::now();
    StartUp();
    ASSERT_NE(hwndClient, NULLHANDLE);
    sampleIntervalMs.store(0);
    const size_t widgets = QApplication::allWidgets().size();
    RunMessageLoop();
    // The last cycle ends with the sampler blocked in its wait.
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return host::test::EventSemWaiters(hevSampleDone) == 1; }, 10000));
    const size_t widgetsAtEnd = QApplication::allWidgets().size();
    const std::string ringAtEnd = RingMismatch();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(ShutDown(), 0);
    std::printf(
        "%u cycles in %.1f s (%.1f us each); after warm-up and at the end: anonymous RSS %ld and %ld KiB, "
        "RSS %ld and %ld KiB\n",
        CYCLES, seconds, seconds * 1e6 / CYCLES, warm_.rssKiB, end_.rssKiB, warm_.totalRssKiB, end_.totalRssKiB);
    ASSERT_GT(warm_.rssKiB, 0) << "the warm-up measurement never ran";
    ASSERT_GT(end_.rssKiB, 0) << "the last cycle never ran";
    EXPECT_LE(end_.rssKiB - warm_.rssKiB, 1024);
    EXPECT_EQ(end_.fds, warm_.fds);
    EXPECT_EQ(end_.threads, warm_.threads);
    EXPECT_EQ(widgetsAtEnd, widgets);
    EXPECT_EQ(warmRing_, "");
    EXPECT_EQ(ringAtEnd, "");
    // The cycles that ran while the close was on its way, at most two.
    EXPECT_GE(counters_.timerReads, 2 * CYCLES);
    EXPECT_LE(counters_.timerReads, 2 * CYCLES + 4);
}

}  // namespace

// The test runs the program's own start-up, which makes the application
// object, and its shutdown, which ends it.
int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
