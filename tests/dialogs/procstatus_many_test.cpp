// The processor status dialog above 16 processors: every shown processor
// listed, the count in the heading, the list grown with the screen,
// several entries selected with Shift and Ctrl (mouse and keys) and
// flipped by one Enter, one box naming every refused processor as ranges,
// and processors that come or go while the dialog is open.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/kernel/testing.h"
#include "host/window/resource.h"
#include "tests/kernel/unprivileged_files.h"
#include "procstatus_fixture.h"

namespace {

using host::test::ClickListItem;
using host::test::ListItems;
using host::test::PressKey;

std::vector<LONG> Selected(HWND list) {
    std::vector<LONG> selected;
    LONG index = LIT_FIRST;
    while ((index = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(index), nullptr))) != LIT_NONE) {
        selected.push_back(index);
    }
    return selected;
}

SWP PosOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

class ManyProcessorsTest : public ProcStatusTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        host::test::OverrideSysValue(SV_CYSCREEN, 1000);
    }
    void TearDown() override {
        host::test::ClearSysValueOverrides();
        DialogsTest::TearDown();
    }
    // Skips the test when the program is built for fewer processors.
    static bool Fits(ULONG count) { return count <= MAX_CPUS; }

    // The dialog and its OK button with one processor, as the template
    // places them.
    std::pair<SWP, SWP> TemplatePlaces() {
        SetProcessors({1});
        std::pair<SWP, SWP> places;
        RunStatus([&](HWND d, HWND) {
            places = {PosOf(d), PosOf(WinWindowFromID(d, DID_OK))};
            PressKey(d, Qt::Key_Escape);
        });
        return places;
    }
};

struct GrowCase {
    ULONG count;
    LONG screenHeight;
};

class ListGrowthTest : public ManyProcessorsTest, public testing::WithParamInterface<GrowCase> {};

// Up to 16 the dialog keeps its template's size; above, the list grows to
// show every entry, the dialog staying within 7/8 of the screen's height,
// the buttons at the bottom and the texts above the list.
TEST_P(ListGrowthTest, TheListGrowsWithTheScreen) {
    const GrowCase c = GetParam();
    if (!Fits(c.count)) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    host::test::OverrideSysValue(SV_CYSCREEN, c.screenHeight);
    const std::pair<SWP, SWP> places = TemplatePlaces();
    const SWP plain = places.first, plainOk = places.second;
    SetProcessors(std::vector<ULONG>(c.count, 1));
    RunStatus([&](HWND d, HWND list) {
        const std::vector<std::string> items = ListItems(list);
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.back(), Line(c.count, ONLINE));
        const SWP dialog = PosOf(d), listPos = PosOf(list);
        const LONG row = LONGFROMMR(WinSendMsg(list, LM_QUERYROWSHEIGHT, MPFROMLONG(1), nullptr)) -
                         LONGFROMMR(WinSendMsg(list, LM_QUERYROWSHEIGHT, MPFROMLONG(0), nullptr));
        const LONG allRows = LONGFROMMR(WinSendMsg(list, LM_QUERYROWSHEIGHT, MPFROMLONG(c.count), nullptr));
        const LONG most = c.screenHeight * 7 / 8;
        if (c.count <= 16) {
            EXPECT_EQ(dialog.cx, plain.cx);
            EXPECT_EQ(dialog.cy, plain.cy);
            EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), "Processor(s)");
        } else {
            EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), std::to_string(c.count) + " Processors");
            EXPECT_EQ(dialog.cx, plain.cx);
            EXPECT_LE(dialog.cy, most);
            // Every entry shows, or the dialog took all the height it may.
            EXPECT_TRUE(listPos.cy >= allRows - row || dialog.cy > most - row)
                << "list " << listPos.cy << " of " << allRows << ", dialog " << dialog.cy << " of " << most;
            EXPECT_GT(dialog.cy, plain.cy);
        }
        EXPECT_EQ(PosOf(WinWindowFromID(d, DID_OK)).y, plainOk.y) << "the buttons stay at the bottom";
        const SWP heading = PosOf(WinWindowFromID(d, IDC_CPUHEADING));
        EXPECT_GE(heading.y, listPos.y + listPos.cy) << "the headings stay above the list";
        EXPECT_LE(heading.y + heading.cy, dialog.cy);
        PressKey(d, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Counts, ListGrowthTest,
                         testing::Values(GrowCase{16, 2000}, GrowCase{17, 2000}, GrowCase{33, 1200}, GrowCase{256, 800},
                                         GrowCase{8192, 1080}),
                         [](const testing::TestParamInfo<GrowCase> &param) {
                             return std::to_string(param.param.count) + "_on_" +
                                    std::to_string(param.param.screenHeight);
                         });

// Shift and Ctrl with the mouse and the keys select several entries; one
// Enter flips them all, and OK writes exactly those.
TEST_F(ManyProcessorsTest, ShiftAndCtrlSelectSeveralEntriesAndOneEnterFlipsThemAll) {
    if (!Fits(32)) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    SetProcessors(std::vector<ULONG>(32, 1));
    const ULONG result = RunStatus([](HWND d, HWND list) {
        EXPECT_EQ(Selected(list), std::vector<LONG>{0}) << "the first entry is highlighted";
        EXPECT_EQ(host::test::FocusWindow(), list);
        ClickListItem(list, 2);
        ClickListItem(list, 5, Qt::ShiftModifier);
        ClickListItem(list, 9, Qt::ControlModifier);
        EXPECT_EQ(Selected(list), (std::vector<LONG>{2, 3, 4, 5, 9}));
        PressKey(d, Qt::Key_Return);
        // The keys: Shift+Down extends, Ctrl+Down moves without selecting,
        // Ctrl+Space adds the entry.
        PressKey(d, Qt::Key_Down);  // entry 10 alone
        PressKey(d, Qt::Key_Down, Qt::ShiftModifier);
        PressKey(d, Qt::Key_Down, Qt::ControlModifier);
        PressKey(d, Qt::Key_Down, Qt::ControlModifier);
        PressKey(d, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(Selected(list), (std::vector<LONG>{10, 11, 13}));
        PressKey(d, Qt::Key_Return);
        const std::vector<std::string> items = ListItems(list);
        for (LONG k = 0; k < 32; k++) {
            const bool flipped = (k >= 2 && k <= 5) || (k >= 9 && k <= 11) || k == 13;
            EXPECT_EQ(items[k], Line(k + 1, flipped ? OFFLINE : ONLINE));
        }
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_TRUE(boxes.empty());
    for (ULONG n = 1; n <= 32; n++) {
        const bool flipped = (n >= 3 && n <= 6) || (n >= 10 && n <= 12) || n == 14;
        EXPECT_EQ(cpuStatus[n - 1].load(), flipped ? 0u : 1u) << "CPU " << n;
        EXPECT_EQ(ReadFile(OnlineFile(n)), flipped ? "0\n" : "1\n") << "CPU " << n;
    }
}

// Up to 16 processors the list selects one entry, whatever the keys held.
TEST_F(ManyProcessorsTest, UpToSixteenShiftClickSelectsOneEntry) {
    SetProcessors(std::vector<ULONG>(16, 1));
    RunStatus([](HWND d, HWND list) {
        ClickListItem(list, 2);
        ClickListItem(list, 5, Qt::ShiftModifier);
        EXPECT_EQ(Selected(list), std::vector<LONG>{5});
        PressKey(d, Qt::Key_Escape);
    });
}

// Refused changes above 16 processors: one box names them all, as ranges of
// consecutive numbers (an absent processor breaks a range); their entries
// go back, every other change stays applied, and the dialog stays open.
TEST_F(ManyProcessorsTest, RefusedChangesGiveOneBoxNamingThemAsRanges) {
    if (!Fits(300)) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    std::vector<ULONG> status(300, 1);
    status[9] = CPU_ABSENT;  // processor 10
    SetProcessors(status);
    const std::vector<ULONG> refused = {2, 3, 9, 11, 20, 21, 22, 256};
    for (ULONG n : refused) {
        RefuseChanges(n);
    }
    const ULONG result = RunStatus([&](HWND d, HWND list) {
        PressKey(d, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Selected(list).size(), 299u);
        PressKey(d, Qt::Key_Return);
        host::test::Click(WinWindowFromID(d, DID_OK));
        EXPECT_TRUE(WinIsWindowVisible(d));
        const std::vector<std::string> items = ListItems(list);
        ASSERT_EQ(items.size(), 299u);
        for (ULONG k = 0; k < items.size(); k++) {
            const ULONG n = k < 9 ? k + 1 : k + 2;
            const bool kept = std::find(refused.begin(), refused.end(), n) != refused.end();
            EXPECT_EQ(items[k], Line(n, kept ? ONLINE : OFFLINE));
        }
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, DID_CANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The Status of CPU 2\u20133, 9, 11, 20\u201322, 256 can not be changed successfully.");
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].owner, frame_);
    EXPECT_EQ(boxes[0].style, MB_OK | MB_ERROR);
    EXPECT_EQ(cpuStatus[0].load(), 0u);
    EXPECT_EQ(cpuStatus[1].load(), 1u);
    EXPECT_EQ(cpuStatus[299].load(), 0u);
    EXPECT_EQ(ReadFile(OnlineFile(300)), "0\n");
}

// Forty processors flipped at once, each needing the administrator's
// authentication, which is dismissed at the first prompt: pkexec is asked
// once, not forty times, and one box names them all.
TEST_F(ManyProcessorsTest, ADismissedAuthenticationIsAskedOnceForAllChanges) {
    if (!Fits(40)) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    SetProcessors(std::vector<ULONG>(40, 1));
    for (ULONG n = 1; n <= 40; n++) {
        chmod(OnlineFile(n).c_str(), 0444);  // only root may write
    }
    // The fake sysfs folder (<d>/devices/system/cpu/cpu0/online) holds the
    // stand-ins too; it is 0700: open it for nobody.
    const std::string d =
        std::filesystem::path(OnlineFile(1)).parent_path().parent_path().parent_path().parent_path().parent_path();
    chmod(d.c_str(), 0755);
    std::ofstream(d + "/helper") << "#!/bin/sh\nexit 99\n";
    std::ofstream(d + "/pkexec") << "#!/bin/sh\necho \"$@\" >> " + d + "/calls\nexit 126\n";
    chmod((d + "/helper").c_str(), 0755);
    chmod((d + "/pkexec").c_str(), 0755);
    host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/helper");
    {
        UnprivilegedFiles normalUser;
        RunStatus([&](HWND dlg, HWND list) {
            PressKey(dlg, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Selected(list).size(), 40u);
            PressKey(dlg, Qt::Key_Return);
            host::test::Click(WinWindowFromID(dlg, DID_OK));
            PressKey(dlg, Qt::Key_Escape);
        });
    }
    host::test::SetStatusHelperLaunch("", "");
    const std::string asked = ReadFile(d + "/calls");
    EXPECT_EQ(asked, d + "/helper 0 0\n") << "pkexec is started once";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The Status of CPU 1\u201340 can not be changed successfully.");
    for (ULONG n = 1; n <= 40; n++) {
        EXPECT_EQ(ReadFile(OnlineFile(n)), "1\n") << n;
    }
}

// While the dialog is open processors 7 and 10 leave and processor 21
// appears, then 7 comes back and 18 to 21 leave: the list shows the
// processors there are now, the user's flip of processor 5 stays, the one
// of processor 7 went with it, and OK writes only processor 5.
TEST_F(ManyProcessorsTest, ProcessorsThatComeOrGoWhileOpenAreListedAndFlipsKept) {
    if (!Fits(21)) {
        GTEST_SKIP() << "built for " << MAX_CPUS << " processors";
    }
    std::vector<ULONG> status(21, 1);
    status[20] = CPU_ABSENT;
    SetProcessors(status);
    const ULONG result = RunStatus([&](HWND d, HWND list) {
        ClickListItem(list, 4);
        ClickListItem(list, 6, Qt::ControlModifier);
        PressKey(d, Qt::Key_Return);
        EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), "20 Processors");
        status[6] = status[9] = CPU_ABSENT;
        status[20] = CPU_ONLINE;
        ShowStatuses(status);
        ShowProcessorChanges();
        std::vector<std::string> items = ListItems(list);
        ASSERT_EQ(items.size(), 19u);
        EXPECT_EQ(items[4], Line(5, OFFLINE));
        EXPECT_EQ(items[6], Line(8, ONLINE));
        EXPECT_EQ(items[8], Line(11, ONLINE));
        EXPECT_EQ(items[18], Line(21, ONLINE));
        EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), "19 Processors");
        // Down to 16: the heading of a few processors, one entry at a time.
        status[6] = CPU_ONLINE;
        for (ULONG n = 18; n <= 21; n++) {
            status[n - 1] = CPU_ABSENT;
        }
        ShowStatuses(status);
        ShowProcessorChanges();
        items = ListItems(list);
        ASSERT_EQ(items.size(), 16u);
        EXPECT_EQ(items[4], Line(5, OFFLINE));
        EXPECT_EQ(items[6], Line(7, ONLINE)) << "a processor that comes back is not flipped";
        EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), "Processor(s)");
        ClickListItem(list, 2);
        ClickListItem(list, 3, Qt::ControlModifier);
        EXPECT_EQ(Selected(list), std::vector<LONG>{3});
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(cpuStatus[4].load(), 0u);
    EXPECT_EQ(ReadFile(OnlineFile(5)), "0\n");
    EXPECT_EQ(ReadFile(OnlineFile(7)), "1\n");
    EXPECT_EQ(ReadFile(OnlineFile(21)), "2\n") << "the processor that came and went was not written";
}

}  // namespace
