// SnapshotCounters: the copy-and-compare of up to 5 tries and the bounds of
// a copy.
#include <gtest/gtest.h>

#include <algorithm>

#include "sampling/snapshot_hook.h"
#include "sampling_fixture.h"

namespace {

// Drives SnapshotCounters against scripted counter ranges and checks three things: its return
// code, the copied busy counts and the number of copies. SetUp installs a hook that runs after
// each copy and lets the scripted host alter the live range before it is compared, so a test
// decides how many tries fail. The hook is a plain function, so it reaches the fixture's host
// through a global set in SetUp.
host::test::ScriptedCounterHost *changingHost = nullptr;
// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
int64_t Busy(const CpuSnapshot &s) {
    return static_cast<int64_t>((static_cast<uint64_t>(s.busy.ulHi) << 32) | s.busy.ulLo);
}
ULONG copies = 0;

void CountAndChange(const BYTE *live) {
    ++copies;
    changingHost->RangeCopied(live);
}

class SnapshotTest : public SamplingTest {
protected:
    void SetUp() override {
        SamplingTest::SetUp();
        changingHost = &counters;
        copies = 0;
        snapshotCopyHook = &CountAndChange;
    }
};

TEST_F(SnapshotTest, KeepsTheBusyCounterOfEveryBoundRange) {
    BindProcessors(3);
    // 7 << 40 lies wholly in the high word, so a copy that lost ulHi would show; -5 tests the
    // sign.
    for (size_t i = 0; i < 3; ++i)
        counters.SetBusy(i, static_cast<int64_t>(100 * (i + 1)) + (int64_t{7} << 40));
    counters.SetBusy(2, -5);
    EXPECT_EQ(SnapshotCounters(snapshotBefore), 0u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Busy(snapshotBefore[i]), static_cast<int64_t>(100 * (i + 1)) + (int64_t{7} << 40))
            << "processor " << i;
    }
    EXPECT_EQ(Busy(snapshotBefore[2]), -5);
    EXPECT_EQ(copies, 3u);
}

TEST_F(SnapshotTest, RangeThatChangesOnEveryTryKeepsTheFifthCopyAndGives14) {
    BindProcessors(2);
    // 100 changes outlast the five tries: copy n sees n - 1, so no compare matches.
    counters.ChangeAfterCopies(0, 100);
    EXPECT_EQ(SnapshotCounters(snapshotBefore), 14u);
    EXPECT_EQ(copies, 5u + 1u);  // five for processor 0, one for processor 1
    // The fifth copy was taken before the fifth change.
    EXPECT_EQ(Busy(snapshotBefore[0]), 4);
    EXPECT_EQ(counters.entries[0].range[24], 5);
}

TEST_F(SnapshotTest, RangeThatSettlesOnTheFifthTryGives0) {
    BindProcessors(1);
    // Copies 1 to 4 are each followed by a change; the fifth sees 4 and matches, so the last try
    // can still succeed.
    counters.ChangeAfterCopies(0, 4);
    EXPECT_EQ(SnapshotCounters(snapshotBefore), 0u);
    EXPECT_EQ(copies, 5u);
    EXPECT_EQ(Busy(snapshotBefore[0]), 4);
}

TEST_F(SnapshotTest, RangeLongerThanTheSlotIsCopiedOnlyAs48Bytes) {
    counters.entries.push_back(host::test::ScriptedCounterHost::Block("CPU0"));
    counters.entries.push_back(host::test::ScriptedCounterHost::Block("CPU1", 0x50, 2));
    counters.entries[0].range.assign(4096, 0x5A);
    testing::internal::CaptureStdout();
    BindCpuCounters();
    testing::internal::GetCapturedStdout();
    cpuCount = boundCpuCount;
    EXPECT_EQ(cpuRange[0].size, 4096u);
    // 0x77 must give way to zero, which proves that slot 1 was written.
    snapshotBefore[1].busy = QWORD{0x77, 0};  // the neighbouring slot
    EXPECT_EQ(SnapshotCounters(snapshotBefore), 0u);
    EXPECT_EQ(Busy(snapshotBefore[0]), 0x5A5A5A5A5A5A5A5A);
    EXPECT_EQ(Busy(snapshotBefore[1]), 0);  // processor 1's own zero range, not the overflow
}

TEST_F(SnapshotTest, EmptyRangeKeepsWhatTheSlotHeld) {
    host::test::ScriptedCounterHost::Entry failing = host::test::ScriptedCounterHost::Block("CPU0");
    failing.aliasRc = 5;
    counters.entries.push_back(failing);
    testing::internal::CaptureStdout();
    BindCpuCounters();
    testing::internal::GetCapturedStdout();
    cpuCount = boundCpuCount;
    snapshotBefore[0].busy = QWORD{9, 0};
    EXPECT_EQ(SnapshotCounters(snapshotBefore), 0u);
    EXPECT_EQ(Busy(snapshotBefore[0]), 9);
    EXPECT_EQ(copies, 0u);
}

TEST_F(SnapshotTest, OnlyTheFirstCpuCountProcessorsAreCopied) {
    BindProcessors(3);
    // Processor 2 stays bound; only cpuCount keeps its 77 out of the slot.
    cpuCount = 2;
    counters.SetBusy(2, 77);
    SnapshotCounters(snapshotBefore);
    EXPECT_EQ(Busy(snapshotBefore[2]), 0);
    EXPECT_EQ(copies, 2u);
}

}  // namespace
