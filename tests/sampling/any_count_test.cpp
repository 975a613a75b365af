// TakeSample at processor counts from 1 to past 1,024 through the scripted
// counter host: every bound processor is sampled, the average is the mean
// over the online ones only, and the rows of absent processors are never
// written.
#include <gtest/gtest.h>

#include "sampling_fixture.h"

namespace {

class AnyCountTest : public SamplingTest, public ::testing::WithParamInterface<ULONG> {};

// Processor i is busy (i % 4) * 25 % of the sample; every third one is
// offline, every fifth absent (when there are more than two).
TEST_P(AnyCountTest, AverageIsTheMeanOverEveryOnlineProcessor) {
    const ULONG n = GetParam();
    BindProcessors(n);
    std::vector<int64_t> before(n, 0), after(n);
    ULONG online = 0, total = 0;
    for (ULONG i = 0; i < n; ++i) {
        after[i] = static_cast<int64_t>(i % 4) * 250;
        cpuStatus[i] = n <= 2 ? CPU_ONLINE : i % 5 == 4 ? CPU_ABSENT : i % 3 == 2 ? CPU_OFFLINE : CPU_ONLINE;
        utilHistory[i * HISTORY_SLOTS + 1] = 77;
        if (cpuStatus[i] == CPU_ONLINE) {
            ++online;
            total += (i % 4) * 25;
        }
    }
    onlineCount = online;
    ScriptSample(0, 1000, before, after);
    TakeSample();
    for (ULONG i = 0; i < n; ++i) {
        const ULONG want = cpuStatus[i] == CPU_ABSENT ? 77 : cpuStatus[i] == CPU_OFFLINE ? 0 : (i % 4) * 25;
        ASSERT_EQ(History(i, 1), want) << "processor " << i << " of " << n;
    }
    EXPECT_EQ(History(AVERAGE_ROW, 1), total / online);
    if (n == 32) {
        EXPECT_EQ(History(AVERAGE_ROW, 1), 40u) << "worked: 18 online processors read 725 in all";
    }
}

// Processors 17-32 of 32 busy, 1-16 idle: the average is 50.
TEST_F(AnyCountTest, UpperHalfOfThirtyTwoBusyReadsFifty) {
    BindProcessors(32);
    std::vector<int64_t> before(32, 0), after(32, 0);
    for (ULONG i = 16; i < 32; ++i)
        after[i] = 1000;
    ScriptSample(0, 1000, before, after);
    TakeSample();
    EXPECT_EQ(History(AVERAGE_ROW, 1), 50u);
    EXPECT_EQ(History(31, 1), 100u);
}

INSTANTIATE_TEST_SUITE_P(Counts, AnyCountTest, ::testing::Values(1, 2, 16, 17, 32, 33, 256, 1024, 1025),
                         [](const ::testing::TestParamInfo<ULONG> &p) { return std::to_string(p.param); });

}  // namespace
