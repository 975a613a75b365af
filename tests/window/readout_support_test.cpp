// What the host gives the readouts: the tooltip from a window's
// WM_QUERYTIP answer and its refresh, the context-menu keys, client windows
// as accessible objects, menu items named by their text with the
// accelerator as their key, and dialog fields named by their labels.
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QCursor>
#include <QImage>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QWidget>
#include <cstring>
#include <string>

#include "fixture.h"

namespace wintest {
namespace {

// The answer the subclassed client gives to WM_QUERYTIP, and how often it was asked.
std::string tipText;
int tipQueries = 0;
// The procedure the client had before it was subclassed. TipProc hands it every message except
// WM_QUERYTIP, so it has to be set before such a message arrives.
PFNWP previousProc = nullptr;

MRESULT TipProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_QUERYTIP) {
        ++tipQueries;
        auto *query = static_cast<TIPQUERY *>(mp2);
        // An empty text stands for a window that has no tip to offer, which is how the tests make
        // a shown tip go away.
        if (tipText.empty()) {
            return MRFROMLONG(FALSE);
        }
        std::strncpy(query->szText, tipText.c_str(), sizeof query->szText - 1);
        query->rclKeep = {0, 0, 99, 99};
        return MRFROMLONG(TRUE);
    }
    return previousProc(hwnd, msg, mp1, mp2);
}

// Looks only at the menu's own actions and does not go down into submenus.
QAction *ActionOf(QWidget *menu, int id) {
    for (QAction *a : menu->actions()) {
        if (a->data().toInt() == id && !a->isSeparator()) {
            return a;
        }
    }
    return nullptr;
}

class ReadoutSupportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_ = CreateShownWindow(100, 150, 400, 300);
        // The window is subclassed once it exists, and the text and the count are then reset, so
        // nothing asked during creation or by an earlier test is counted.
        previousProc = WinSubclassWindow(w_.client, TipProc);
        tipText.clear();
        tipQueries = 0;
        Drain();
    }
    void TearDown() override {
        // Hides the tip while its window still exists, so that the next test starts with none
        // showing.
        host::test::HideTip();
        WindowTest::TearDown();
    }
    // The pointer resting at (x, y) of the client's widget, as Qt reports it.
    void Rest(int x, int y) {
        QWidget *client = host::test::WidgetOf(w_.client);
        QHelpEvent e(QEvent::ToolTip, QPoint(x, y), client->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(client, &e);
    }
    StdWindow w_;
};

bool TipShows() { return host::test::ShownTip() != nullptr; }
QString TipText() { return host::test::ShownTipText(); }

TEST_F(ReadoutSupportTest, TheTooltipShowsTheWindowsAnswerAndFollowsARefresh) {
    EXPECT_FALSE(WinRefreshTip(w_.client)) << "no tip shows yet";
    EXPECT_EQ(tipQueries, 0) << "nothing is asked while no tip shows";

    // The dash lies outside ASCII and the text is read back with fromUtf8, so the literal has to
    // be compiled as UTF-8.
    tipText = "CPU 1 \u2014 cpu0\n42 %";
    Rest(10, 20);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return TipShows(); }, 2000));
    EXPECT_EQ(TipText(), QString::fromUtf8(tipText.c_str()));

    tipText = "CPU 1 \u2014 cpu0\n43 %";
    // The refresh asks the window again and changes the shown text before it returns, so the check
    // below needs no wait.
    EXPECT_TRUE(WinRefreshTip(w_.client));
    EXPECT_EQ(TipText(), QString::fromUtf8(tipText.c_str()));
    // A screen reader finds a tool tip named by the text it shows.
    QAccessibleInterface *tip = QAccessible::queryAccessibleInterface(host::test::ShownTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->role(), QAccessible::ToolTip);
    EXPECT_EQ(tip->text(QAccessible::Name), QString::fromUtf8(tipText.c_str()));
    // A longer text keeps the tip's corner and grows it to hold the text.
    const QRect before = host::test::ShownTip()->geometry();
    tipText = "CPU 1 \u2014 cpu0\n43 %, 1.5 s ago, a line far longer than before\nNewest: 44 %";
    EXPECT_TRUE(WinRefreshTip(w_.client));
    EXPECT_EQ(TipText(), QString::fromUtf8(tipText.c_str()));
    const QRect after = host::test::ShownTip()->geometry();
    EXPECT_EQ(after.topLeft(), before.topLeft());
    const QFontMetrics fm = host::test::ShownTip()->fontMetrics();
    // The second line is the longest of the three. The tip must be wider than that line alone, and
    // at least three lines high.
    EXPECT_GT(after.width(), fm.horizontalAdvance(QStringLiteral("43 %, 1.5 s ago, a line far longer than before")));
    EXPECT_GE(after.height(), 3 * fm.height());

    tipText.clear();
    EXPECT_FALSE(WinRefreshTip(w_.client));
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return !TipShows(); }, 2000));
    // The interface was taken while the tip was showing and is used again here, so hiding must
    // leave the tip's widget alive.
    EXPECT_EQ(tip->text(QAccessible::Name), QString()) << "a hidden tip is named by nothing";
    // Remembers the count so far; the refresh after it has to answer without raising it.
    const int asked = tipQueries;
    EXPECT_FALSE(WinRefreshTip(w_.client));
    EXPECT_EQ(tipQueries, asked) << "a hidden tip is not asked for again";
}

// Whether the pels the tip's window holds for the screen are those of a full
// paint of its text.
bool HeldPelsShowTheText(QWidget *tip) {
    // The backing store's device is an image only where Qt draws in software. With another kind of
    // device the cast gives null and the answer is false.
    auto *held = dynamic_cast<QImage *>(tip->backingStore()->paintDevice());
    if (held == nullptr) {
        return false;
    }
    // grab paints the whole tip anew. The result is brought to the held image's format so that the
    // two can be compared pel by pel.
    const QImage full = tip->grab().toImage().convertToFormat(held->format());
    // The held image may be larger than the tip, so only the part the tip covers is compared.
    return held->copy(QRect(QPoint(0, 0), full.size())) == full;
}

TEST_F(ReadoutSupportTest, ARefreshedTipShowsTheNewTextOnTheScreen) {
    // The pointer in the window, so that no crossing hides the tip once
    // events flow.
    QCursor::setPos(host::test::WidgetOf(w_.client)->mapToGlobal(QPoint(10, 20)));
    // The condition is never true, so this simply lets events run for 50 ms and the pointer's move
    // is dealt with before the tip opens.
    host::test::ProcessEventsUntil([] { return false; }, 50);
    tipText = "CPU 1 \u2014 cpu0\n42 %, 450 ms ago\nNewest: 17 %";
    Rest(10, 20);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return TipShows(); }, 2000));
    QWidget *tip = host::test::ShownTip();
    ASSERT_NE(tip, nullptr);
    // Until its window is exposed the tip need not have painted anything, and there would be no
    // held pels to compare.
    ASSERT_TRUE(host::test::ProcessEventsUntil([tip] { return tip->windowHandle()->isExposed(); }, 2000));

    // Each text differs from the one before it in the part named beside it, so the order matters.
    // Shorter values and fewer lines would reveal remains of the old text, longer ones a tip that
    // was not enlarged.
    const struct {
        const char *text, *what;
    } cases[] = {
        {"CPU 1 \u2014 cpu0\n42 %, 600 ms ago\nNewest: 23 %", "the age and the newest value"},
        {"CPU 1 \u2014 cpu0\n42 %, 750 ms ago\nNewest: 23 %", "the age alone"},
        {"CPU 1 \u2014 cpu0\n42 %, 750 ms ago\nNewest: 9 %", "a shorter newest value"},
        {"CPU 2 \u2014 cpu1\n42 %, 750 ms ago\nNewest: 9 %", "the first line"},
        {"CPU 2 \u2014 cpu1\n42 %", "fewer lines"},
        {"CPU 2 \u2014 cpu1\n42 %, 900 ms ago, and a line longer than any before\nNewest: 9 %", "more room"},
    };
    for (const auto &c : cases) {
        tipText = c.text;
        ASSERT_TRUE(WinRefreshTip(w_.client)) << c.what;
        EXPECT_EQ(TipText(), QString::fromUtf8(c.text)) << c.what;
        tip = host::test::ShownTip();
        ASSERT_NE(tip, nullptr) << c.what;
        // The text changes at once but the repaint may come through the event loop, so the pels
        // are waited for.
        EXPECT_TRUE(host::test::ProcessEventsUntil([tip] { return HeldPelsShowTheText(tip); }, 2000)) << c.what;
    }
}

TEST_F(ReadoutSupportTest, ThePointsOfTheQueryAreWindowCoordinates) {
    // Static because the window procedure is a lambda without captures, which can reach only
    // variables of static storage.
    static POINTL asked{};
    // Sits on top of TipProc and calls it by name for all other messages, so the procedure
    // returned here need not be kept.
    WinSubclassWindow(w_.client, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_QUERYTIP) {
            // The cast to SHORT keeps the sign, so a coordinate below zero would not turn into a
            // large positive one.
            asked = {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
            return MRFROMLONG(FALSE);
        }
        return TipProc(hwnd, msg, mp1, mp2);
    });
    RECTL rcl{};
    WinQueryWindowRect(w_.client, &rcl);
    Rest(10, 20);
    EXPECT_EQ(asked.x, 10);
    // Qt's 20 rows down from the top become rows up from the bottom: in a client 256 pels high,
    // 256 - 1 - 20 = 235.
    EXPECT_EQ(asked.y, rcl.yTop - 1 - 20) << "origin at the bottom left";
    EXPECT_FALSE(TipShows());
}

TEST_F(ReadoutSupportTest, TheContextMenuKeysPostWmContextMenu) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool posted;
    };
    // Shift+F10 and the plain menu key ask for the menu. F10 alone and the menu key with Ctrl are
    // the near misses that must post nothing.
    for (const Case c : {Case{Qt::Key_F10, Qt::ShiftModifier, true}, Case{Qt::Key_Menu, Qt::NoModifier, true},
                         Case{Qt::Key_F10, Qt::NoModifier, false}, Case{Qt::Key_Menu, Qt::ControlModifier, false}}) {
        host::test::StartRecording();
        host::test::PressKey(w_.client, c.key, c.modifiers);
        Drain();
        const auto menus = Only(host::test::StopRecording(), {WM_CONTEXTMENU});
        // Has to be an ASSERT, because the checks below read the first entry.
        ASSERT_EQ(menus.size(), c.posted ? 1u : 0u) << c.key;
        if (c.posted) {
            EXPECT_EQ(menus[0].hwnd, w_.client);
            EXPECT_EQ(SHORT2FROMMP(menus[0].mp2), TRUE) << "from the keyboard";
        }
    }
}

TEST_F(ReadoutSupportTest, AClientIsAnAccessibleObjectWithTheApplicationsTexts) {
    // Taken before the texts are set and kept for the whole test, so it also shows that later
    // changes reach an object a screen reader already holds.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host::test::WidgetOf(w_.client));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Client);
    EXPECT_TRUE(WinSetAccessible(w_.client, AROLE_CHART, "% Load", "CPU 1: 5 %"));
    EXPECT_EQ(iface->role(), QAccessible::Chart) << "the object made before keeps up";
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("% Load"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("CPU 1: 5 %"));
    // Only the description is passed this time; it is replaced while the name stays.
    EXPECT_TRUE(WinSetAccessible(w_.client, AROLE_CHART, nullptr, "CPU 1: 6 %"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("% Load")) << "a null name is left alone";
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("CPU 1: 6 %"));
    // Without a window there is nothing to describe, and the call answers FALSE.
    EXPECT_FALSE(WinSetAccessible(0, AROLE_CHART, "x", nullptr));
    EXPECT_FALSE(WinQueryAccessibilityActive()) << "no assistive technology in the tests";
}

TEST_F(ReadoutSupportTest, MenuItemsAreNamedByTheirTextAndReportTheirAccelerator) {
    const HWND bar = WinLoadMenu(w_.frame, NULLHANDLE, ID_FRAME);
    ASSERT_NE(bar, 0u);
    auto *menuBar = qobject_cast<QMenuBar *>(host::test::WidgetOf(bar));
    QMenu *mode = nullptr;
    for (QAction *a : menuBar->actions()) {
        if (a->data().toInt() == IDM_MODE) {
            mode = a->menu();
        }
    }
    ASSERT_NE(mode, nullptr);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(mode);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->childCount(), 1);
    QAccessibleInterface *bars = menu->child(0);
    EXPECT_EQ(bars->role(), QAccessible::MenuItem);
    // The name carries neither the mnemonic mark nor the accelerator, which is reported separately
    // in the next check.
    EXPECT_EQ(bars->text(QAccessible::Name), QStringLiteral("Bar"));
    EXPECT_EQ(bars->text(QAccessible::Accelerator), QStringLiteral("Ctrl+B"));

    // The shortcut is shown and reported, never acted on: the shortcut event
    // Qt would deliver for Ctrl+B posts no command.
    host::test::StartRecording();
    QShortcutEvent shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), 0);
    // Sent to the action itself, as Qt's shortcut map would do, so the test does not depend on
    // which window has the focus.
    QApplication::sendEvent(ActionOf(mode, IDM_BAR), &shortcut);
    Drain();
    const auto commands = Only(host::test::StopRecording(), {WM_COMMAND});
    EXPECT_TRUE(commands.empty()) << host::test::Describe(commands);

    // With the menu bar or a menu focused, Ctrl keys are claimed before Qt's
    // shortcut map, so they reach the accelerator table as key presses.
    for (QWidget *focused : {static_cast<QWidget *>(menuBar), static_cast<QWidget *>(mode)}) {
        QKeyEvent ctrl(QEvent::ShortcutOverride, Qt::Key_B, Qt::ControlModifier);
        // Qt events start out accepted, so without this the check below would pass even if nobody
        // handled the event.
        ctrl.ignore();
        QApplication::sendEvent(focused, &ctrl);
        EXPECT_TRUE(ctrl.isAccepted());
    }
}

TEST_F(ReadoutSupportTest, DialogFieldsAreNamedByTheirLabels) {
    // The driver is set before the dialog opens, because WinDlgBox returns only when the dialog
    // has ended.
    host::test::SetDialogDriver([](HWND d) {
        QWidget *field = host::test::WidgetOf(WinWindowFromID(d, IDC_FIELD));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Name")) << "the label without its colon";
        EXPECT_EQ(host::test::WidgetOf(WinWindowFromID(d, IDC_LIST))->accessibleName(), QString())
            << "a list after the field has no label of its own";
        // Escape ends the dialog, which lets the WinDlgBox call below return.
        host::test::PressKey(d, Qt::Key_Escape);
    });
    WinDlgBox(HWND_DESKTOP, w_.client, WinDefDlgProc, NULLHANDLE, IDD_FORM, nullptr);
}

}  // namespace
}  // namespace wintest
