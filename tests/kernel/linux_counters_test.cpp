// The Linux counter host against a fake sysfs and procfs: the blocks, the
// cursor rules, the range layout and its refresh on every timer reading.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <ostream>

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

uint64_t Qword(const BYTE *range, size_t offset) {
    const QWORD q = At<QWORD>(range, offset);
    return (static_cast<uint64_t>(q.ulHi) << 32) | q.ulLo;
}

// The three state clocks of a range.
struct Clocks {
    uint64_t idle, iowait, busy;
    bool operator==(const Clocks &) const = default;
};
Clocks ClocksOf(const BYTE *range) { return {Qword(range, 8), Qword(range, 16), Qword(range, 24)}; }
std::ostream &operator<<(std::ostream &out, const Clocks &c) {
    return out << "{idle " << c.idle << ", iowait " << c.iowait << ", busy " << c.busy << "}";
}

std::string Stat(const std::string &cpuLines) {
    return "cpu  9 9 9 9 9 9 9 9 0 0\n" + cpuLines + "intr 1 2 3\nctxt 5\n";
}

// user nice system idle iowait irq softirq steal guest guest_nice: busy is
// user + nice + system + irq + softirq + steal.
std::string Line(int cpu, uint64_t user, uint64_t idle, uint64_t iowait) {
    return "cpu" + std::to_string(cpu) + " " + std::to_string(user) + " 0 0 " + std::to_string(idle) + " " +
           std::to_string(iowait) + " 0 0 0 0 0\n";
}

constexpr uint64_t kSecond = 1000000000;
std::atomic<uint64_t> fakeNow{0};
uint64_t FakeNow() { return fakeNow.load(); }

ULONG ProcessorChanges() {
    ULONG changes = 0;
    EXPECT_EQ(DosQueryProcessorChanges(&changes), 0u);
    return changes;
}

class LinuxCountersTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::test::SetCounterHost(nullptr);
        host::test::SetSysfsRoot(dir.str() + "/sys");
        host::test::SetProcfsRoot(dir.str() + "/proc");
        fakeNow = 100 * kSecond;
        host::test::SetClock(&FakeNow);
        dir.Write("sys/devices/system/cpu/present", "0-1,3\n");
        // user nice system idle iowait irq softirq steal guest guest_nice
        dir.Write("proc/stat",
                  Stat("cpu0 10 1 2 50 4 1 1 1 7 7\ncpu1 0 0 0 10 0 0 0 0 0 0\ncpu3 3 0 0 1 0 0 0 0 0 0\n"));
        ASSERT_EQ(DosConfigPerf(0x28, 0, 0, 0, "CPU", 0), 0u);
    }
    void TearDown() override {
        DosConfigPerf(0, 4, 0, 0, nullptr, 0);
        host::test::SetClock(nullptr);
        host::test::SetSysfsRoot("");
        host::test::SetProcfsRoot("");
    }
    void Enumerate(ULONG cursor, PBYTE &start, ULONG &size, APIRET expected = NO_ERROR) {
        start = nullptr;
        size = 0;
        ASSERT_EQ(DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, cursor, &start, &size), expected);
    }
    // The range of the block enumerated at cursor high half `high`.
    const BYTE *Range(USHORT high) {
        PBYTE header = nullptr, range = nullptr;
        ULONG size = 0;
        Enumerate(Cursor(high), header, size);
        EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(At<USHORT>(header, 6)), &range, &size), 0u);
        EXPECT_EQ(size, 48u);
        return range;
    }
    // The kernel's statistics become cpuLines, then the timer is read
    // elapsedNs later.
    void ReadTimerAfter(uint64_t elapsedNs, const std::string &cpuLines) {
        dir.Write("proc/stat", Stat(cpuLines));
        fakeNow += elapsedNs;
        QWORD now{};
        ASSERT_EQ(DosTmrQueryTime(&now), 0u);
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

// The clocks start at 0; each timer reading advances every state by the
// elapsed time times its share of the units counted since the reading
// before (busy: user + nice + system + irq + softirq + steal; guest is
// already part of user and nice): 6 busy, 3 idle and 1 iowait units over one
// second give 0.6 s, 0.3 s and 0.1 s (a share between 0 and 1 gets one
// nanosecond more, so the sample's division never lands below it).
TEST_F(LinuxCountersTest, ClocksAdvanceByEachStatesShareOfTheElapsedTime) {
    const BYTE *range = Range(0);
    EXPECT_EQ(ClocksOf(range), (Clocks{0, 0, 0}));
    EXPECT_EQ(Qword(range, 0), 100 * kSecond);

    // user 10 + nice 1 + system 2 + irq, softirq and steal 1 each: 16 busy.
    dir.Write("proc/stat", Stat("cpu0 16 1 2 53 5 1 1 1 7 7\n"));
    fakeNow += kSecond;
    EXPECT_EQ(ClocksOf(range), (Clocks{0, 0, 0})) << "nothing polls in the background";
    ReadTimerAfter(0, "cpu0 16 1 2 53 5 1 1 1 7 7\n");
    EXPECT_EQ(ClocksOf(range), (Clocks{300000001, 100000001, 600000001}));
    EXPECT_EQ(Qword(range, 0), 101 * kSecond);

    // A processor busy in every unit gains exactly the elapsed time, an idle
    // one nothing.
    const Clocks before = ClocksOf(range);
    ReadTimerAfter(150000007, Line(0, 22 + 15, 53, 5));  // from here on: user only
    EXPECT_EQ(ClocksOf(range), (Clocks{before.idle, before.iowait, before.busy + 150000007}));
    ReadTimerAfter(150000007, Line(0, 37, 53 + 14, 5));
    EXPECT_EQ(ClocksOf(range), (Clocks{before.idle + 150000007, before.iowait, before.busy + 150000007}));
}

// Between two of the kernel's ticks nothing is counted: the last interval's
// shares carry forward instead of reading 0 or 100 %. A counter the kernel
// moved back counts nothing and the clocks never go backwards.
TEST_F(LinuxCountersTest, AnIntervalWithoutUnitsRepeatsTheLastShares) {
    const BYTE *range = Range(0);
    ReadTimerAfter(kSecond, Line(0, 16 + 3, 50 + 1, 4));  // 3/4 busy
    const Clocks before = ClocksOf(range);
    ReadTimerAfter(4000000, Line(0, 19, 51, 4));
    EXPECT_EQ(ClocksOf(range), (Clocks{before.idle + 1000001, before.iowait, before.busy + 3000001}));

    const Clocks beforeBack = ClocksOf(range);
    ReadTimerAfter(kSecond, Line(0, 19 + 2, 51 + 2, 1));  // iowait went back from 4 to 1
    EXPECT_EQ(ClocksOf(range), (Clocks{beforeBack.idle + 500000001, beforeBack.iowait, beforeBack.busy + 500000001}));
}

// A reading less than 2 ms after one that read /proc/stat does not read it
// (the kernel counts in 10 ms units): the clocks advance by the shares of
// that read, as a read finding no new unit would. The reading after it
// always reads, and so does one 2 ms or more after a read.
TEST_F(LinuxCountersTest, AReadingJustAfterARefreshCarriesItsShares) {
    const BYTE *range = Range(0);
    ReadTimerAfter(kSecond, Line(0, 16 + 3, 50 + 1, 4));  // 3/4 busy
    const Clocks read = ClocksOf(range);
    ReadTimerAfter(500000, Line(0, 19 + 1, 51, 4));  // a busy unit, not seen yet
    EXPECT_EQ(ClocksOf(range), (Clocks{read.idle + 125001, read.iowait, read.busy + 375001}));
    EXPECT_EQ(Qword(range, 0), 101 * kSecond + 500000) << "current as of the reading";
    const Clocks carried = ClocksOf(range);
    ReadTimerAfter(500000, Line(0, 20, 51, 4));  // never two without a read
    EXPECT_EQ(ClocksOf(range), (Clocks{carried.idle, carried.iowait, carried.busy + 500000}));
    const Clocks again = ClocksOf(range);
    ReadTimerAfter(2000000, Line(0, 20, 51 + 1, 4));
    EXPECT_EQ(ClocksOf(range), (Clocks{again.idle + 2000000, again.iowait, again.busy}));
}

// An offline processor has no line: its clocks stand still. When it comes
// back they take up the counting from there, without counting the time away,
// and every change of the listed set moves DosQueryProcessorChanges.
TEST_F(LinuxCountersTest, OfflineProcessorStandsStillAndResumesWithoutAJump) {
    const BYTE *cpu3 = Range(2);
    const ULONG changes = ProcessorChanges();
    const std::string cpu0 = Line(0, 16, 50, 4), cpu1 = Line(1, 0, 10, 0);
    ReadTimerAfter(kSecond, cpu0 + cpu1 + Line(3, 3 + 50, 1 + 50, 0));
    EXPECT_EQ(ProcessorChanges(), changes) << "the same set";
    const Clocks online = ClocksOf(cpu3);
    EXPECT_EQ(online.busy, kSecond / 2 + 1);

    ReadTimerAfter(kSecond, cpu0 + cpu1);
    EXPECT_EQ(ClocksOf(cpu3), online);
    EXPECT_EQ(Qword(cpu3, 0), 101 * kSecond) << "the last refresh that listed it";
    EXPECT_EQ(ProcessorChanges(), changes + 1);
    ReadTimerAfter(kSecond, cpu0 + cpu1);
    EXPECT_EQ(ProcessorChanges(), changes + 1);

    ReadTimerAfter(kSecond, cpu0 + cpu1 + Line(3, 53 + 500, 51, 0));
    EXPECT_EQ(ClocksOf(cpu3), online) << "the time away is not counted";
    EXPECT_EQ(ProcessorChanges(), changes + 2);
    ReadTimerAfter(kSecond, cpu0 + cpu1 + Line(3, 553 + 100, 51, 0));
    EXPECT_EQ(ClocksOf(cpu3), (Clocks{online.idle, online.iowait, online.busy + kSecond}));
}

// A processor offline when the counters are configured starts counting
// when it first comes online, from 0 and without a jump to its totals.
TEST_F(LinuxCountersTest, ProcessorFirstListedLaterStartsWithoutAJump) {
    dir.Write("proc/stat", Stat(Line(0, 16, 50, 4) + Line(1, 0, 10, 0)));
    ASSERT_EQ(DosConfigPerf(0, 4, 0, 0, nullptr, 0), 0u);
    ASSERT_EQ(DosConfigPerf(0x28, 0, 0, 0, "CPU", 0), 0u);
    const BYTE *cpu3 = Range(2);
    ReadTimerAfter(kSecond, Line(0, 16, 50, 4) + Line(1, 0, 10, 0) + Line(3, 5000, 9000, 0));
    EXPECT_EQ(ClocksOf(cpu3), (Clocks{0, 0, 0}));
    ReadTimerAfter(kSecond, Line(0, 16, 50, 4) + Line(1, 0, 10, 0) + Line(3, 5000 + 25, 9000 + 75, 0));
    EXPECT_EQ(ClocksOf(cpu3), (Clocks{750000001, 0, 250000001}));
}

// A read that fails or ends inside the processor lines says nothing about
// the processors it lacks.
TEST_F(LinuxCountersTest, AnIncompleteReadTakesNoProcessorOffline) {
    const BYTE *cpu3 = Range(2);
    const ULONG changes = ProcessorChanges();
    dir.Write("proc/stat", "cpu  9 9 9 9 9 9 9 9 0 0\n" + Line(0, 16, 50, 4) + "cpu1 0 0 0 1");
    fakeNow += kSecond;
    QWORD now{};
    DosTmrQueryTime(&now);
    dir.Write("proc/stat", "");
    DosTmrQueryTime(&now);
    EXPECT_EQ(ProcessorChanges(), changes);
    ReadTimerAfter(kSecond, Line(0, 16, 50, 4) + Line(1, 0, 10, 0) + Line(3, 3 + 100, 1, 0));
    EXPECT_EQ(ProcessorChanges(), changes);
    EXPECT_EQ(ClocksOf(cpu3).busy, 2 * kSecond) << "two seconds since the last read that listed it";
}

// The arithmetic is exact for every count that fits in 64 bits: a jump of
// 2^40 units in busy and idle alike is half the elapsed time, and so is one
// of 2^63 (the sum of the units no longer fits in 64 bits).
TEST_F(LinuxCountersTest, HugeJumpsWeighExactly) {
    const BYTE *range = Range(0);
    const uint64_t jumps[] = {uint64_t{1} << 40, uint64_t{1} << 63};
    uint64_t busy = 16, idle = 50;
    for (const uint64_t jump : jumps) {
        const Clocks before = ClocksOf(range);
        busy += jump;
        idle += jump;
        ReadTimerAfter(kSecond, "cpu0 " + std::to_string(busy) + " 0 0 " + std::to_string(idle) + " 4 0 0 0 0 0\n");
        EXPECT_EQ(ClocksOf(range),
                  (Clocks{before.idle + kSecond / 2 + 1, before.iowait, before.busy + kSecond / 2 + 1}))
            << "jump " << jump;
    }
}

// Lines are matched by their number: in any order each processor gets its
// own counts, and a number listed twice counts once.
TEST_F(LinuxCountersTest, LinesInAnyOrderGoToTheirOwnProcessors) {
    const BYTE *cpu0 = Range(0), *cpu1 = Range(1), *cpu3 = Range(2);
    const ULONG changes = ProcessorChanges();
    ReadTimerAfter(kSecond,
                   Line(3, 3 + 100, 1, 0) + Line(0, 16 + 50, 50 + 50, 4) + Line(1, 0, 10 + 100, 0) + Line(0, 0, 0, 0));
    EXPECT_EQ(ClocksOf(cpu3).busy, kSecond);
    EXPECT_EQ(ClocksOf(cpu0).busy, kSecond / 2 + 1);
    EXPECT_EQ(ClocksOf(cpu1), (Clocks{kSecond, 0, 0}));
    EXPECT_EQ(ProcessorChanges(), changes) << "the same set";
}

// A line whose counts do not fit in 64 bits is refused: its processor's
// clocks stand, but it is not taken for offline.
TEST_F(LinuxCountersTest, CountsBeyondSixtyFourBitsAreRefused) {
    const BYTE *cpu1 = Range(1);
    const ULONG changes = ProcessorChanges();
    ReadTimerAfter(kSecond, Line(0, 16, 50, 4) + "cpu1 18446744073709551616 0 0 10 0 0 0 0 0 0\n" + Line(3, 3, 1, 0));
    EXPECT_EQ(ClocksOf(cpu1), (Clocks{0, 0, 0}));
    EXPECT_EQ(ProcessorChanges(), changes);
    ReadTimerAfter(kSecond, Line(0, 16, 50, 4) + Line(1, 0, 10 + 100, 0) + Line(3, 3, 1, 0));
    EXPECT_EQ(ClocksOf(cpu1).idle, 2 * kSecond) << "counted from the last line it took";
}

// /proc/stat is read whole at any size: with 1,024 processors and long
// lines (guest counts and fields a later kernel may add) the file is far
// past 64 KiB and past the buffer's first size, and the last processor still
// gets its counts.
TEST_F(LinuxCountersTest, AStatFileOfAnySizeIsReadWhole) {
    dir.Write("sys/devices/system/cpu/possible", "0-1023\n");
    std::string tail;
    for (int field = 0; field < 12; ++field)
        tail += " " + std::to_string(uint64_t{1} << 62);
    const auto lines = [&](uint64_t lastBusy) {
        std::string text;
        for (int cpu = 0; cpu < 1024; ++cpu)
            text += "cpu" + std::to_string(cpu) + " " + std::to_string(cpu == 1023 ? lastBusy : 7) + " 0 0 50 0 0 0 0" +
                    tail + "\n";
        return text;
    };
    dir.Write("proc/stat", Stat(lines(7)));
    ASSERT_EQ(DosConfigPerf(0, 4, 0, 0, nullptr, 0), 0u);
    ASSERT_EQ(DosConfigPerf(0x28, 0, 0, 0, "CPU", 0), 0u);
    const BYTE *last = Range(1023);
    ASSERT_GT(Stat(lines(7)).size(), 4 * 64 * 1024u);
    ReadTimerAfter(kSecond, lines(7 + 100));
    EXPECT_EQ(ClocksOf(last), (Clocks{0, 0, kSecond}));
    ReadTimerAfter(kSecond, lines(7 + 100));
    EXPECT_EQ(ClocksOf(last), (Clocks{0, 0, 2 * kSecond})) << "no units: the last shares carry forward";
}

// A block for every possible processor, up to kernel_max + 1 and at most
// 8192; without a possible list the present one is taken.
TEST_F(LinuxCountersTest, OneBlockPerPossibleProcessorUpToTheKernelsLimit) {
    struct Case {
        const char *possible, *kernelMax;
        ULONG blocks, last;
    };
    const Case cases[] = {{"0-3\n", nullptr, 4, 3},
                          {"0-8191\n", "1023\n", 1024, 1023},
                          {"0-9999\n", nullptr, 8192, 8191},
                          {"0,2,5\n", "8191\n", 3, 5}};
    for (const Case &c : cases) {
        dir.Write("sys/devices/system/cpu/possible", c.possible);
        if (c.kernelMax != nullptr)
            dir.Write("sys/devices/system/cpu/kernel_max", c.kernelMax);
        else
            std::filesystem::remove(dir.path() / "sys/devices/system/cpu/kernel_max");
        ASSERT_EQ(DosConfigPerf(0, 4, 0, 0, nullptr, 0), 0u);
        ASSERT_EQ(DosConfigPerf(0x28, 0, 0, 0, "CPU", 0), 0u);
        ULONG cursor = 0, blocks = 0, number = 0;
        for (;;) {
            PBYTE header = nullptr;
            ULONG size = 0;
            if (DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, cursor, &header, &size) != NO_ERROR)
                break;
            ++blocks;
            number = At<ULONG>(header, 12);
            EXPECT_EQ(At<USHORT>(header, 6), number + 1);
            cursor = Cursor(At<USHORT>(header, 6));
        }
        EXPECT_EQ(blocks, c.blocks) << c.possible;
        EXPECT_EQ(number, c.last) << c.possible;
    }
}

// A change of the present list is a processor change, seen at the first
// refresh a second or more after the last look.
TEST_F(LinuxCountersTest, APresentListChangeIsCountedWithinASecond) {
    const std::string lines = Line(0, 16, 50, 4) + Line(1, 0, 10, 0) + Line(3, 3, 1, 0);
    const ULONG changes = ProcessorChanges();
    dir.Write("sys/devices/system/cpu/present", "0-3\n");
    ReadTimerAfter(kSecond / 2, lines);
    EXPECT_EQ(ProcessorChanges(), changes) << "looked at less than a second ago";
    ReadTimerAfter(kSecond / 2, lines);
    EXPECT_EQ(ProcessorChanges(), changes + 1);
    ReadTimerAfter(2 * kSecond, lines);
    EXPECT_EQ(ProcessorChanges(), changes + 1);
}

TEST_F(LinuxCountersTest, AliasedRangesStayCurrentAfterTheRelease) {
    const BYTE *range = Range(0);
    ASSERT_EQ(DosConfigPerf(0, 4, 0, 0, nullptr, 0), 0u);
    PBYTE header = nullptr;
    ULONG size = 0;
    Enumerate(0, header, size, ERROR_NO_MORE_ITEMS);
    ReadTimerAfter(kSecond, Line(0, 16 + 10, 50 + 10, 4));
    EXPECT_EQ(ClocksOf(range).busy, kSecond / 2 + 1);
}

TEST_F(LinuxCountersTest, InvalidCallsFail) {
    PBYTE start = nullptr;
    ULONG size = 0;
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, 0, &start, &size), ERROR_INVALID_PARAMETER);  // no block 0
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(3), &start, &size), ERROR_INVALID_PARAMETER);  // no CPU2
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ALIAS, Cursor(5), &start, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAliasPerfCtrs(5, 0, &start, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, 0, nullptr, &size), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosConfigPerf(0x28, 0, 0, 0, "MEM", 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosConfigPerf(0x28, 0, 0, 0, nullptr, 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryProcessorChanges(nullptr), ERROR_INVALID_PARAMETER);
}

struct CpuListCase {
    const char *text;
    std::vector<uint32_t> expected;
};

TEST(CpuListTest, ParsesTheKernelsListFormat) {
    const CpuListCase cases[] = {
        {"0-3\n", {0, 1, 2, 3}}, {"0\n", {0}}, {"0,2,4-5\n", {0, 2, 4, 5}},
        {"1-2,2-3", {1, 2, 3}},  {"", {}},     {"3-1", {}},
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
    const bool complete = host::detail::ForEachCpuLine(text.data(), text.size(),
                                                       [&](const host::detail::CpuTimes &t) { seen.push_back(t); });
    EXPECT_TRUE(complete);
    ASSERT_EQ(seen.size(), 2u);  // the aggregate line and the cpu12 after intr are skipped
    EXPECT_EQ(seen[0].cpu, 0u);
    EXPECT_EQ(seen[0].busy, 1u + 2 + 3 + 6 + 7 + 8);
    EXPECT_EQ(seen[0].idle, 4u);
    EXPECT_EQ(seen[0].iowait, 5u);
    EXPECT_EQ(seen[1].cpu, 1u);  // an older kernel's short line
    EXPECT_EQ(seen[1].busy, 3u);
}

// Only a text that reaches past the processor lines lists every processor.
// A count, or the busy sum, beyond 64 bits makes the line unusable; its
// processor is still named.
TEST(ProcStatTest, CountsBeyondSixtyFourBitsMakeTheLineUnusable) {
    const std::pair<const char *, bool> cases[] = {
        {"cpu7 18446744073709551615 0 0 1 0 0 0 0 0 0", true},
        {"cpu7 18446744073709551616 0 0 1 0 0 0 0 0 0", false},
        {"cpu7 0 0 0 99999999999999999999999 0 0 0 0 0 0", false},
        {"cpu7 18446744073709551615 1 0 1 0 0 0 0 0 0", false},  // user + nice
        {"cpu7 0 0 0 1 0 0 0 18446744073709551615 0 0", true},
    };
    for (const auto &[line, usable] : cases) {
        host::detail::CpuTimes t{};
        ASSERT_TRUE(host::detail::ParseCpuLine(line, line + std::strlen(line), t)) << line;
        EXPECT_EQ(t.cpu, 7u);
        EXPECT_EQ(t.usable, usable) << line;
    }
    host::detail::CpuTimes t{};
    const char *tooLarge = "cpu18446744073709551616 1 1 1 1";
    EXPECT_FALSE(host::detail::ParseCpuLine(tooLarge, tooLarge + std::strlen(tooLarge), t));
}

// Every length of count, at every place in the line, reads its value.
TEST(ProcStatTest, CountsOfEveryLengthReadTheirValue) {
    uint64_t value = 0;
    for (int digits = 1; digits <= 20; ++digits) {
        value = value * 10 + static_cast<uint64_t>(digits % 10);
        const std::string v = std::to_string(value);
        const std::string cpu = digits <= 9 ? v : "7";
        const std::string line = "cpu" + cpu + " " + v + " 0 0 " + v + " " + v + "  0 0 0 0 0";
        host::detail::CpuTimes t{};
        ASSERT_TRUE(host::detail::ParseCpuLine(line.data(), line.data() + line.size(), t)) << line;
        EXPECT_EQ(t.usable, true) << line;
        EXPECT_EQ(t.busy, value) << line;
        EXPECT_EQ(t.idle, value) << line;
        EXPECT_EQ(t.iowait, value) << line;
        EXPECT_EQ(t.cpu, digits <= 9 ? value : 7) << line;
    }
}

TEST(ProcStatTest, TellsWhetherTheProcessorLinesEnded) {
    const std::pair<const char *, bool> cases[] = {
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\nintr 5\n", true},
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\n", true},
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\ncpu1 1 1", false},
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\nin", true},
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\ncp\n", true},
        {"cpu  1 1 1 1\ncpu0 1 1 1 1\ncp", false},
        {"", false},
    };
    for (const auto &[text, complete] : cases) {
        EXPECT_EQ(host::detail::ForEachCpuLine(text, std::strlen(text), [](const host::detail::CpuTimes &) {}),
                  complete)
            << '"' << text << '"';
    }
}

}  // namespace
