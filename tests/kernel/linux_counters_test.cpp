// The Linux counter host against a fake sysfs and procfs: the blocks, the
// cursor rules, the range layout and its refresh on every timer reading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "host/kernel/cpu_list.h"
#include "host/kernel/kernel.h"
#include "host/kernel/proc_stat.h"
#include "host/kernel/testing.h"
#include "temp_dir.h"

namespace {

ULONG Cursor(USHORT high) { return static_cast<ULONG>(high) << 16; }

template <class T>
T At(const BYTE *p, size_t offset) {
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

int64_t Busy(const BYTE *range) {
    const QWORD q = At<QWORD>(range, 24);
    return static_cast<int64_t>((static_cast<uint64_t>(q.ulHi) << 32) | q.ulLo);
}

std::string Stat(const std::string &cpuLines) { return "cpu  9 9 9 9 9 9 9 9 0 0\n" + cpuLines + "intr 1 2 3\nctxt 5\n"; }

class LinuxCountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::test::SetCounterHost(nullptr);
        host::test::SetSysfsRoot(dir.str() + "/sys");
        host::test::SetProcfsRoot(dir.str() + "/proc");
        dir.Write("sys/devices/system/cpu/present", "0-1,3\n");
        // user nice system idle iowait irq softirq steal guest guest_nice
        dir.Write("proc/stat", Stat("cpu0 10 1 2 50 4 1 1 1 7 7\ncpu1 0 0 0 10 0 0 0 0 0 0\ncpu3 3 0 0 1 0 0 0 0 0 0\n"));
        ASSERT_EQ(DosConfigPerf(0x28, 0, 0, 0, "CPU", 0), 0u);
    }
    void TearDown() override {
        DosConfigPerf(0, 4, 0, 0, nullptr, 0);
        host::test::SetSysfsRoot("");
        host::test::SetProcfsRoot("");
    }
    void Enumerate(ULONG cursor, PBYTE &start, ULONG &size, APIRET expected = NO_ERROR) {
        start = nullptr;
        size = 0;
        ASSERT_EQ(DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, cursor, &start, &size), expected);
    }
    static int64_t Ns(uint64_t jiffies) {
        return static_cast<int64_t>(jiffies * 1000000000ull / static_cast<uint64_t>(sysconf(_SC_CLK_TCK)));
    }
    TempDir dir;
};

TEST_F(LinuxCountersTest, OneBlockPerPresentProcessorFollowingTheCursorWords) {
    const char *names[] = {"CPU0", "CPU1", "CPU3"};
    ULONG cursor = 0;
    for (int k = 0; k < 3; ++k) {
        PBYTE header = nullptr;
        ULONG size = 0;
        Enumerate(cursor, header, size);
        ASSERT_NE(header, nullptr);
        ASSERT_GE(size, 20u);
        const USHORT cursorWord = At<USHORT>(header, 6);
        EXPECT_NE(cursorWord, 0);
        EXPECT_EQ(At<ULONG>(header, 8) & 0x50u, 0x50u);
        const ULONG nameOffset = At<ULONG>(header, 16);
        ASSERT_LT(nameOffset, size);
        EXPECT_STREQ(reinterpret_cast<const char *>(header + nameOffset), names[k]);
        cursor = Cursor(cursorWord);
    }
    PBYTE header = nullptr;
    ULONG size = 0;
    Enumerate(cursor, header, size, ERROR_NO_MORE_ITEMS);
}

TEST_F(LinuxCountersTest, RangeHoldsBusyTimeInNanosecondsAndIsRefreshedByTheTimer) {
    PBYTE header = nullptr, range = nullptr;
    ULONG size = 0;
    Enumerate(0, header, size);
    ASSERT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(At<USHORT>(header, 6)), &range, &size), 0u);
    ASSERT_EQ(size, 48u);
    // user + nice + system + irq + softirq + steal; idle, iowait and guest
    // (already in user and nice) are not busy time.
    EXPECT_EQ(Busy(range), Ns(10 + 1 + 2 + 1 + 1 + 1));

    dir.Write("proc/stat", Stat("cpu0 20 1 2 50 4 1 1 1 7 7\ncpu1 0 0 0 10 0 0 0 0 0 0\n"));
    EXPECT_EQ(Busy(range), Ns(16));  // nothing polls in the background
    QWORD now{};
    ASSERT_EQ(DosTmrQueryTime(&now), 0u);
    EXPECT_EQ(Busy(range), Ns(26));
}

TEST_F(LinuxCountersTest, ProcessorMissingFromProcStatKeepsItsLastCounter) {
    PBYTE header = nullptr, range = nullptr;
    ULONG size = 0;
    Enumerate(Cursor(2), header, size);  // the third block: CPU3
    ASSERT_STREQ(reinterpret_cast<const char *>(header + At<ULONG>(header, 16)), "CPU3");
    ASSERT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(At<USHORT>(header, 6)), &range, &size), 0u);
    EXPECT_EQ(Busy(range), Ns(3));
    dir.Write("proc/stat", Stat("cpu0 20 1 2 50 4 1 1 1 7 7\ncpu1 0 0 0 10 0 0 0 0 0 0\n"));
    QWORD now{};
    DosTmrQueryTime(&now);
    EXPECT_EQ(Busy(range), Ns(3));
    dir.Write("proc/stat", Stat("cpu3 8 0 0 1 0 0 0 0 0 0\n"));
    DosTmrQueryTime(&now);
    EXPECT_EQ(Busy(range), Ns(8));
}

TEST_F(LinuxCountersTest, AliasedRangesStayCurrentAfterTheRelease) {
    PBYTE header = nullptr, range = nullptr;
    ULONG size = 0;
    Enumerate(0, header, size);
    ASSERT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(At<USHORT>(header, 6)), &range, &size), 0u);
    ASSERT_EQ(DosConfigPerf(0, 4, 0, 0, nullptr, 0), 0u);
    Enumerate(0, header, size, ERROR_NO_MORE_ITEMS);
    dir.Write("proc/stat", Stat("cpu0 90 1 2 50 4 1 1 1 7 7\n"));
    QWORD now{};
    DosTmrQueryTime(&now);
    EXPECT_EQ(Busy(range), Ns(96));
}

TEST_F(LinuxCountersTest, InvalidCallsFail) {
    PBYTE start = nullptr;
    ULONG size = 0;
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, 0, &start, &size), ERROR_INVALID_PARAMETER);  // no block 0
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(4), &start, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAliasPerfCtrs(5, 0, &start, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, 0, nullptr, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosConfigPerf(0x28, 0, 0, 0, "MEM", 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosConfigPerf(0x28, 0, 0, 0, nullptr, 0), ERROR_INVALID_PARAMETER);
}

struct CpuListCase {
    const char *text;
    std::vector<uint32_t> expected;
};

TEST(CpuListTest, ParsesTheKernelsListFormat) {
    const CpuListCase cases[] = {
        {"0-3\n", {0, 1, 2, 3}},     {"0\n", {0}},           {"0,2,4-5\n", {0, 2, 4, 5}},
        {"1-2,2-3", {1, 2, 3}},      {"", {}},               {"3-1", {}},
        {"0-1,x", {0, 1}},
    };
    for (const CpuListCase &c : cases) {
        uint32_t out[8] = {};
        const size_t n = host::detail::ParseCpuList(c.text, out, 8);
        EXPECT_EQ(std::vector<uint32_t>(out, out + n), c.expected) << '"' << c.text << '"';
    }
    uint32_t few[2] = {};
    EXPECT_EQ(host::detail::ParseCpuList("0-1023", few, 2), 2u);
}

TEST(ProcStatTest, OnlyCompleteProcessorLinesCount) {
    const std::string text =
        "cpu  1 1 1 1 1 1 1 1 1 1\ncpu0 1 2 3 4 5 6 7 8 9 10\ncpu1 1 1 1 1\nintr 5\ncpu12 1 0 0 0 0 0 0 0";
    std::vector<host::detail::CpuTimes> seen;
    host::detail::ForEachCpuLine(text.data(), text.size(), [&](const host::detail::CpuTimes &t) { seen.push_back(t); });
    ASSERT_EQ(seen.size(), 2u);  // the aggregate line and the cut-off cpu12 are skipped
    EXPECT_EQ(seen[0].cpu, 0u);
    EXPECT_EQ(seen[0].busy, 1u + 2 + 3 + 6 + 7 + 8);
    EXPECT_EQ(seen[0].idle, 4u);
    EXPECT_EQ(seen[0].iowait, 5u);
    EXPECT_EQ(seen[1].cpu, 1u);  // an older kernel's short line
    EXPECT_EQ(seen[1].busy, 3u);
}

}  // namespace
