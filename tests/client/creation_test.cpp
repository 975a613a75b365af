// Creation of the graph window: menus and check marks, the processors'
// colour items, the colour table read before RGB mode, the initial options,
// the online recount; and the layout on resize.
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include "client/client.h"
#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"

namespace {

// Walks the menu depth first, so the names come out in menu order and can be compared as an exact
// list. An action that opens a submenu adds what lies inside it, not its own title.
void CollectCpuItems(const QWidget *menu, QStringList *texts) {
    for (const QAction *action : menu->actions()) {
        if (action->menu()) {
            CollectCpuItems(action->menu(), texts);
            continue;
        }
        // Qt keeps a shortcut after a tab and marks the mnemonic with an ampersand. Both go before
        // the prefix test, so "CPU &3\tF3" would be collected as "CPU 3".
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        text.remove(QLatin1Char('&'));
        if (text.startsWith(QStringLiteral("CPU "))) {
            texts->append(text);
        }
    }
}

// A handle that has no widget gives an empty list, just as a menu without processor items does.
QStringList CpuItems(HWND menu) {
    QStringList texts;
    const QWidget *widget = host::test::WidgetOf(menu);
    if (widget) {
        CollectCpuItems(widget, &texts);
    }
    return texts;
}

using CreationTest = ClientTest;

TEST_F(CreationTest, SetsMarksOptionsAndColourTable) {
    CreateClient(4);
    // The menus must exist before their marks are looked at, so a missing one ends the test here.
    ASSERT_NE(hwndMainMenu, NULLHANDLE);
    ASSERT_NE(hwndPopupMenu, NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_MENU), hwndMainMenu) << "the action bar is the frame's menu";
    EXPECT_EQ(hwndTitleBar, WinWindowFromID(hwndFrame, FID_TITLEBAR));
    EXPECT_EQ(hwndSysMenu, WinWindowFromID(hwndFrame, FID_SYSMENU));
    EXPECT_EQ(hwndMinMax, WinWindowFromID(hwndFrame, FID_MINMAX));
    EXPECT_NE(hwndTitleBar, NULLHANDLE);

    EXPECT_TRUE(Checked(hwndMainMenu, IDM_HLABELS));
    EXPECT_TRUE(Checked(hwndMainMenu, IDM_VLABELS));
    EXPECT_FALSE(Checked(hwndMainMenu, IDM_FREEZE));
    EXPECT_FALSE(Checked(hwndMainMenu, IDM_GRID));

    // 0x207 is line mode (0x200), both label bits (0x003) and 0x004. The freeze bit 0x010 and the
    // grid bit 0x008 start clear, in step with the marks above.
    EXPECT_EQ(displayFlags, 0x207u);
    EXPECT_EQ(sampleIntervalMs.load(), 150u);

    // Entries 0..15 are the named colours read in the default table; the
    // background starts pale grey.
    EXPECT_EQ(colorTable[0].rgb, 0xCCCCCC);
    EXPECT_EQ(colorTable[2].rgb, 0x0000FF);
    EXPECT_EQ(colorTable[7].rgb, 0x000000);
    EXPECT_EQ(colorTable[15].rgb, 0xFFFFFF);
    EXPECT_EQ(colorTable[16].rgb, 0xFF8000) << "index 16 names no standard colour: the fixed orange";
    // The two tables agree only until a colour is chosen: the colour commands copy from
    // namedColorRgb into colorTable and so need the first one unchanged.
    for (ULONG k = 0; k < 16; k++) {
        EXPECT_EQ(namedColorRgb[k], static_cast<ULONG>(colorTable[k].rgb)) << "entry " << k;
    }
    // After creation the space takes RGB values as colours.
    EXPECT_EQ(GpiQueryColorIndex(hpsClient, 0, 0x123456), 0x123456);
    // The first paint filled the plot with the background.
    const LONG x = (rclGraph.xLeft + rclGraph.xRight) / 2 + 3;
    const LONG y = (rclGraph.yBottom + rclGraph.yTop) / 2;
    // The mask drops the top byte, leaving red, green and blue to compare.
    EXPECT_EQ(host::test::PelAt(hwndClient, x, y) & 0xFFFFFF, 0xCCCCCCu);
}

// The menu messages of creation, in order: the two check marks on the action
// bar, then each absent processor's item removed from the action bar and
// then from the popup.
TEST_F(CreationTest, SendsMenuMessagesInOrder) {
    // Recording has to start before the window is created, because the messages are sent during
    // creation. With 14 processors bound, items 15 and 16 are absent, which makes four removals.
    host::test::StartRecording();
    CreateClient(14);
    const auto messages = host::test::StopRecording();
    using host::test::Delivery;
    // Expects a sent message, so a posted one does not match. The menu handles are passed in only
    // after creation has set them.
    const auto row = [](HWND hwnd, ULONG msg, ULONG mp1, ULONG mp2) {
        return host::test::ExpectedMessage{hwnd, msg, Delivery::Sent, MPFROMLONG(static_cast<LONG>(mp1)),
                                           MPFROMLONG(static_cast<LONG>(mp2))};
    };
    // The low word says which attribute bits to change and the high word gives their new values,
    // so the same bit in both turns the check mark on. In the first parameter of the rows below,
    // the low word is the item id and the 1 in the high word extends the search to submenus.
    const ULONG checked = MIA_CHECKED | (MIA_CHECKED << 16);
    const auto match =
        host::test::MatchSequence(host::test::OnlyMessages(messages, {MM_SETITEMATTR, MM_REMOVEITEM}),
                                  {
                                      row(hwndMainMenu, MM_SETITEMATTR, IDM_VLABELS | 1u << 16, checked),
                                      row(hwndMainMenu, MM_SETITEMATTR, IDM_HLABELS | 1u << 16, checked),
                                      row(hwndMainMenu, MM_REMOVEITEM, (IDM_CPUCOLOR + 15u) | 1u << 16, 0),
                                      row(hwndPopupMenu, MM_REMOVEITEM, (IDM_CPUCOLOR + 15u) | 1u << 16, 0),
                                      row(hwndMainMenu, MM_REMOVEITEM, (IDM_CPUCOLOR + 16u) | 1u << 16, 0),
                                      row(hwndPopupMenu, MM_REMOVEITEM, (IDM_CPUCOLOR + 16u) | 1u << 16, 0),
                                  });
    EXPECT_TRUE(match) << match.report;
}

struct CpuItemsCase {
    ULONG cpus;
    QStringList expected;
};

class CpuItemsTest : public ClientTest, public ::testing::WithParamInterface<CpuItemsCase> {};

// Compares the whole list, so a missing, surplus or misplaced item fails. The popup is expected to
// show no such names even with all 16 processors bound, when nothing is removed.
TEST_P(CpuItemsTest, KeepsOnlyPresentProcessors) {
    CreateClient(GetParam().cpus);
    EXPECT_EQ(CpuItems(hwndMainMenu), GetParam().expected);
    EXPECT_TRUE(CpuItems(hwndPopupMenu).isEmpty());
}

// Names count from 1, as the item ids do: "CPU 15" belongs to IDM_CPUCOLOR + 15.
QStringList CpuNames(int n) {
    QStringList names;
    for (int i = 1; i <= n; i++) {
        names << QStringLiteral("CPU %1").arg(i);
    }
    return names;
}

// Covers both ends of the range: one processor leaves a single item, and 16 leave the menu whole.
INSTANTIATE_TEST_SUITE_P(Counts, CpuItemsTest,
                         ::testing::Values(CpuItemsCase{1, CpuNames(1)}, CpuItemsCase{2, CpuNames(2)},
                                           CpuItemsCase{16, CpuNames(16)}),
                         [](const auto &param) { return "cpus" + std::to_string(param.param.cpus); });

struct OnlineCase {
    const char *name;
    ULONG cpus;
    std::vector<ULONG> status;  // all 16 entries; those from cpus on must not count
    ULONG expected;
};

class OnlineCountTest : public ClientTest, public ::testing::WithParamInterface<OnlineCase> {};

// The counter is preset to 99, a value no case expects, so a creation that skipped the recount
// would fail. This must come before CreateClient, which would otherwise have its result
// overwritten.
TEST_P(OnlineCountTest, CountsOnlineAmongBound) {
    onlineCount.store(99);
    CreateClient(GetParam().cpus, GetParam().status);
    EXPECT_EQ(onlineCount.load(), GetParam().expected);
}

// Any non-zero status counts as online except 2, the absent one: {5, 0, 7} with three bound gives
// 2, and so does {1, 2, 1}. The entries past the bound processors are mostly 1, so reading too far
// would raise the count.
INSTANTIATE_TEST_SUITE_P(
    Status, OnlineCountTest,
    ::testing::Values(OnlineCase{"all_online", 4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 4},
                      OnlineCase{"some_offline", 4, {1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2},
                      OnlineCase{"nonzero_counts", 3, {5, 0, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2},
                      OnlineCase{"absent_not_counted", 3, {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2},
                      OnlineCase{"none_bound", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0}),
    [](const auto &param) { return std::string(param.param.name); });

// Checks the layout twice, first through a real resize of the frame and then through a size
// message sent directly.
TEST_F(CreationTest, ResizeLaysOutForTheNewSize) {
    CreateClient(2);
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, 700, 400, SWP_SIZE | SWP_MOVE | SWP_SHOW));
    RECTL client;
    // The new size may reach the client only after some events have run, so the condition is
    // polled for up to five seconds. The client rectangle is read again on each pass, because the
    // frame's 700 x 400 includes its borders and bars and the client is smaller.
    ASSERT_TRUE(host::test::ProcessEventsUntil(
        [&] {
            WinQueryWindowRect(hwndClient, &client);
            return rclGraph.xRight == client.xRight - 2 * static_cast<LONG>(labelUnit) &&
                   rclGraph.yTop == client.yTop - 2 * static_cast<LONG>(textHeight);
        },
        5000))
        << "client " << client.xRight << "x" << client.yTop << ", graph right " << rclGraph.xRight;
    // WM_SIZE carries the new size; the layout follows it exactly.
    WinSendMsg(hwndClient, WM_SIZE, nullptr, MPFROM2SHORT(300, 200));
    // The window itself keeps its size, so these values can only come from the message. With the
    // pinned font (label unit 7, text height 13) the right edge is 300 - 14 = 286 and the top 200
    // - 26 = 174.
    EXPECT_EQ(rclGraph.xRight, 300 - 2 * static_cast<LONG>(labelUnit));
    EXPECT_EQ(rclGraph.yTop, 200 - 2 * static_cast<LONG>(textHeight));
}

}  // namespace
