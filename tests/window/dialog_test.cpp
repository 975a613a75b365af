// The dialog manager: modal runs, the keys of a dialog, the initial focus,
// tab order and groups, list boxes, entry fields, the conversions of dialog
// items, the layout of a template, and the shared sequence matcher.
#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <functional>

#include "fixture.h"
#include "host/graphics/graphics.h"

namespace {

using namespace wintest;
using host::test::Delivery;
using host::test::ExpectedMessage;

// What the test procedure saw and what it answers.
struct ProcState {
    // With FALSE the dialog manager puts the focus on the first tab stop itself. TRUE tells it
    // that the procedure has dealt with the focus, so it leaves the focus alone.
    BOOL initAnswer = FALSE;
    HWND initMp1 = 0;
    PVOID createParam = nullptr;
    // Runs inside WM_INITDLG, before the answer is returned, so a test can fill controls ahead of
    // its driver. An empty function is skipped.
    std::function<void(HWND)> onInit;
};
// The dialog procedure is a plain function pointer and can capture nothing, so tests talk to it
// through this global. SetUp resets it, because it outlives each fixture object.
ProcState state;

// Answers WM_INITDLG as told and leaves the rest to the default dialog
// procedure, which dismisses on any command with the command's id.
MRESULT TestDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        state.initMp1 = HWNDFROMMP(mp1);
        state.createParam = mp2;
        if (state.onInit) {
            state.onInit(hwnd);
        }
        // The default procedure is not called for WM_INITDLG, so this answer alone decides what
        // happens to the initial focus.
        return MRFROMLONG(state.initAnswer);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Packs two 16-bit halves into one parameter, with lo in the low word. For WM_CONTROL that is the
// control id and then the notification code, for LM_QUERYITEMTEXT the item index and then the
// buffer size.
MPARAM Mp(ULONG lo, ULONG hi = 0) { return MPFROM2SHORT(static_cast<USHORT>(lo), static_cast<USHORT>(hi)); }

class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Without this, an onInit left by an earlier test would run again here and reach into
        // locals that no longer exist.
        state = ProcState{};
        w_ = CreateShownWindow();
    }
    // Runs one dialog from start to end and returns the value it was dismissed with. WinDlgBox
    // blocks until then, so the driver has to be registered first, and it must see to it that the
    // dialog closes. Because of the blocking, drivers may capture a test's locals by reference.
    ULONG Run(ULONG id, const std::function<void(HWND)> &drive, PVOID param = nullptr) {
        host::test::SetDialogDriver(drive);
        return WinDlgBox(HWND_DESKTOP, w_.client, TestDlgProc, NULLHANDLE, id, param);
    }
    StdWindow w_;
};

TEST_F(DialogTest, RunsModallyDisablingItsOwnerWhilePostedMessagesKeepFlowing) {
    int param = 0;
    HWND dialog = 0;
    // Both flags start at the opposite of what is expected below, so the test also fails if the
    // driver never runs.
    bool ownerEnabledMeanwhile = true, tickSeen = false;
    const ULONG result = Run(
        IDD_FORM,
        [&](HWND dlg) {
            dialog = dlg;
            // The owner passed to WinDlgBox is the client window, but the check is on the frame
            // around it: the whole standard window must stop taking input.
            ownerEnabledMeanwhile = host::test::WidgetOf(w_.frame)->isEnabled();
            EXPECT_TRUE(WinIsWindowVisible(dlg));
            EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), w_.client);
            // A sampler tick posted to the client is drawn while the dialog is up.
            host::test::StartRecording();
            // The message is posted, not sent, so it arrives only when the event loop turns. The
            // next line turns it until the queue is empty, with 1000 as the bound on the wait.
            WinPostMsg(w_.client, WM_TIMER, MPFROMSHORT(1000), nullptr);
            host::test::ProcessEventsUntil(host::test::QueueIsIdle, 1000);
            tickSeen = !Only(host::test::StopRecording(), {WM_TIMER}).empty();
            // 77 belongs to no button, so finding it in the result shows that the dismissal value
            // itself comes back from WinDlgBox.
            WinDismissDlg(dlg, 77);
        },
        &param);
    EXPECT_EQ(result, 77u);
    EXPECT_EQ(state.createParam, &param);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(tickSeen);
    // The owner must be usable again once the modal run is over.
    EXPECT_TRUE(host::test::WidgetOf(w_.frame)->isEnabled());
    EXPECT_FALSE(WinIsWindow(Hab(), dialog)) << "the dialog is destroyed when it returns";
}

// One row of the key table. The expected messages come from a function because they contain window
// handles, which exist only once the dialog has been created.
struct KeyCase {
    const char *name;
    ULONG dialog;
    std::function<void(HWND)> act;  // then Esc, unless the action closed the dialog
    // What WinDlgBox returns. A row whose action leaves the dialog open ends through Esc and so
    // has DID_CANCEL here.
    ULONG result;
    std::function<std::vector<ExpectedMessage>(HWND)> expected;
};

TEST_F(DialogTest, KeysAndClicksReachTheProcedureAsCommandsNotificationsAndHelp) {
    using host::test::PressKey;
    auto list = [](HWND d) { return WinWindowFromID(d, IDC_LIST); };
    auto field = [](HWND d) { return WinWindowFromID(d, IDC_FIELD); };
    // The second parameter of WM_COMMAND carries the source in its low word and the mouse flag in
    // its high word. Esc gives CMDSRC_OTHER without mouse, a click on the button gives
    // CMDSRC_PUSHBUTTON with mouse.
    auto cancelCmd = [](HWND d, ULONG source, BOOL mouse) {
        return ExpectedMessage{d, WM_COMMAND, Delivery::Posted, MPFROMSHORT(DID_CANCEL), Mp(source, mouse)};
    };
    const KeyCase cases[] = {
        {"Esc cancels", IDD_FORM, [](HWND d) { PressKey(d, Qt::Key_Escape); }, DID_CANCEL,
         [&](HWND d) { return std::vector<ExpectedMessage>{cancelCmd(d, CMDSRC_OTHER, FALSE)}; }},
        {"Enter in the field presses the default button", IDD_FORM, [](HWND d) { PressKey(d, Qt::Key_Return); }, DID_OK,
         [](HWND d) {
             return std::vector<ExpectedMessage>{
                 {d, WM_COMMAND, Delivery::Posted, MPFROMSHORT(DID_OK), Mp(CMDSRC_PUSHBUTTON, FALSE)}};
         }},
        {"Enter in a list with a default button presses the button", IDD_FORM,
         [&](HWND d) {
             // The dialog opens with the focus in the entry field, so the list has to be given the
             // focus before Enter can be tried on it.
             WinSetFocus(HWND_DESKTOP, list(d));
             // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return. The rows
             // use both, so that neither is forgotten in the key handling.
             PressKey(d, Qt::Key_Enter, Qt::KeypadModifier);
         },
         DID_OK,
         [](HWND d) {
             return std::vector<ExpectedMessage>{
                 {d, WM_COMMAND, Delivery::Posted, MPFROMSHORT(DID_OK), Mp(CMDSRC_PUSHBUTTON, FALSE)}};
         }},
        {"Enter in a list without a default button notifies LN_ENTER", IDD_PLAINFORM,
         [&](HWND d) {
             WinSetFocus(HWND_DESKTOP, list(d));
             PressKey(d, Qt::Key_Return);
         },
         DID_CANCEL,
         [&](HWND d) {
             // LN_ENTER does not close the dialog, so the Esc that follows adds its own command to
             // the sequence.
             return std::vector<ExpectedMessage>{
                 {d, WM_CONTROL, Delivery::Sent, Mp(IDC_LIST, LN_ENTER), MPFROMHWND(list(d))},
                 cancelCmd(d, CMDSRC_OTHER, FALSE)};
         }},
        {"a double-click selects and notifies LN_ENTER", IDD_PLAINFORM,
         [&](HWND d) { host::test::DoubleClickListItem(list(d), 1); }, DID_CANCEL,
         [&](HWND d) {
             // Item 1 was not selected before, so the selection is notified first and the
             // double-click after it. The order matters to a program that reads the selection when
             // LN_ENTER arrives.
             return std::vector<ExpectedMessage>{
                 {d, WM_CONTROL, Delivery::Sent, Mp(IDC_LIST, LN_SELECT), MPFROMHWND(list(d))},
                 {d, WM_CONTROL, Delivery::Sent, Mp(IDC_LIST, LN_ENTER), MPFROMHWND(list(d))},
                 cancelCmd(d, CMDSRC_OTHER, FALSE)};
         }},
        {"Enter in the field without a default button does nothing", IDD_PLAINFORM,
         [](HWND d) { PressKey(d, Qt::Key_Return); }, DID_CANCEL,
         [&](HWND d) { return std::vector<ExpectedMessage>{cancelCmd(d, CMDSRC_OTHER, FALSE)}; }},
        {"a click on Cancel", IDD_FORM, [](HWND d) { host::test::Click(WinWindowFromID(d, DID_CANCEL)); }, DID_CANCEL,
         [&](HWND d) { return std::vector<ExpectedMessage>{cancelCmd(d, CMDSRC_PUSHBUTTON, TRUE)}; }},
        {"F1 posts WM_HELP naming the focused control", IDD_FORM, [](HWND d) { PressKey(d, Qt::Key_F1); }, DID_CANCEL,
         [&](HWND d) {
             // No second parameter is given for WM_HELP, and the matcher does not compare a
             // parameter that is left out. Help leaves the dialog open, so the cancel from Esc
             // follows.
             return std::vector<ExpectedMessage>{{d, WM_HELP, Delivery::Posted, MPFROMSHORT(IDC_FIELD)},
                                                 cancelCmd(d, CMDSRC_OTHER, FALSE)};
         }},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each run creates a new dialog with an empty list, so the items are inserted again during
        // every initialization. The double-click row needs at least two of them.
        state.onInit = [&](HWND d) {
            for (const char *item : {"one", "two", "three"}) {
                WinSendMsg(list(d), LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(item));
            }
        };
        std::vector<ExpectedMessage> expected;
        const ULONG result = Run(c.dialog, [&](HWND d) {
            // The handles are looked up while the dialog is alive. The resulting list holds plain
            // values and can still be compared after the dialog has been destroyed.
            expected = c.expected(d);
            EXPECT_EQ(host::test::FocusWindow(), field(d));
            // Recording begins after initialization, so messages caused by filling the list or
            // setting the first focus do not get into the sequence.
            host::test::StartRecording();
            c.act(d);
            // An action that closed the dialog must not be followed by Esc, which would be aimed
            // at a dialog already finished.
            if (WinIsWindowVisible(d)) {
                PressKey(d, Qt::Key_Escape);
            }
        });
        // Recording stops only after the run has returned, so commands that were posted and
        // handled on the way out are included. Painting, focus and other traffic is filtered away,
        // leaving the three kinds the table describes.
        const auto seen = Only(host::test::StopRecording(), {WM_COMMAND, WM_CONTROL, WM_HELP});
        EXPECT_EQ(result, c.result);
        const auto match = host::test::MatchSequence(seen, expected);
        EXPECT_TRUE(match) << match.report;
    }
}

TEST_F(DialogTest, InitialFocusFollowsTheInitDlgAnswerAndTabFollowsTheTemplate) {
    Run(IDD_FORM, [](HWND d) {
        const HWND field = WinWindowFromID(d, IDC_FIELD);
        EXPECT_EQ(state.initMp1, field) << "WM_INITDLG names the first tab stop";
        EXPECT_EQ(host::test::FocusWindow(), field);
        // The order is that of the template, starting from the field. The last entry is the field
        // again: Tab on Cancel wraps round to the first tab stop.
        for (ULONG id : {ULONG{IDC_LIST}, ULONG{DID_OK}, ULONG{DID_CANCEL}, ULONG{IDC_FIELD}}) {
            host::test::PressKey(d, Qt::Key_Tab);
            EXPECT_EQ(host::test::FocusWindow(), WinWindowFromID(d, id)) << "tab to " << id;
        }
        WinDismissDlg(d, DID_OK);
    });
    // A second run in the same test gets no SetUp, so the state is cleared by hand before the
    // answer is changed.
    state = ProcState{};
    // The procedure claims to have set the focus but has not, so the focus stays on the dialog
    // window itself.
    state.initAnswer = TRUE;
    Run(IDD_FORM, [](HWND d) {
        EXPECT_EQ(host::test::FocusWindow(), d) << "TRUE: the procedure gave the focus to no control";
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, ArrowKeysMoveBetweenThePushButtonsOfOneGroup) {
    Run(IDD_FORM, [](HWND d) {
        const HWND ok = WinWindowFromID(d, DID_OK), cancel = WinWindowFromID(d, DID_CANCEL);
        WinSetFocus(HWND_DESKTOP, ok);
        // Right and Down step forward, Left steps back, and both directions wrap within the group.
        // From OK, Right goes to Cancel, Down wraps to OK, and Left wraps backwards to Cancel.
        // Each step starts where the one before ended.
        const std::pair<int, HWND> steps[] = {{Qt::Key_Right, cancel}, {Qt::Key_Down, ok}, {Qt::Key_Left, cancel}};
        for (auto [key, focus] : steps) {
            host::test::PressKey(d, key);
            EXPECT_EQ(host::test::FocusWindow(), focus);
        }
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, ListBoxKeepsItsItemsExactlyAndAnswersItsMessages) {
    Run(IDD_FORM, [](HWND d) {
        const HWND list = WinWindowFromID(d, IDC_LIST);
        // Two pieces of 20 characters make one row of 40, with runs of blanks inside and one at
        // the end. Trimming or collapsing blanks would ruin such column layouts.
        const std::string columns =
            "CPU 1               "
            "             ONLINE ";
        // An insertion answers with the zero-based index of the new item, so three appended items
        // give 0, 1 and 2.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(columns.c_str()))), 0);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP("abcdef"))), 1);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP("third"))), 2);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
        // Inserting items selects none of them.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), nullptr)), LIT_NONE);

        // 40 characters and the terminating NUL. The query returns the length without the NUL,
        // hence 40 for a size of 41.
        char buffer[41] = "xxxx";
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, Mp(0, 41), buffer)), 40);
        EXPECT_EQ(std::string(buffer), columns);
        // Item 1 is \"abcdef\". With room for 4, three characters and the NUL are stored, and the
        // returned length is that of the shortened text.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, Mp(1, 4), buffer)), 3) << "the maximum counts the NUL";
        EXPECT_STREQ(buffer, "abc");

        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(1), MPFROMP("changed"))), TRUE);
        // Index 3 is one past the last of three items. The call is refused, and the comparison
        // that follows shows that it changed nothing.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(3), MPFROMP("none"))), FALSE);
        EXPECT_EQ(host::test::ListItems(list), (std::vector<std::string>{columns, "changed", "third"}));

        host::test::ClickListItem(list, 2);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), nullptr)), 2);
        // In single selection this replaces the clicked item 2 with item 0.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE))), TRUE);
        EXPECT_EQ(host::test::ListSelection(list), 0);
        EXPECT_EQ(host::test::FocusWindow(), list);
        // The key must continue from the item the program selected, not from the one last clicked:
        // from 0 down to 1.
        host::test::PressKey(d, Qt::Key_Down);
        EXPECT_EQ(host::test::ListSelection(list), 1) << "the arrow keys move the selection";
        WinDismissDlg(d, DID_OK);
    });
}

// With extended selection a program's LM_SELECTITEM adds to the selection;
// back to single selection, one entry at a time again. The height for n rows
// grows by one row per entry; a column of the fixed-pitch face lies one
// advance after the one before, and nowhere for an entry that is not there.
TEST_F(DialogTest, ListBoxSelectsSeveralOnRequestAndMeasuresItsRowsAndColumns) {
    Run(IDD_FORM, [](HWND d) {
        const HWND list = WinWindowFromID(d, IDC_LIST);
        for (const char *text : {"CPU 1", "CPU 2", "CPU 3", "CPU 4"}) {
            WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(text));
        }
        // Collects the selected indexes in ascending order. LIT_FIRST asks for the first one, and
        // each index found is passed back to ask for the next after it, until LIT_NONE ends the
        // loop.
        auto selected = [list] {
            std::vector<LONG> all;
            for (LONG i = LIT_FIRST;
                 (i = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(i), nullptr))) != LIT_NONE;) {
                all.push_back(i);
            }
            return all;
        };
        WinSendMsg(list, LM_SETEXTENDEDSEL, MPFROMLONG(TRUE), nullptr);
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(3), MPFROMLONG(TRUE));
        EXPECT_EQ(selected(), (std::vector<LONG>{1, 3}));
        // A click with Ctrl adds item 0 and keeps 1 and 3, which the program had selected.
        host::test::ClickListItem(list, 0, Qt::ControlModifier);
        EXPECT_EQ(selected(), (std::vector<LONG>{0, 1, 3}));
        // Leaving extended selection drops the whole selection, so single selection starts with
        // nothing selected.
        WinSendMsg(list, LM_SETEXTENDEDSEL, MPFROMLONG(FALSE), nullptr);
        EXPECT_EQ(selected(), std::vector<LONG>{});
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(1), MPFROMLONG(TRUE));
        WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(3), MPFROMLONG(TRUE));
        EXPECT_EQ(selected(), std::vector<LONG>{3});

        // The height needed for n rows includes a part that does not depend on n, which is
        // rows(0). The difference between rows(1) and rows(0) is therefore one bare row.
        auto rows = [list](LONG n) { return LONGFROMMR(WinSendMsg(list, LM_QUERYROWSHEIGHT, MPFROMLONG(n), nullptr)); };
        const LONG row = rows(1) - rows(0);
        EXPECT_GE(row, QFontMetrics(host::test::WidgetOf(list)->font()).height());
        // Forty rows are far more than the four present, so the answer has to be computed from n
        // and not from the contents.
        EXPECT_EQ(rows(40), rows(0) + 40 * row);

        auto column = [list](USHORT index, USHORT c) {
            return LONGFROMMR(WinSendMsg(list, LM_QUERYCOLUMNX, Mp(index, c), nullptr));
        };
        // In a fixed-pitch face all characters advance equally, so one letter is enough to measure
        // a column.
        const LONG advance = QFontMetrics(host::test::WidgetOf(list)->font()).horizontalAdvance(QLatin1Char('C'));
        EXPECT_GT(column(0, 0), 0) << "inside the frame";
        // The left margin is part of both positions and cancels out, leaving exactly four
        // character widths.
        EXPECT_EQ(column(2, 4) - column(2, 0), 4 * advance);
        // The list has entries 0 to 3, so index 4 names none and the answer is -1.
        EXPECT_EQ(column(4, 0), -1);
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, EntryFieldNotifiesEveryChangeAndOverwritesWhenInsertModeIsOff) {
    Run(IDD_FORM, [](HWND d) {
        const HWND field = WinWindowFromID(d, IDC_FIELD);
        // Counts the EN_CHANGE notifications the dialog gets from the field while the action runs.
        // Each comparison yields 0 or 1 and is added up, so other recorded messages count nothing.
        auto changes = [&](const std::function<void()> &act) {
            host::test::StartRecording();
            act();
            size_t n = 0;
            for (const auto &m : host::test::StopRecording()) {
                n += m.msg == WM_CONTROL && m.hwnd == d && SHORT2FROMMP(m.mp1) == EN_CHANGE &&
                     SHORT1FROMMP(m.mp1) == IDC_FIELD;
            }
            return n;
        };
        // Typing notifies once per character, whereas setting or pasting a text notifies once for
        // the whole of it.
        EXPECT_EQ(changes([&] { host::test::TypeText(d, "12"); }), 2u);
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "12");
        EXPECT_EQ(changes([&] { WinSetDlgItemText(d, IDC_FIELD, "150"); }), 1u);
        EXPECT_EQ(changes([&] { WinSetDlgItemText(d, IDC_FIELD, "150"); }), 1u) << "the same text set again";

        EXPECT_EQ(LONGFROMMR(WinSendMsg(field, EM_SETINSERTMODE, MPFROMLONG(FALSE), nullptr)), TRUE);
        // The text is \"150\" here. With the cursor at the start, the typed 2 replaces the 1 and
        // gives \"250\".
        host::test::PressKey(d, Qt::Key_Home);
        host::test::TypeText(d, "2");
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "250");
        host::test::PressKey(d, Qt::Key_End);
        host::test::TypeText(d, "7");
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "2507") << "at the end typing appends";
        host::test::PressKey(d, Qt::Key_Home);
        // Pasting \"99\" at the start of \"2507\" covers as many characters as it brings, the 2
        // and the 5, and leaves \"9907\".
        EXPECT_EQ(changes([&] { host::test::PasteText(d, "99"); }), 1u);
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "9907") << "a paste overwrites as typing does";

        // Back in insert mode the pasted 1 pushes the text along instead of covering the first 9.
        WinSendMsg(field, EM_SETINSERTMODE, MPFROMLONG(TRUE), nullptr);
        host::test::PressKey(d, Qt::Key_Home);
        host::test::PasteText(d, "1");
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "19907");
        // Five characters are present, so of the 40 typed only 27 fit, and they go in after the
        // leading 1.
        host::test::TypeText(d, std::string(40, '5'));
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD).size(), 32u) << "the default text limit";

        // Room for three characters and the NUL: the text now begins with the 1 and the first of
        // the inserted fives, so \"155\" is what fits.
        char text[4];
        EXPECT_EQ(WinQueryDlgItemText(d, IDC_FIELD, sizeof text, text), 3);
        EXPECT_STREQ(text, "155");
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, DialogItemShortsConvertDecimalTextWithinSixteenBits) {
    struct Case {
        const char *text;
        bool isSigned;
        bool ok;
        // The result is handed over in a signed short even for an unsigned conversion, so the
        // upper half of the range appears as negative numbers with the same bits: 32768 as -32768
        // and 65535 as -1.
        SHORT value;
    };
    // The accepted form is strict: digits, with a minus in front only when signed. Empty text, a
    // lone minus, a plus, a leading blank or a trailing letter fail. Range is judged by value and
    // not by length, so \"0000150\" is 150, while the rows around 32767, -32768 and 65535 fix the
    // limits on both sides.
    const Case cases[] = {
        {"150", true, true, 150},
        {"150", false, true, 150},
        {"-1", true, true, -1},
        {"-1", false, false, 0},
        {"32767", true, true, 32767},
        {"32768", true, false, 0},
        {"32768", false, true, -32768},
        {"65535", false, true, -1},
        {"65536", false, false, 0},
        {"", true, false, 0},
        {"", false, false, 0},
        {"-", true, false, 0},
        {"1a", true, false, 0},
        {" 5", true, false, 0},
        {"+5", true, false, 0},
        {"-32768", true, true, -32768},
        {"-32769", true, false, 0},
        {"0000150", false, true, 150},
        {"99999999999", false, false, 0},
        {"-0", true, true, 0},
    };
    Run(IDD_FORM, [&](HWND d) {
        for (const Case &c : cases) {
            WinSetDlgItemText(d, IDC_FIELD, c.text);
            // 1234 is not the value of any row, so it reveals whether a failed conversion wrote to
            // the variable.
            SHORT value = 1234;
            EXPECT_EQ(WinQueryDlgItemShort(d, IDC_FIELD, &value, c.isSigned ? TRUE : FALSE), c.ok ? TRUE : FALSE)
                << "\"" << c.text << "\" signed " << c.isSigned;
            EXPECT_EQ(value, c.ok ? c.value : SHORT{1234}) << "\"" << c.text << "\": a failure leaves the value";
        }
        // The flag decides how the same 16 bits are written out: signed they read as -1, unsigned
        // as 65535.
        EXPECT_TRUE(WinSetDlgItemShort(d, IDC_FIELD, 65535, TRUE));
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "-1");
        EXPECT_TRUE(WinSetDlgItemShort(d, IDC_FIELD, 65535, FALSE));
        EXPECT_EQ(host::test::ControlText(d, IDC_FIELD), "65535");
        EXPECT_FALSE(WinSetDlgItemShort(d, 999, 1, FALSE)) << "no such item";
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, AMessageBoxFromADialogDisablesTheDialogAsWell) {
    // The starting values are again the opposite of the expected ones, so a message box that never
    // calls the responder makes the test fail.
    bool dialogEnabledDuringBox = true, frameEnabledDuringBox = true, dialogEnabledAfter = false;
    Run(IDD_FORM, [&](HWND d) {
        // The responder runs while the box is up, which is the moment to look at the enabled
        // states, and its return value stands for the button chosen.
        host::test::SetMessageBoxResponder([&](const host::test::MessageBoxCall &) {
            dialogEnabledDuringBox = host::test::WidgetOf(d)->isEnabled();
            frameEnabledDuringBox = host::test::WidgetOf(w_.frame)->isEnabled();
            return MBID_OK;
        });
        // The box is owned by the frame and not by the dialog, yet the dialog must be disabled
        // too. Otherwise the user could go on working in it behind the box.
        WinMessageBox(HWND_DESKTOP, w_.frame, "text", "title", 0, MB_OK | MB_ERROR);
        // The dialog must be usable again as soon as the box is gone. The frame is checked only
        // after the run, because the dialog itself keeps it disabled until then.
        dialogEnabledAfter = host::test::WidgetOf(d)->isEnabled();
        WinDismissDlg(d, DID_OK);
    });
    EXPECT_FALSE(dialogEnabledDuringBox);
    EXPECT_FALSE(frameEnabledDuringBox);
    EXPECT_TRUE(dialogEnabledAfter);
    EXPECT_TRUE(host::test::WidgetOf(w_.frame)->isEnabled());
}

TEST_F(DialogTest, TheWindowCloseButtonCancels) {
    // Closing the widget takes the path of the title bar button. The dialog must end with the same
    // result as Esc, or WinDlgBox would not return.
    EXPECT_EQ(Run(IDD_FORM, [](HWND d) { host::test::WidgetOf(d)->close(); }), DID_CANCEL);
}

TEST_F(DialogTest, TemplatesAreLaidOutInDialogUnitsFromTheLowerLeftOverTheOwner) {
    Run(IDD_FORM, [&](HWND d) {
        const QWidget *dialog = host::test::WidgetOf(d);
        const QFontMetrics m(dialog->font());
        // A vertical unit is an eighth of the font height and a horizontal one a quarter of the
        // average letter width, taken over the 52 letters. With a height of 16, one unit is 2
        // pixels and the 80 units of the template make 160.
        const double yUnit = m.height() / 8.0;
        const double xUnit =
            m.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0 / 4.0;
        EXPECT_EQ(dialog->height(), qRound(80 * yUnit));
        // The units stay fractional and only the product is rounded. Rounding the unit first would
        // multiply the error by 130.
        EXPECT_EQ(dialog->width(), qRound(130 * xUnit));
        const QRect ok = host::test::WidgetOf(WinWindowFromID(d, DID_OK))->geometry();
        EXPECT_EQ(ok.left(), qRound(4 * xUnit));
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // 1 is added to get the edge. Qt counts y downwards, hence the subtraction from the
        // dialog's height.
        EXPECT_EQ(ok.bottom() + 1, dialog->height() - qRound(2 * yUnit)) << "y counts from the bottom";
        const QRect list = host::test::WidgetOf(WinWindowFromID(d, IDC_LIST))->geometry();
        EXPECT_LT(list.bottom(), ok.top());

        // The template position counts from the owner's lower-left corner
        // to the dialog's outer one.
        const QWidget *owner = host::test::WidgetOf(w_.client);
        // Both corners are the last pixel row inside their rectangles, so they compare without a
        // correction. Upwards is negative in Qt, which is why the 30 vertical units are
        // subtracted. The dialog's side uses frameGeometry, which includes the title bar and
        // borders.
        const QPoint ownerCorner = owner->mapToGlobal(owner->rect().bottomLeft());
        EXPECT_EQ(dialog->frameGeometry().bottomLeft(), ownerCorner + QPoint(qRound(20 * xUnit), -qRound(30 * yUnit)));
        WinDismissDlg(d, DID_OK);
    });
    Run(IDD_WIDE, [](HWND d) {
        // The unit grows until the label fits its 40 units.
        const QWidget *label = host::test::WidgetOf(WinQueryWindow(d, QW_TOP));
        EXPECT_LE(
            label->fontMetrics().horizontalAdvance(QStringLiteral("A label much wider than the control it was given")),
            label->width());
        WinDismissDlg(d, DID_OK);
    });
}

TEST_F(DialogTest, AMissingTemplateOrProcedureFailsWithItsError) {
    // No template has the id 4242. No dialog opens in either failing call, so no driver is needed.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, w_.client, TestDlgProc, NULLHANDLE, 4242, nullptr), DID_ERROR);
    // The error is read straight after the failing call, before the next failure can replace it.
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_RESOURCE_NOT_FOUND);
    // The template does exist here, so the missing procedure is the one reason left for the
    // failure.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, w_.client, nullptr, NULLHANDLE, IDD_FORM, nullptr), DID_ERROR);
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_INVALID_PARAMETER);
    EXPECT_FALSE(WinDismissDlg(w_.client, DID_OK)) << "not a dialog";
}

TEST(MessageNames, DialogMessagesAndNotificationsHaveTheirNames) {
    const std::pair<ULONG, const char *> messages[] = {
        {LM_INSERTITEM, "LM_INSERTITEM"},
        {LM_QUERYSELECTION, "LM_QUERYSELECTION"},
        {LM_QUERYITEMTEXT, "LM_QUERYITEMTEXT"},
        {LM_SETITEMTEXT, "LM_SETITEMTEXT"},
        {LM_SELECTITEM, "LM_SELECTITEM"},
        {LM_QUERYITEMCOUNT, "LM_QUERYITEMCOUNT"},
        {LM_DELETEITEM, "LM_DELETEITEM"},
        {LM_DELETEALL, "LM_DELETEALL"},
        {LM_SETEXTENDEDSEL, "LM_SETEXTENDEDSEL"},
        {LM_QUERYROWSHEIGHT, "LM_QUERYROWSHEIGHT"},
        {LM_QUERYCOLUMNX, "LM_QUERYCOLUMNX"},
        {EM_SETINSERTMODE, "EM_SETINSERTMODE"},
        {EM_SETTEXTLIMIT, "EM_SETTEXTLIMIT"},
        {WM_INITDLG, "WM_INITDLG"},
        {WM_CONTROL, "WM_CONTROL"},
        {WM_HELP, "WM_HELP"},
    };
    for (auto [msg, name] : messages) {
        EXPECT_EQ(host::test::MessageName(msg), name);
    }
    EXPECT_EQ(host::test::NotificationName(LN_ENTER), "LN_ENTER");
    EXPECT_EQ(host::test::NotificationName(LN_SELECT), "LN_SELECT");
    EXPECT_EQ(host::test::NotificationName(EN_CHANGE), "EN_CHANGE");
    // The description has to take mp1 apart: the low word 302 stays a number as the control id,
    // and the high word is shown under its notification name.
    const host::test::RecordedMessage notice{7, WM_CONTROL, Mp(302, LN_ENTER), nullptr, true, nullptr};
    EXPECT_NE(host::test::Describe(notice).find("WM_CONTROL(302, LN_ENTER)"), std::string::npos);
}

TEST(SequenceMatch, ComparesParametersAndDeliverySkipsOptionalRowsAndReportsEverything) {
    using host::test::RecordedMessage;
    // The fifth member tells a sent message (true) from a posted one (false), and the matcher
    // compares it with the expected delivery.
    const std::vector<RecordedMessage> actual = {
        {5, WM_INITDLG, nullptr, nullptr, true, nullptr},
        {5, WM_COMMAND, MPFROMSHORT(1), Mp(CMDSRC_PUSHBUTTON), false, nullptr},
    };
    const ExpectedMessage init{5, WM_INITDLG, Delivery::Sent};
    // mp1 is compared because it is given. mp2 is not given, so the source in the recorded message
    // does not matter.
    const ExpectedMessage ok{5, WM_COMMAND, Delivery::Posted, MPFROMSHORT(1)};
    // An empty optional leaves a parameter unchecked, and the final true makes the whole row
    // optional, so a sequence without any WM_HELP still matches.
    const ExpectedMessage optionalHelp{5, WM_HELP, Delivery::Either, std::nullopt, std::nullopt, true};
    EXPECT_TRUE(host::test::MatchSequence(actual, {init, optionalHelp, ok}));
    // The sequence must be complete: the recorded command that no row accounts for makes the match
    // fail.
    EXPECT_FALSE(host::test::MatchSequence(actual, {init}));
    EXPECT_FALSE(host::test::MatchSequence(actual, {init, {5, WM_COMMAND, Delivery::Sent}}));
    // Only mp1 differs, 2 expected against 1 recorded. The report must show both sides, and also
    // the WM_INITDLG that did match, so that a failure can be understood from the report alone.
    const auto wrong = host::test::MatchSequence(actual, {init, {5, WM_COMMAND, Delivery::Posted, MPFROMSHORT(2)}});
    EXPECT_FALSE(wrong);
    EXPECT_NE(wrong.report.find("WM_INITDLG"), std::string::npos);
    EXPECT_NE(wrong.report.find("mp1 0x2"), std::string::npos);
    EXPECT_NE(wrong.report.find("mp1 0x1 mp2 0x1 posted"), std::string::npos) << wrong.report;
}

}  // namespace
