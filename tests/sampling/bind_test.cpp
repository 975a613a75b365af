// BindCpuCounters against the scripted counter host: which blocks are taken,
// where they go, the cursor rules and the error lines.
#include <gtest/gtest.h>

#include "sampling_fixture.h"

namespace {

using Host = host::test::ScriptedCounterHost;

// Tests fill counters.entries first, because the enumeration answers from that list, then call
// Bind and check the recorded calls and the global tables. The inherited SetUp installs the
// scripted host and clears those tables, so a test starts with nothing bound.
class BindTest : public SamplingTest {
protected:
    // Binds and returns what went to standard output.
    std::string Bind() {
        testing::internal::CaptureStdout();
        lastRc = BindCpuCounters();
        return testing::internal::GetCapturedStdout();
    }
    // Cursors of the calls of one range type, in order.
    std::vector<ULONG> Cursors(ULONG rangeType) const {
        // The host logs enumeration and alias calls in one list, so filtering by type gives the
        // order within each kind.
        std::vector<ULONG> out;
        for (const Host::Call &c : counters.calls) {
            if (c.rangeType == rangeType)
                out.push_back(c.cursor);
        }
        return out;
    }
    ULONG lastRc = 0;
};

TEST_F(BindTest, ReleasesThenConfiguresAndEndsOnTheEnumerationCode) {
    counters.entries.push_back(Host::Block("CPU0"));
    // An entry whose rc is not zero ends the enumeration, and BindCpuCounters hands that code back
    // without printing it: 1234 reaches lastRc, while CPU0, met before it, stays bound.
    Host::Entry end;
    end.rc = 1234;
    counters.entries.push_back(end);
    EXPECT_EQ(Bind(), "");
    EXPECT_EQ(lastRc, 1234u);
    EXPECT_EQ(counters.releaseCalls, 1u);
    EXPECT_EQ(counters.configureCalls, 1u);
    EXPECT_EQ(boundCpuCount, 1u);
}

// Neither failure stops the work: both lines are printed, release first, and CPU0 is still bound.
TEST_F(BindTest, ConfigurationErrorsArePrintedAndTheEnumerationStillRuns) {
    counters.releaseRc = 5;
    counters.configureRc = 87;
    counters.entries.push_back(Host::Block("CPU0"));
    EXPECT_EQ(Bind(), "ERROR DECONFIG_PERF RC = 5\nERROR CONFIG_PERF RC = 87\n");
    EXPECT_EQ(boundCpuCount, 1u);
}

struct NameCase {
    const char *test;
    const char *name;
    int index;  // entry of cpuRange filled, -1: passed over
};

class BindNameTest : public BindTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BindNameTest, NameGivesTheProcessorIndex) {
    const NameCase &c = GetParam();
    Host::Entry block = Host::Block(c.name);
    counters.entries.push_back(block);
    EXPECT_EQ(Bind(), "");
    // The list holds a copy of the block, so the expected address has to come from the entry and
    // not from the local variable.
    const BYTE *range = counters.entries[0].range.data();
    // The whole table is checked, not just the expected entry, so that an index cut to 16 bits
    // would show: 65537 would land on entry 1. For index -1 no entry matches and all of them must
    // stay empty.
    for (ULONG i = 0; i < MAX_CPUS; ++i) {
        const bool filled = static_cast<int>(i) == c.index;
        EXPECT_EQ(cpuRange[i].start, filled ? range : nullptr) << "entry " << i;
        EXPECT_EQ(cpuRange[i].size, filled ? 48u : 0u) << "entry " << i;
    }
    EXPECT_EQ(boundCpuCount, c.index >= 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BindNameTest,
    ::testing::Values(NameCase{"Cpu2", "CPU2", 2}, NameCase{"SpaceSkipped", "CPU 3", 3},
                      NameCase{"LetterGivesZero", "CPUX", 0}, NameCase{"NothingAfterGivesZero", "CPU", 0},
                      NameCase{"AnyNameStartingWithCpu", "CPUTEMP7", 0}, NameCase{"DigitsUpToNonDigit", "CPU15abc", 15},
                      NameCase{"PlusSign", "CPU+4", 4}, NameCase{"LowerCasePassedOver", "cpu1", -1},
                      NameCase{"OtherNamePassedOver", "MEM0", -1}, NameCase{"LastIndexStored", "CPU8191", 8191},
                      // Indexes beyond the arrays: not stored, not counted;
                      // none wraps onto a smaller one.
                      NameCase{"IndexMaxCpusNotStored", "CPU8192", -1}, NameCase{"NegativeIndexNotStored", "CPU-1", -1},
                      NameCase{"BeyondSixteenBitsNotStored", "CPU65537", -1}),
    [](const ::testing::TestParamInfo<NameCase> &p) { return std::string(p.param.test); });

TEST_F(BindTest, BlockNeedsBothFlagBitsButItsCursorWordStillCounts) {
    counters.entries.push_back(Host::Block("CPU0", 0x40, 7));  // 0x10 missing
    counters.entries.push_back(Host::Block("CPU1", 0x10, 9));  // 0x40 missing
    // 0xFF contains both 0x40 and 0x10; further flag bits do not rule a block out.
    counters.entries.push_back(Host::Block("CPU2", 0xFF, 12));
    Bind();
    EXPECT_EQ(boundCpuCount, 1u);
    EXPECT_EQ(cpuRange[0].size, 0u);
    EXPECT_EQ(cpuRange[1].size, 0u);
    EXPECT_EQ(cpuRange[2].start, counters.entries[2].range.data());
    // The next cursor is the block's cursor word in the upper 16 bits, taken from passed-over
    // blocks too. The fourth call, at 12 << 16, finds no entry left and ends the loop. Only CPU2
    // gets an alias call, at its own cursor.
    EXPECT_EQ(Cursors(PERF_RANGE_ENUMERATE), (std::vector<ULONG>{0, 7u << 16, 9u << 16, 12u << 16}));
    EXPECT_EQ(Cursors(PERF_RANGE_ALIAS), (std::vector<ULONG>{12u << 16}));
}

TEST_F(BindTest, EmptyResultsAndZeroCursorWordsAdvanceTheCursorByOne) {
    Host::Entry noStart;  // start and size 0
    counters.entries.push_back(noStart);
    counters.entries.push_back(Host::Block("CPU0", 0x50, 0));  // cursor word 0: passed over
    counters.entries.push_back(Host::Block("CPU1", 0x50, 0xFFFF));
    counters.entries.push_back(noStart);  // 0xFFFF + 1 wraps to 0
    Bind();
    // Traced: the call at 0 finds nothing, so the word becomes 1; CPU0's word 0 moves it on to 2;
    // CPU1 gives 0xFFFF; the last empty entry adds 1, which wraps to 0 in 16 bits. Without the
    // step of one, CPU0's zero word would send the enumeration back to its start.
    EXPECT_EQ(Cursors(PERF_RANGE_ENUMERATE), (std::vector<ULONG>{0, 1u << 16, 2u << 16, 0xFFFFu << 16, 0}));
    EXPECT_EQ(boundCpuCount, 1u);
    EXPECT_EQ(cpuRange[0].size, 0u);
    EXPECT_EQ(cpuRange[1].size, 48u);
}

TEST_F(BindTest, FailingAliasIsPrintedAndStillCounts) {
    Host::Entry block = Host::Block("CPU0", 0x50, 3);
    block.aliasRc = 87;
    counters.entries.push_back(block);
    counters.entries.push_back(Host::Block("CPU1", 0x50, 4));
    EXPECT_EQ(Bind(), "ERROR ALIAS_PERF RC = 87\n");
    // The count covers blocks accepted, not usable ranges: entry 0 stays empty although it is
    // counted, so users of cpuRange have to look at size as well.
    EXPECT_EQ(boundCpuCount, 2u);
    EXPECT_EQ(cpuRange[0].size, 0u);
    EXPECT_EQ(cpuRange[0].start, nullptr);
    EXPECT_EQ(cpuRange[1].size, 48u);
    EXPECT_EQ(Cursors(PERF_RANGE_ALIAS), (std::vector<ULONG>{3u << 16, 4u << 16}));
}

TEST_F(BindTest, BlockBeyondMaxCpusIsNeitherStoredNorCountedAndBindingGoesOn) {
    for (ULONG i = 0; i < MAX_CPUS; ++i)
        counters.entries.push_back(Host::Block("CPU" + std::to_string(i), 0x50, static_cast<USHORT>(i + 1)));
    // Index 3 is valid, but MAX_CPUS blocks are already counted, so this one must not replace the
    // range stored for the first CPU3.
    counters.entries.push_back(Host::Block("CPU3", 0x50, MAX_CPUS + 1));  // one block more
    counters.entries.push_back(Host::Block("CPU9000", 0x50, MAX_CPUS + 2));  // index too large
    Host::Entry end;
    end.rc = 42;
    counters.entries.push_back(end);
    EXPECT_EQ(Bind(), "");
    EXPECT_EQ(lastRc, 42u);  // the enumeration went on to the end
    EXPECT_EQ(boundCpuCount, MAX_CPUS);
    EXPECT_EQ(boundRowCount, MAX_CPUS);
    EXPECT_EQ(cpuRange[3].start, counters.entries[3].range.data());
    EXPECT_EQ(cpuRange[MAX_CPUS - 1].start, counters.entries[MAX_CPUS - 1].range.data());
    // Neither surplus block gets as far as an alias call.
    EXPECT_EQ(Cursors(PERF_RANGE_ALIAS).size(), MAX_CPUS);
}

// The rows run to the highest processor bound, also over a gap.
TEST_F(BindTest, RowsRunToTheHighestNumberBound) {
    counters.entries.push_back(Host::Block("CPU0", 0x50, 1));
    // The row count is the highest index plus one, 40 + 1 = 41, while the processor count is only
    // 2.
    counters.entries.push_back(Host::Block("CPU40", 0x50, 2));
    Bind();
    EXPECT_EQ(boundCpuCount, 2u);
    EXPECT_EQ(boundRowCount, 41u);
}

TEST_F(BindTest, NoBlocksLeavesNothingBound) {
    EXPECT_EQ(Bind(), "");
    // The scripted host answers with this code once its list is used up; it ends the loop and is
    // returned without an error line.
    EXPECT_EQ(lastRc, ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(boundCpuCount, 0u);
}

TEST_F(BindTest, UnbindReleasesAndPrintsAFailure) {
    EXPECT_EQ(UnbindCpuCounters(), 0u);
    counters.releaseRc = 300;
    testing::internal::CaptureStdout();
    EXPECT_EQ(UnbindCpuCounters(), 300u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR DECONFIG_PERF RC = 300\n");
    // Nothing was bound here, so both releases come from UnbindCpuCounters, the failing one
    // included.
    EXPECT_EQ(counters.releaseCalls, 2u);
}

}  // namespace
