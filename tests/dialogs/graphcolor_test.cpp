// Graph colour dialog: the 16 named colours, OK storing only the RGB value
// of the chosen processor's entry, OK without a selection as a Cancel, and
// the list's Enter and double-click doing nothing of their own.
#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "render/display_state.h"
#include "resources/identifiers.h"

namespace {

// Runs the graph colour dialog for a given menu command and compares the colour table with the
// values DialogsTest::SetUp put there.
class GraphColorTest : public DialogsTest {
protected:
    ULONG RunColor(USHORT command, const std::function<void(HWND, HWND)> &drive) {
        // The dialog receives a pointer to the command, so it is kept in the fixture, where it
        // outlives the dialog.
        command_ = command;
        return Run(GraphColorDlgProc, IDD_GRAPHCOLOR, client_, &command_,
                   [&](HWND d) { drive(d, WinWindowFromID(d, IDC_COLORLIST)); });
    }
    // Covers entry 0 as well as the 16 processor entries. A test that changes an entry on purpose
    // has to put it back before calling this.
    static void ExpectColorsUnchanged() {
        for (ULONG e = 0; e < 17; e++) {
            EXPECT_EQ(colorTable[e].index, static_cast<LONG>(e));
            EXPECT_EQ(colorTable[e].rgb, static_cast<LONG>(0xA00000 + e)) << "entry " << e;
        }
    }
    USHORT command_ = 0;
};

TEST_F(GraphColorTest, OffersTheSixteenColoursWithNoneSelected) {
    RunColor(IDM_CPUCOLOR + 1, [](HWND d, HWND list) {
        EXPECT_EQ(host::test::ListItems(list),
                  (std::vector<std::string>{"Pale Gray", "Brown", "Blue", "Red", "Green", "Pink", "Cyan", "Black",
                                            "Dark Gray", "Yellow", "Dark Blue", "Dark Red", "Dark Green", "Dark Pink",
                                            "Dark Cyan", "White"}));
        EXPECT_EQ(host::test::ListSelection(list), LIT_NONE);
        // The focus starts on the dialog window itself, not on the list.
        EXPECT_EQ(host::test::FocusWindow(), d);
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

TEST_F(GraphColorTest, OkWithoutASelectionIsACancel) {
    // The command names a valid entry, so the Cancel result can come only from the missing
    // selection.
    EXPECT_EQ(RunColor(IDM_CPUCOLOR + 2, [](HWND d, HWND) { host::test::Click(WinWindowFromID(d, DID_OK)); }),
              DID_CANCEL);
    ExpectColorsUnchanged();
}

TEST_F(GraphColorTest, BlackForCpu2SetsOnlyTheRgbOfEntry2) {
    const ULONG result = RunColor(IDM_CPUCOLOR + 2, [](HWND d, HWND list) {
        // Item 7, counted from 0, is Black; SetUp gave that colour the value 0x080808, which entry
        // 2 must hold afterwards.
        host::test::ClickListItem(list, 7);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(colorDlgEntry, 2u);
    EXPECT_EQ(colorTable[2].rgb, static_cast<LONG>(namedColorRgb[7]));
    EXPECT_EQ(colorTable[2].index, 2);
    // Puts back the value from SetUp, so the check that follows proves that the other 16 entries
    // were left alone.
    colorTable[2].rgb = 0xA00002;
    ExpectColorsUnchanged();
}

TEST_F(GraphColorTest, EnterAndDoubleClickInTheListDoNotCloseAndCancelChangesNothing) {
    // 16 is the last processor entry, the upper end of the valid commands.
    const ULONG result = RunColor(IDM_CPUCOLOR + 16, [](HWND d, HWND list) {
        host::test::DoubleClickListItem(list, 3);
        EXPECT_TRUE(WinIsWindowVisible(d));
        host::test::PressKey(d, Qt::Key_Return);
        EXPECT_TRUE(WinIsWindowVisible(d));
        EXPECT_EQ(host::test::ListSelection(list), 3);
        // A colour is still selected at this point, so the unchanged table shows that Cancel
        // ignores the selection.
        host::test::Click(WinWindowFromID(d, DID_CANCEL));
    });
    EXPECT_EQ(result, DID_CANCEL);
    ExpectColorsUnchanged();
}

// The command id indexes the colour table: one outside the processor
// entries must not write outside it.
TEST_F(GraphColorTest, ACommandOutsideTheProcessorEntriesStoresNothing) {
    // The first two sit right beside the valid range of 1 to 16: entry 0 is in the table but
    // belongs to no processor, and 17 is one past its end. The third lies outside the range
    // altogether.
    for (USHORT command : {USHORT{IDM_CPUCOLOR}, USHORT{IDM_CPUCOLOR + 17}, USHORT{1300}}) {
        const ULONG result = RunColor(command, [](HWND d, HWND list) {
            // With a colour selected, the Cancel result below can only be due to the command.
            host::test::ClickListItem(list, 0);
            host::test::Click(WinWindowFromID(d, DID_OK));
        });
        EXPECT_EQ(result, DID_CANCEL) << command;
        ExpectColorsUnchanged();
    }
}

}  // namespace
