// Processors that something else takes offline or back online while the
// monitor runs, followed through the sampler's tick: the tick re-reads the
// statuses and recounts onlineCount only when the set of processors in
// /proc/stat changed, and the next sample divides the average by it.
#include <memory>

#include "client/processor_set.h"
#include "host/kernel/kernel.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/ring.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"
#include "tests/support/fake_kernel.h"
#include "winstate/handles.h"

namespace {

constexpr uint64_t SAMPLE_NS = 150000000;

class ProcessorSetTest : public ClientTest {
public:
    static void ClearBinding() {
        for (CpuRange &range : cpuRange) {
            range = CpuRange{};
        }
        boundCpuCount = 0;
        boundRowCount = 0;
    }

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

// The same at any processor count: the average is the mean over every
// online processor, processors that leave are no longer shown or counted,
// processors that appear are, and one that goes offline stays shown and
// counts 0 without dividing the average.
class ProcessorCountTest : public ClientTest, public ::testing::WithParamInterface<ULONG> {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        host::test::SetCounterHost(nullptr);
        n_ = GetParam();
        kernel_ = std::make_unique<FakeKernel>(n_);
        ProcessorSetTest::ClearBinding();
        testing::internal::CaptureStdout();
        BindCpuCounters();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(boundRowCount, n_);
        CreateClient(n_);
        ReadCpuStatus();
        RecountOnlineCpus();
        sampleIntervalMs.store(0);
    }
    void TearDown() override {
        UnbindCpuCounters();
        ProcessorSetTest::ClearBinding();
        ClientTest::TearDown();
        kernel_.reset();
    }
    // One sample in which processor i counts busy[i] of 15 units, then the tick.
    void Cycle(const std::vector<uint64_t> &busy) {
        std::vector<FakeKernel::Units> gain(n_);
        for (ULONG i = 0; i < n_; ++i)
            gain[i] = {busy[i], 15 - busy[i], 0};
        kernel_->Queue();
        kernel_->Advance(SAMPLE_NS, gain);
        kernel_->Queue();
        TakeSample();
        ResetSem();
        WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
        ASSERT_TRUE(host::test::ProcessEventsUntil([] { return PostCount() == 1; }, 20000));
    }
    static ULONG Newest(ULONG row) { return utilHistory[row * HISTORY_SLOTS + sampleIndex.load()].load(); }
    static std::vector<ULONG> Shown() { return std::vector<ULONG>(shownCpu, shownCpu + shownCount); }

    ULONG n_ = 0;
    std::unique_ptr<FakeKernel> kernel_;
};

TEST_P(ProcessorCountTest, TheAverageFollowsEveryProcessorThatComesGoesOrGoesOffline) {
    // The upper half busy throughout, the lower half idle.
    const ULONG low = n_ / 2;
    std::vector<uint64_t> busy(n_, 0);
    std::vector<ULONG> all;
    for (ULONG i = 0; i < n_; ++i) {
        busy[i] = i >= low ? 15 : 0;
        all.push_back(i);
    }
    Cycle(busy);
    EXPECT_EQ(Newest(n_ - 1), 100u);
    EXPECT_EQ(Newest(AVERAGE_ROW), 100 * (n_ - low) / n_);
    EXPECT_EQ(onlineCount.load(), n_);
    EXPECT_EQ(Shown(), all);

    // The idle half leaves: from the next sample the average is the busy
    // half's alone, and only those are shown.
    for (ULONG i = 0; i < low; ++i)
        kernel_->cpus[i].present = false;
    Cycle(busy);
    EXPECT_EQ(cpuStatus[0].load(), low > 0 ? CPU_ABSENT : CPU_ONLINE);
    EXPECT_EQ(shownCount, n_ - low);
    EXPECT_EQ(onlineCount.load(), n_ - low);
    Cycle(busy);
    EXPECT_EQ(Newest(AVERAGE_ROW), 100u);

    // The last one goes offline: still shown, reads 0, out of the average.
    if (n_ - low >= 2) {
        kernel_->cpus[n_ - 1].online = false;
        Cycle(busy);
        EXPECT_EQ(cpuStatus[n_ - 1].load(), CPU_OFFLINE);
        EXPECT_EQ(shownCount, n_ - low);
        EXPECT_EQ(onlineCount.load(), n_ - low - 1);
        Cycle(busy);
        EXPECT_EQ(Newest(n_ - 1), 0u);
        EXPECT_EQ(Newest(AVERAGE_ROW), 100u);
    }

    // The idle half comes back, online: shown again in kernel order, and
    // counted.
    for (ULONG i = 0; i < low; ++i)
        kernel_->cpus[i].present = true;
    kernel_->cpus[n_ - 1].online = true;
    Cycle(busy);
    EXPECT_EQ(Shown(), all);
    EXPECT_EQ(onlineCount.load(), n_);
    Cycle(busy);
    EXPECT_EQ(Newest(0), busy[0] != 0 ? 100u : 0u);
    EXPECT_EQ(Newest(AVERAGE_ROW), 100 * (n_ - low) / n_);
}

INSTANTIATE_TEST_SUITE_P(Counts, ProcessorCountTest, ::testing::Values(1, 2, 16, 17, 32, 33, 256, 1024, 1025),
                         [](const ::testing::TestParamInfo<ULONG> &p) { return std::to_string(p.param); });

// Eight processors at 59 %, six of them leave: the average of the two left
// reads 59, not 59 * 2 / 8.
TEST_F(ProcessorSetTest, AverageOfWhatIsLeftAfterProcessorsLeave) {
    kernel_.reset();
    kernel_ = std::make_unique<FakeKernel>(8);
    UnbindCpuCounters();
    ClearBinding();
    DestroyClient();
    testing::internal::CaptureStdout();
    BindCpuCounters();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    CreateClient(8);
    ReadCpuStatus();
    RecountOnlineCpus();
    const auto cycle = [&] {
        kernel_->Queue();
        kernel_->Advance(SAMPLE_NS, std::vector<FakeKernel::Units>(8, {59, 41, 0}));
        kernel_->Queue();
        TakeSample();
        ResetSem();
        WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
        ASSERT_TRUE(host::test::ProcessEventsUntil([] { return PostCount() == 1; }, 5000));
    };
    cycle();
    for (size_t i = 2; i < 8; ++i)
        kernel_->cpus[i].present = false;
    cycle();
    cycle();
    EXPECT_EQ(onlineCount.load(), 2u);
    EXPECT_EQ(utilHistory[AVERAGE_ROW * HISTORY_SLOTS + sampleIndex.load()].load(), 59u);
}
