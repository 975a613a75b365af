// Processors that something else takes offline or back online while the
// monitor runs, followed through the sampler's tick: the tick re-reads the
// statuses and recounts onlineCount only when the set of processors in
// /proc/stat changed, and the next sample divides the average by it.
#include <memory>

#include "client/processor_set.h"
#include "host/kernel/kernel.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"
#include "tests/support/fake_kernel.h"
#include "winstate/handles.h"

namespace {

constexpr uint64_t SAMPLE_NS = 150000000;

class ProcessorSetTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        host::test::SetCounterHost(nullptr);
        kernel_ = std::make_unique<FakeKernel>(3);
        ClearBinding();
        testing::internal::CaptureStdout();
        BindCpuCounters();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(boundCpuCount, 3u);
        CreateClient(3);
        sampleIntervalMs.store(0);  // the fake clock decides the sample's length
        UpdateNow();
    }
    void TearDown() override {
        UnbindCpuCounters();
        ClearBinding();
        ClientTest::TearDown();
        kernel_.reset();
    }
    static void ClearBinding() {
        for (CpuRange &range : cpuRange) {
            range = CpuRange{};
        }
        boundCpuCount = 0;
    }

    // One sampling cycle in which processors 0 and 2 are busy throughout and
    // processor 1 idles; processor 2 is listed at the end of it or not. Then
    // the tick as the sampler posts it, through the window thread's loop.
    void Cycle(bool cpu2ListedAfter) {
        kernel_->Queue();
        kernel_->cpus[2].online = cpu2ListedAfter;
        kernel_->Advance(SAMPLE_NS, {{15, 0, 0}, {0, 15, 0}, {15, 0, 0}});
        kernel_->Queue();
        TakeSample();

        ResetSem();
        host::test::StartRecording();
        WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
        ASSERT_TRUE(host::test::ProcessEventsUntil([] { return PostCount() == 1; }, 5000));
        const auto messages = host::test::StopRecording();
        ASSERT_EQ(messages.size(), 1u) << host::test::Describe(messages);
        EXPECT_EQ(messages[0].hwnd, hwndClient);
        EXPECT_EQ(messages[0].msg, static_cast<ULONG>(WM_TIMER));
        EXPECT_FALSE(messages[0].sent);
    }
    // The newest sample of every row: processors 0..2, then the average.
    static std::vector<ULONG> Newest() {
        std::vector<ULONG> row;
        for (ULONG r = 0; r < cpuCount; r++) {
            row.push_back(utilHistory[r * HISTORY_SLOTS + sampleIndex.load()].load());
        }
        row.push_back(utilHistory[AVERAGE_ROW * HISTORY_SLOTS + sampleIndex.load()].load());
        return row;
    }
    static std::vector<ULONG> Status() { return {cpuStatus[0].load(), cpuStatus[1].load(), cpuStatus[2].load()}; }

    std::unique_ptr<FakeKernel> kernel_;
};

TEST_F(ProcessorSetTest, ProcessorLeavingAndRejoiningIsFollowedWithinOneSample) {
    Cycle(true);
    EXPECT_EQ(Newest(), (std::vector<ULONG>{100, 0, 100, 66}));
    EXPECT_EQ(onlineCount.load(), 3u);

    // Processor 3 goes offline during a sample: it reads 0 at once; the
    // average of that sample still divides by 3, the tick recounts.
    Cycle(false);
    EXPECT_EQ(Newest(), (std::vector<ULONG>{100, 0, 0, 33}));
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 1, 0}));
    EXPECT_EQ(onlineCount.load(), 2u);
    Cycle(false);
    EXPECT_EQ(Newest(), (std::vector<ULONG>{100, 0, 0, 50}));

    // Back at the end of a sample: the tick counts it again, and the next
    // sample reads its load in its own row.
    Cycle(true);
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 1, 1}));
    EXPECT_EQ(onlineCount.load(), 3u);
    Cycle(true);
    EXPECT_EQ(Newest(), (std::vector<ULONG>{100, 0, 100, 66}));
}

// Without a change of the set, the tick reads no status: a status the
// program holds stays as it is.
TEST_F(ProcessorSetTest, TickWithoutAChangeReadsNoStatus) {
    cpuStatus[1].store(0);
    onlineCount.store(2);
    Cycle(true);
    Cycle(true);
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 0, 1}));
    EXPECT_EQ(onlineCount.load(), 2u);
    EXPECT_EQ(Newest(), (std::vector<ULONG>{100, 0, 100, 100}));
}

// The status command's recount: every processor less the offline ones.
TEST_F(ProcessorSetTest, RecountLeavesOutTheOfflineProcessors) {
    kernel_->cpus[0].online = false;
    kernel_->Queue();
    QWORD now{};
    DosTmrQueryTime(&now);
    ReadCpuStatus();
    RecountOnlineCpus();
    EXPECT_EQ(Status(), (std::vector<ULONG>{0, 1, 1}));
    EXPECT_EQ(onlineCount.load(), 2u);
}

}  // namespace
