// Menus and accelerators: texts with mnemonics and accelerator text, check
// marks (also in submenus), item removal, a command on the action bar
// itself, popup placement and commands, the two-column break, accelerators
// in both cases, and F1 on a highlighted item going to the help hook.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "fixture.h"
#include "host/window/help_hook.h"

namespace wintest {
namespace {

// Loads two menus for each test, one on the frame of a shown window and one on its client, and
// works them from both sides: through Win calls and MM_ messages, and through the Qt widgets
// behind the handles. ActionWithId leads from a command id to its QAction, so a test can change an
// item by message and look at the action, or trigger the action and look at the messages. Command
// tests start recording, act, call Drain and only then stop recording. The F1 test collects its
// calls in a vector at file scope instead.
class MenuTest : public WindowTest {
protected:
    // The base fixture comes first because the windows need what it sets up. A failed ASSERT here
    // keeps GoogleTest from running the test body, so the tests can use both menu handles without
    // checking them again.
    void SetUp() override {
        WindowTest::SetUp();
        w_ = CreateShownWindow(100, 150, 400, 300);
        bar_ = WinLoadMenu(w_.frame, NULLHANDLE, ID_FRAME);
        popup_ = WinLoadMenu(w_.client, NULLHANDLE, ID_POPUP);
        ASSERT_NE(bar_, 0u);
        ASSERT_NE(popup_, 0u);
        // Works off what creating the window and loading the menus left queued, so that it does
        // not turn up in a test's own recording.
        Drain();
    }
    QMenuBar *Bar() { return qobject_cast<QMenuBar *>(host::test::WidgetOf(bar_)); }
    QMenu *Popup() { return qobject_cast<QMenu *>(host::test::WidgetOf(popup_)); }
    // Asks with TRUE, so items in submenus are found too. Both attributes are in the mask: an
    // answer of 0 means neither checked nor disabled, and an answer equal to MIA_CHECKED also says
    // that the item is enabled.
    USHORT Attr(HWND menu, USHORT id) {
        return static_cast<USHORT>(LONGFROMMR(
            WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED | MIA_DISABLED))));
    }
    StdWindow w_;
    HWND bar_ = 0, popup_ = 0;
};

// Searches depth first and tests an action before its submenu, so an entry that opens a submenu is
// found by its own id. Separators never match, even if their data equals the id. The answer is
// null when no action in the whole tree has the id, which the removal test relies on.
QAction *ActionWithId(QWidget *menu, int id) {
    for (QAction *a : menu->actions()) {
        if (a->data().toInt() == id && !a->isSeparator()) {
            return a;
        }
        if (a->menu() != nullptr) {
            if (QAction *found = ActionWithId(a->menu(), id)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The WM_COMMAND messages that reached the client, as (id, source).
std::vector<std::pair<USHORT, USHORT>> CommandsAtClient(const std::vector<host::test::RecordedMessage> &all,
                                                        HWND client) {
    std::vector<std::pair<USHORT, USHORT>> out;
    for (const auto &m : all) {
        if (m.msg == WM_COMMAND && m.hwnd == client) {
            out.emplace_back(SHORT1FROMMP(m.mp1), SHORT1FROMMP(m.mp2));
        }
    }
    return out;
}

TEST_F(MenuTest, ActionBarBecomesTheFramesMenuWithQtTexts) {
    EXPECT_EQ(WinWindowFromID(w_.frame, FID_MENU), bar_);
    const QList<QAction *> top = Bar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&Graph Mode"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("&Status"));
    EXPECT_EQ(top[1]->menu(), nullptr) << "a command on the action bar itself";
    // The accelerator text is the item's shortcut, so the text alone names it.
    const QAction *bar = ActionWithId(Bar(), IDM_BAR);
    // The template's "~Bar\tCtrl+B" is split at the tab: the part before it becomes the text, with
    // the tilde turned into Qt's ampersand, and the part after it becomes the shortcut.
    EXPECT_EQ(bar->text(), QStringLiteral("&Bar"));
    EXPECT_EQ(bar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    char barText[32];
    // The first message parameter carries the item id and the buffer size, the second the buffer
    // itself.
    WinSendMsg(bar_, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_BAR, sizeof barText), barText);
    EXPECT_STREQ(barText, "~Bar\tCtrl+B") << "the template's text";
    // Qt reads a single ampersand as the mnemonic mark, so the literal one in "Save & ~Exit" has
    // to be doubled while the tilde becomes a single one.
    EXPECT_EQ(ActionWithId(Bar(), IDM_SAVE)->text(), QStringLiteral("Save && &Exit"));
    char text[32];
    // The answer is the length without the closing null: "Save & " is 7 characters and "~Exit" is
    // 5, which makes 12.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(bar_, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_SAVE, sizeof text), text)), 12);
    EXPECT_STREQ(text, "Save & ~Exit");
    // Separators are disabled and carry no command.
    for (QAction *a : ActionWithId(Bar(), IDM_OPTIONS)->menu()->actions()) {
        if (a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled());
        }
    }
}

TEST_F(MenuTest, BreakSeparatorPutsALineBeforeTheNinthEntry) {
    const QList<QAction *> colors = ActionWithId(Bar(), IDM_COLORS)->menu()->actions();
    // The 17 actions are 16 entries and the one separator. Eight entries take indexes 0 to 7, the
    // separator is at 8, and the ninth entry moves to index 9.
    ASSERT_EQ(colors.size(), 17);
    EXPECT_EQ(colors[7]->data().toInt(), 1108);
    EXPECT_TRUE(colors[8]->isSeparator());
    EXPECT_EQ(colors[9]->text(), QStringLiteral("Dark Gray"));
}

TEST_F(MenuTest, CheckMarksReachIntoSubmenusOnlyWhenAsked) {
    // The first short is the mask of attributes to change, the second their new state. The same
    // mask with 0 as the state clears the mark again.
    const MPARAM check = MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED);
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(bar_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, FALSE), check)))
        << "without include-submenus a nested item is not found";
    EXPECT_EQ(Attr(bar_, IDM_GRID), 0);
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(bar_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, TRUE), check)));
    // The query goes through the message interface and the next check through the QAction, so the
    // two views of the mark must agree.
    EXPECT_EQ(Attr(bar_, IDM_GRID), MIA_CHECKED);
    EXPECT_TRUE(ActionWithId(Bar(), IDM_GRID)->isChecked());
    EXPECT_EQ(Attr(popup_, IDM_GRID), 0) << "each menu keeps its own marks";
    WinSendMsg(bar_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    EXPECT_EQ(Attr(bar_, IDM_GRID), 0);
    // An item the menu does not hold: nothing happens.
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(popup_, MM_SETITEMATTR, MPFROM2SHORT(1064, TRUE), check)));
}

// One look for every toggle: an item whose mark was set and cleared again
// looks exactly as one that was never marked (no empty check box).
TEST_F(MenuTest, AnUnmarkedItemLooksTheSameWhetherOrNotItWasEverMarked) {
    QMenu *menu = Popup();
    menu->popup(QPoint(50, 50));
    // The pictures are cut out by item geometry, so the menu has to be on the screen before the
    // first one is taken.
    ASSERT_TRUE(host::test::ProcessEventsUntil([menu] { return menu->isVisible(); }, 2000));
    // Draws the menu afresh and cuts out the one item's rectangle, so two pictures differ only if
    // that item is drawn differently.
    const auto row = [menu](USHORT id) {
        menu->update();
        return menu->grab(menu->actionGeometry(ActionWithId(menu, id))).toImage();
    };
    // Has to be taken before the first mark is set, because it is the reference for an item that
    // was never marked.
    const QImage never = row(IDM_GRID);
    WinSendMsg(popup_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    // Without this check the last comparison would also pass if marks were not drawn at all.
    EXPECT_NE(row(IDM_GRID), never) << "the mark is not drawn";
    WinSendMsg(popup_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    EXPECT_EQ(row(IDM_GRID), never) << "an item marked once and cleared looks unlike one never marked";
    EXPECT_EQ(Attr(popup_, IDM_GRID), 0);
    menu->hide();
}

TEST_F(MenuTest, ChoosingACheckedItemLeavesTheMarkToTheProgram) {
    // Qt toggles a checkable action when it is triggered. Starting from a marked item makes such a
    // toggle visible, since it would clear the mark.
    WinSendMsg(bar_, MM_SETITEMATTR, MPFROM2SHORT(IDM_GRID, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    host::test::StartRecording();
    ActionWithId(Bar(), IDM_GRID)->trigger();
    Drain();
    EXPECT_EQ(CommandsAtClient(host::test::StopRecording(), w_.client),
              (std::vector<std::pair<USHORT, USHORT>>{{IDM_GRID, CMDSRC_MENU}}));
    EXPECT_EQ(Attr(bar_, IDM_GRID), MIA_CHECKED);
}

TEST_F(MenuTest, RemovingSubmenuItemsAnswersTheItemsLeft) {
    // The separator counts as an item here: 17 less one leaves 16, and the next removal leaves 15.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(bar_, MM_REMOVEITEM, MPFROM2SHORT(1116, TRUE), nullptr)), 16);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(bar_, MM_REMOVEITEM, MPFROM2SHORT(1115, TRUE), nullptr)), 15);
    EXPECT_EQ(ActionWithId(Bar(), 1116), nullptr);
    EXPECT_NE(ActionWithId(Bar(), 1114), nullptr);
    // Not held by the popup: nothing is removed.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(popup_, MM_REMOVEITEM, MPFROM2SHORT(1114, TRUE), nullptr)), 4);
    // The search stays inside the menu that got the message, so the bar's item with the same id
    // survives a removal sent to the popup.
    EXPECT_NE(ActionWithId(Bar(), 1114), nullptr);
}

TEST_F(MenuTest, CommandOnTheActionBarItselfIsSentWhenClicked) {
    QAction *status = Bar()->actions()[1];
    const QPoint at = Bar()->actionGeometry(status).center();
    host::test::StartRecording();
    // The press lists the left button as held and the release lists none, as Qt reports a real
    // click. The position is given both in the bar's coordinates and on the screen.
    QMouseEvent press(QEvent::MouseButtonPress, at, Bar()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Bar()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Bar(), &press);
    QApplication::sendEvent(Bar(), &release);
    Drain();
    const auto all = host::test::StopRecording();
    EXPECT_EQ(CommandsAtClient(all, w_.client), (std::vector<std::pair<USHORT, USHORT>>{{IDM_STATUS, CMDSRC_MENU}}));
    // The command reaches the frame first, and the frame sends it on to its client.
    ExpectSequence(Only(all, {WM_COMMAND}), {{w_.frame, WM_COMMAND, false}, {w_.client, WM_COMMAND, true}});
}

TEST_F(MenuTest, PopupOpensAtThePointWithinTheScreenAndCommandsGoToItsOwner) {
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const ULONG fs = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;
    // Pins the combined value of the four flags, so a changed constant shows up here.
    ASSERT_EQ(fs, 582u);
    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, w_.client, popup_, 200, 400, 0, fs));
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return Popup()->isVisible(); }, 2000));
    // Window coordinates count up from the bottom of the screen, Qt's count down from the top. On
    // a screen 1080 pels high, y = 400 is row 1080 - 1 - 400 = 679.
    EXPECT_EQ(Popup()->geometry().topLeft(), QPoint(200, cy - 1 - 400));
    // The next wait is for a visible popup, and one still open from the first call would satisfy
    // it at once.
    Popup()->hide();
    // At the bottom-right corner of the screen it stays on the screen.
    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, w_.client, popup_, cx - 2, 1, 0, fs));
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return Popup()->isVisible(); }, 2000));
    const QRect g = Popup()->geometry();
    // The point leaves only two columns to its right, so the menu has to move left to fit. QRect's
    // right and bottom edges are the last pels inside, hence the comparison with size less one.
    EXPECT_LE(g.right(), cx - 1);
    EXPECT_LE(g.bottom(), cy - 1);
    EXPECT_GE(g.left(), 0);
    host::test::StartRecording();
    ActionWithId(Popup(), IDM_FREEZE)->trigger();
    // Triggering the action directly does not close the menu as a click would, so it is hidden
    // here.
    Popup()->hide();
    Drain();
    // There is only one entry: the popup's owner is the client, so no frame stands between them as
    // it does for the action bar.
    ExpectSequence(Only(host::test::StopRecording(), {WM_COMMAND}), {{w_.client, WM_COMMAND, false}});
}

TEST_F(MenuTest, ControlLetterInEitherCaseIsTheSameCommand) {
    QWidget *client = host::test::WidgetOf(w_.client);
    host::test::StartRecording();
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, mods);
        QApplication::sendEvent(client, &key);
    }
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(client, &plain);  // no Ctrl: not an accelerator
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    QApplication::sendEvent(client, &other);  // not in the table
    Drain();
    // Four keys are pressed but only two commands are expected, both marked as coming from the
    // accelerator table.
    EXPECT_EQ(CommandsAtClient(host::test::StopRecording(), w_.client),
              (std::vector<std::pair<USHORT, USHORT>>{{IDM_BAR, CMDSRC_ACCELERATOR}, {IDM_BAR, CMDSRC_ACCELERATOR}}));
}

struct HelpCall {
    HWND frame;
    ULONG item;
};
// RecordHelp is a plain function without a test object to write to, so the calls are kept here and
// the test clears them before it begins.
std::vector<HelpCall> helpCalls;
BOOL RecordHelp(HWND frame, ULONG item) {
    helpCalls.push_back({frame, item});
    return TRUE;
}

TEST_F(MenuTest, F1NamesTheHighlightedItemOrNothing) {
    helpCalls.clear();
    const host::HelpHook previous = host::SetHelpHook(RecordHelp);
    QMenu *options = ActionWithId(Bar(), IDM_OPTIONS)->menu();
    options->popup(QPoint(100, 100));
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return options->isVisible(); }, 2000));
    options->setActiveAction(ActionWithId(options, IDM_GRID));
    // One event on the stack serves all the presses, because sendEvent delivers it at once and
    // does not take ownership.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(options, &f1);
    options->setActiveAction(ActionWithId(options, IDM_COLORS));  // a submenu names its own id
    QApplication::sendEvent(options, &f1);
    options->hide();
    // No menu is open now, so the hook is expected to get the client's frame with item 0.
    QApplication::sendEvent(host::test::WidgetOf(w_.client), &f1);
    // The client's popup belongs to the client's frame.
    WinPopupMenu(HWND_DESKTOP, w_.client, popup_, 100, 100, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD);
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return Popup()->isVisible(); }, 2000));
    Popup()->setActiveAction(ActionWithId(Popup(), IDM_FREEZE));
    QApplication::sendEvent(Popup(), &f1);
    Popup()->hide();
    host::SetHelpHook(previous);
    // The calls stand in the order of the presses: the grid item, the colors submenu, no item, the
    // popup's freeze item. The size is asserted first because the lines below index into the
    // vector.
    ASSERT_EQ(helpCalls.size(), 4u);
    EXPECT_EQ(helpCalls[0].frame, w_.frame);
    EXPECT_EQ(helpCalls[0].item, IDM_GRID);
    EXPECT_EQ(helpCalls[1].item, IDM_COLORS);
    EXPECT_EQ(helpCalls[2].frame, w_.frame);
    EXPECT_EQ(helpCalls[2].item, 0u);
    EXPECT_EQ(helpCalls[3].frame, w_.frame);
    EXPECT_EQ(helpCalls[3].item, IDM_FREEZE);
}

TEST_F(MenuTest, MissingMenuIsAnError) {
    // The id names no menu in the resources, so the answer is a zero handle and the reason is left
    // in the last error.
    EXPECT_EQ(WinLoadMenu(w_.client, NULLHANDLE, 4242), 0u);
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_RESOURCE_NOT_FOUND);
}

}  // namespace
}  // namespace wintest
