// Processor status dialog up to 16 processors, driven as a person would:
// the list lines, the keyboard ready at once, flips by Enter and
// double-click, OK applying exactly the flipped entries through the
// kernel's processor status (a fake sysfs) while the others follow outside
// changes, the error box and roll-back per refused processor, and Cancel
// keeping what succeeded.
#include "host/window/resource.h"
#include "procstatus_fixture.h"

namespace {

using host::test::DoubleClickListItem;
using host::test::ListItems;
using host::test::PressKey;

class FewProcessorsTest : public ProcStatusTest {
protected:
    static std::vector<ULONG> Status() {
        std::vector<ULONG> s;
        for (ULONG i = 0; i < cpuCount; i++) {
            s.push_back(cpuStatus[i].load());
        }
        return s;
    }
};

TEST_F(FewProcessorsTest, ListsEveryProcessorInFortyColumnsWithTheFirstHighlightedInTheFocusedList) {
    std::vector<ULONG> status(16, 1);
    status[1] = 0;
    status[15] = 0;
    SetProcessors(status);
    const ULONG result = RunStatus([](HWND d, HWND list) {
        const std::vector<std::string> items = ListItems(list);
        ASSERT_EQ(items.size(), 16u);
        EXPECT_EQ(items[0], Line(1, ONLINE));
        EXPECT_EQ(items[1], Line(2, OFFLINE));
        EXPECT_EQ(items[9], "CPU 10" + std::string(14, ' ') + ONLINE);
        EXPECT_EQ(items[15], "CPU 16" + std::string(14, ' ') + OFFLINE);
        for (const std::string &item : items) {
            EXPECT_EQ(item.size(), 40u) << item;
        }
        EXPECT_EQ(host::test::ListSelection(list), 0);
        EXPECT_EQ(host::test::FocusWindow(), list);
        EXPECT_EQ(host::test::ControlText(d, IDC_CPUHEADING), "Processor(s)") << "no count up to 16";
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(Status(), status);
}

// The keyboard works at once: Down moves the highlight, Enter flips it,
// without a Tab or a click first.
TEST_F(FewProcessorsTest, DownAndEnterWorkAtOnce) {
    SetProcessors({1, 1, 1});
    const ULONG result = RunStatus([](HWND d, HWND list) {
        PressKey(d, Qt::Key_Down);
        PressKey(d, Qt::Key_Return);
        EXPECT_EQ(ListItems(list), (std::vector<std::string>{Line(1, ONLINE), Line(2, OFFLINE), Line(3, ONLINE)}));
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 0, 1}));
    EXPECT_EQ(ReadFile(OnlineFile(2)), "0\n");
}

TEST_F(FewProcessorsTest, OneProcessorHasOneLine) {
    SetProcessors({1});
    RunStatus([](HWND d, HWND list) {
        EXPECT_EQ(ListItems(list), std::vector<std::string>{Line(1, ONLINE)});
        PressKey(d, Qt::Key_Escape);
    });
}

TEST_F(FewProcessorsTest, FlippingTwiceRestoresAndOkThenChangesNothing) {
    SetProcessors({1, 1, 0});
    // Any call to the kernel would be refused, and show a box.
    RefuseChanges(1);
    RefuseChanges(2);
    RefuseChanges(3);
    const ULONG result = RunStatus([](HWND d, HWND list) {
        DoubleClickListItem(list, 2);
        EXPECT_EQ(ListItems(list)[2], Line(3, ONLINE));
        EXPECT_EQ(pendingStatus[2], 1u);
        PressKey(d, Qt::Key_Return);  // the double-click left the focus on the list
        EXPECT_TRUE(WinIsWindowVisible(d)) << "Enter in the list never presses OK";
        EXPECT_EQ(ListItems(list)[2], Line(3, OFFLINE));
        EXPECT_EQ(pendingStatus[2], 0u);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_TRUE(boxes.empty()) << "no processor was changed";
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 1, 0}));
}

TEST_F(FewProcessorsTest, EnterWithNothingSelectedDoesNothing) {
    SetProcessors({1, 1});
    RunStatus([](HWND d, HWND list) {
        host::test::ClickListItem(list, 0, Qt::ControlModifier);  // takes the highlight away
        ASSERT_EQ(host::test::ListSelection(list), LIT_NONE);
        EXPECT_EQ(host::test::FocusWindow(), list);
        PressKey(d, Qt::Key_Return);
        EXPECT_EQ(ListItems(list), (std::vector<std::string>{Line(1, ONLINE), Line(2, ONLINE)}));
        EXPECT_TRUE(WinIsWindowVisible(d));
        PressKey(d, Qt::Key_Escape);
    });
}

// OK writes exactly the processors whose entry the user flipped. One that
// something else changed while the dialog was open shows as it is now and
// is never put back: here processor 6 comes online and processor 2 goes
// offline outside; the user flips only processor 3.
TEST_F(FewProcessorsTest, OkWritesOnlyTheFlippedEntriesAndTheOthersFollowOutsideChanges) {
    SetProcessors({1, 1, 1, 1, 1, 0});
    const ULONG result = RunStatus([&](HWND d, HWND list) {
        DoubleClickListItem(list, 2);
        // What the sample tick does when the set of online processors moves.
        std::ofstream(OnlineFile(6)) << "1\n";
        std::ofstream(OnlineFile(2)) << "0\n";
        cpuStatus[5].store(1);
        cpuStatus[1].store(0);
        ShowProcessorChanges();
        EXPECT_EQ(ListItems(list)[5], Line(6, ONLINE));
        EXPECT_EQ(ListItems(list)[1], Line(2, OFFLINE));
        EXPECT_EQ(ListItems(list)[2], Line(3, OFFLINE)) << "the user's flip stays";
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(ReadFile(OnlineFile(6)), "1\n");
    EXPECT_EQ(ReadFile(OnlineFile(2)), "0\n");
    EXPECT_EQ(ReadFile(OnlineFile(3)), "0\n");
}

// A flip the processor already took from outside needs no write (here the
// write would be refused); an entry whose change OK applied is no longer
// the user's and follows outside changes again.
TEST_F(FewProcessorsTest, AFlipAlreadyMadeOutsideIsNotWrittenAndAnAppliedEntryFollowsAgain) {
    SetProcessors({1, 1, 1, 1});
    RefuseChanges(3);
    RefuseChanges(4);
    const ULONG result = RunStatus([&](HWND d, HWND list) {
        for (LONG i : {1, 2, 3}) {
            DoubleClickListItem(list, i);
        }
        cpuStatus[2].store(0);  // processor 3 went offline outside
        ShowProcessorChanges();
        host::test::Click(WinWindowFromID(d, DID_OK));
        ASSERT_EQ(boxes.size(), 1u) << "only processor 4 was refused";
        EXPECT_EQ(boxes[0].text, "The Status of CPU 4 can not be changed successfully.");
        EXPECT_TRUE(WinIsWindowVisible(d));
        cpuStatus[1].store(1);  // processor 2, applied, comes back online outside
        ShowProcessorChanges();
        EXPECT_EQ(ListItems(list),
                  (std::vector<std::string>{Line(1, ONLINE), Line(2, ONLINE), Line(3, OFFLINE), Line(4, ONLINE)}));
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK) << "nothing was left to change";
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 1, 0, 1}));
    EXPECT_EQ(ReadFile(OnlineFile(2)), "0\n") << "written once, by the first OK";
}

TEST_F(FewProcessorsTest, RefusedProcessorsGetABoxEachInOrderAndRollBackWhileSuccessesStay) {
    SetProcessors({1, 1, 1, 1});
    RefuseChanges(3);
    RefuseChanges(4);
    const ULONG result = RunStatus([&](HWND d, HWND list) {
        for (LONG i : {3, 1, 2}) {
            DoubleClickListItem(list, i);
        }
        host::test::Click(WinWindowFromID(d, DID_OK));
        EXPECT_TRUE(WinIsWindowVisible(d)) << "after failures the dialog stays open";
        EXPECT_EQ(ListItems(list),
                  (std::vector<std::string>{Line(1, ONLINE), Line(2, OFFLINE), Line(3, ONLINE), Line(4, ONLINE)}));
        EXPECT_EQ(Status(), (std::vector<ULONG>{1, 0, 1, 1}));
        EXPECT_EQ(pendingStatus[2], 1u);
        EXPECT_EQ(pendingStatus[3], 1u);
        // Cancel after a partial OK keeps what succeeded.
        host::test::Click(WinWindowFromID(d, DID_CANCEL));
    });
    EXPECT_EQ(result, DID_CANCEL);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The Status of CPU 3 can not be changed successfully.");
    EXPECT_EQ(boxes[1].text, "The Status of CPU 4 can not be changed successfully.");
    for (const Box &box : boxes) {
        EXPECT_EQ(box.caption, "Error!");
        EXPECT_EQ(box.owner, frame_);
        EXPECT_EQ(box.style, MB_OK | MB_ERROR);
    }
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 0, 1, 1}));
    EXPECT_EQ(ReadFile(OnlineFile(2)), "0\n") << "the kernel was told";
}

TEST_F(FewProcessorsTest, OkAppliesEveryChangeAndCloses) {
    SetProcessors({1, 0, 1});
    const ULONG result = RunStatus([](HWND d, HWND list) {
        DoubleClickListItem(list, 1);
        DoubleClickListItem(list, 2);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Status(), (std::vector<ULONG>{1, 1, 0}));
    EXPECT_EQ(ReadFile(OnlineFile(2)), "1\n");
    EXPECT_EQ(ReadFile(OnlineFile(3)), "0\n");
}

}  // namespace
