/*
 * Runs the sampling code without real counters, real time or a window system. SetUp clears the
 * global sampling state and then installs the post sink and the scripted counter host; a test
 * binds processors and scripts a sample before taking it; TearDown removes the hooks before
 * clearing the state again. Posted messages sit behind a mutex because the sampler thread adds
 * them while the test thread waits for and reads them.
 */
#include "sampling_fixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "host/kernel/post.h"
#include "host/window/window.h"
#include "sampling/snapshot_hook.h"

namespace {

std::mutex postedMutex;
std::condition_variable postedChanged;
std::vector<PostedMessage> posted;

std::vector<uint64_t> clockTimes;
std::atomic<size_t> clockReads{0};

uint64_t ScriptedNow() {
    const size_t n = clockReads.fetch_add(1);
    // Without this check an empty script would make size() - 1 wrap to a huge index.
    if (clockTimes.empty())
        return 0;
    return clockTimes[n < clockTimes.size() ? n : clockTimes.size() - 1];
}

// The sampling tests link no window system: this sink records the posts.
BOOL RecordPost(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    {
        std::lock_guard lock(postedMutex);
        posted.push_back({hwnd, msg, mp1, mp2});
    }
    postedChanged.notify_all();
    return TRUE;
}

}  // namespace

void ClearPostedMessages() {
    std::lock_guard lock(postedMutex);
    posted.clear();
}

std::vector<PostedMessage> PostedMessages() {
    std::lock_guard lock(postedMutex);
    return posted;
}

bool WaitForPostedMessages(size_t count) {
    std::unique_lock lock(postedMutex);
    // The predicate is tested before waiting, so posts that arrived earlier count too. The count
    // is the total since the last ClearPostedMessages, not the number of new ones.
    return postedChanged.wait_for(lock, std::chrono::seconds(10), [count] { return posted.size() >= count; });
}

void ScriptClock(std::vector<uint64_t> times) {
    // clockTimes has no lock, so a script may only be set while no other thread reads the clock.
    clockTimes = std::move(times);
    clockReads = 0;
    host::test::SetClock(&ScriptedNow);
}

void ResetSamplingState() {
    for (CpuRange &r : cpuRange)
        r = CpuRange{};
    boundCpuCount = 0;
    boundRowCount = 0;
    for (ULONG i = 0; i < MAX_CPUS; ++i) {
        snapshotBefore[i] = CpuSnapshot{};
        snapshotAfter[i] = CpuSnapshot{};
        cpuStatus[i] = 0;
    }
    for (std::atomic<ULONG> &v : utilHistory)
        v = 0;
    sampleIndex = 0;
    sampleIntervalMs = 0;
    samplerRunning = 0;
    onlineCount = 0;
    cpuCount = 0;
    hwndFrame = 0;
    hwndClient = 0;
    snapshotCopyHook = nullptr;
}

void SamplingTest::SetUp() {
    ResetSamplingState();
    ClearPostedMessages();
    host::SetPostSink(RecordPost);
    host::test::SetCounterHost(&counters);
}

void SamplingTest::TearDown() {
    // The host was given the address of the member counters, so it must let go of it before the
    // fixture is destroyed.
    host::test::SetCounterHost(nullptr);
    host::test::SetClock(nullptr);
    host::SetPostSink(nullptr);
    ResetSamplingState();
}

void SamplingTest::BindProcessors(ULONG n) {
    // Cursor words start at 1, since binding passes over a block whose word is 0.
    for (ULONG i = 0; i < n; ++i) {
        counters.entries.push_back(
            host::test::ScriptedCounterHost::Block("CPU" + std::to_string(i), 0x50, static_cast<USHORT>(i + 1)));
    }
    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(boundCpuCount, n);
    cpuCount = boundCpuCount;
    onlineCount = cpuCount;
    for (ULONG i = 0; i < n; ++i)
        cpuStatus[i] = 1;
}

void SamplingTest::ScriptSample(uint64_t tBefore, uint64_t tAfter, const std::vector<int64_t> &busyBefore,
                                const std::vector<int64_t> &busyAfter) {
    ScriptClock({tBefore, tAfter});
    counters.timerReads = 0;
    // The vectors are captured by copy because the hook runs later, in TakeSample, when the
    // caller's arguments may be gone.
    counters.onTimerRead = [this, busyBefore, busyAfter](ULONG read) {
        // Read 0 loads the counters for the first snapshot, later reads those for the second. With
        // times 0 and 1000, a counter going from 0 to 1000 reads 100 %, and one going to 250 reads
        // 25 %.
        const std::vector<int64_t> &busy = read == 0 ? busyBefore : busyAfter;
        for (size_t i = 0; i < busy.size(); ++i)
            counters.SetBusy(i, busy[i]);
    };
}
