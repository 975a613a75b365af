// The mouse and drops on the graph window: the popup menu on button 2 with
// its check marks, colours and fonts dropped on the graph, and the
// double-click that detaches the frame controls and attaches them again.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "client/client.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"

namespace {

class InputTest : public ClientTest {
protected:
    void TearDown() override {
        if (QWidget *popup = host::test::WidgetOf(hwndPopupMenu)) {
            popup->hide();
        }
        if (frameControlsHidden) {
            ShowFrameControls(hwndFrame);
        }
        ClientTest::TearDown();
    }

    static QMenu *Popup() { return qobject_cast<QMenu *>(host::test::WidgetOf(hwndPopupMenu)); }

    static void Command(USHORT id) { WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), nullptr); }
};

// Sets on the popup menu, in table order, as (item, checked).
std::vector<std::pair<USHORT, bool>> PopupMarks(const std::vector<host::test::RecordedMessage> &messages) {
    std::vector<std::pair<USHORT, bool>> marks;
    for (const auto &m : messages) {
        if (m.hwnd == hwndPopupMenu && m.msg == MM_SETITEMATTR) {
            EXPECT_EQ(SHORT2FROMMP(m.mp1), TRUE) << "submenus included";
            EXPECT_EQ(SHORT1FROMMP(m.mp2), MIA_CHECKED) << "mask";
            marks.emplace_back(SHORT1FROMMP(m.mp1), SHORT2FROMMP(m.mp2) == MIA_CHECKED);
        }
    }
    return marks;
}

// The popup's marks follow displayFlags each time it opens, whatever
// changed them; it opens with its corner at the pointer.
TEST_F(InputTest, PopupOpensAtThePointerWithMarksFromTheFlags) {
    CreateClient(2);
    struct Step {
        ULONG flags;
        std::vector<std::pair<USHORT, bool>> marks;
    };
    const std::vector<Step> steps = {
        {0x207, {{IDM_VLABELS, true}, {IDM_HLABELS, true}, {IDM_FREEZE, false}, {IDM_GRID, false}}},
        {0x21D, {{IDM_VLABELS, true}, {IDM_HLABELS, false}, {IDM_FREEZE, true}, {IDM_GRID, true}}},
        {0x106, {{IDM_VLABELS, false}, {IDM_HLABELS, true}, {IDM_FREEZE, false}, {IDM_GRID, false}}},
    };
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    for (const Step &step : steps) {
        displayFlags = step.flags;
        POINTL at = {40, 250};  // high enough for the menu to fit below it
        host::test::StartRecording();
        const MRESULT answer = WinSendMsg(hwndClient, WM_BUTTON2UP, MPFROM2SHORT(40, 250), nullptr);
        const auto messages = host::test::StopRecording();
        EXPECT_EQ(LONGFROMMR(answer), 0);
        EXPECT_EQ(PopupMarks(messages), step.marks) << host::test::Describe(messages);
        ASSERT_TRUE(host::test::ProcessEventsUntil([] { return Popup()->isVisible(); }, 2000));
        EXPECT_EQ(Popup()->actions().isEmpty(), false);
        EXPECT_EQ(ActionWithId(Popup(), IDM_FREEZE)->isChecked(), (step.flags & DF_FREEZE) != 0);
        EXPECT_EQ(ActionWithId(Popup(), IDM_GRID)->isChecked(), (step.flags & DF_GRID) != 0);
        WinMapWindowPoints(hwndClient, HWND_DESKTOP, &at, 1);
        EXPECT_EQ(Popup()->geometry().topLeft(), QPoint(at.x, cyScreen - 1 - at.y));
        Popup()->hide();
    }
}

// A command changed by accelerator shows on the popup when it next opens,
// and an item chosen there comes back to the client as its command.
TEST_F(InputTest, PopupChoiceReachesTheClient) {
    CreateClient(2);
    Command(IDM_FREEZE);
    WinSendMsg(hwndClient, WM_BUTTON2UP, MPFROM2SHORT(10, 10), nullptr);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return Popup()->isVisible(); }, 2000));
    EXPECT_TRUE(ActionWithId(Popup(), IDM_FREEZE)->isChecked());
    ActionWithId(Popup(), IDM_GRID)->trigger();
    Popup()->hide();
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return (displayFlags & DF_GRID) != 0; }, 2000));
    EXPECT_TRUE(Checked(hwndMainMenu, IDM_GRID));
}

// Drags mime onto client pel (x, y) (application coordinates) and drops it
// there, as a drag from a colour picker arrives. Answers whether it was taken.
bool DropAt(const QMimeData &mime, LONG x, LONG y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *client = host::test::WidgetOf(hwndClient);
    RECTL rcl{};
    WinQueryWindowRect(hwndClient, &rcl);
    const QPoint at(x, rcl.yTop - 1 - y);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(client, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(client, &drop);
    return drop.isAccepted();
}

bool DropColour(LONG rgb, POINTL at, bool ctrl = false) {
    QMimeData mime;
    mime.setColorData(QColor::fromRgb(static_cast<QRgb>(rgb)));
    return DropAt(mime, at.x, at.y, ctrl ? Qt::ControlModifier : Qt::NoModifier);
}

// Where each bar stands: half way up a bar of value 80 %, in the middle of
// series s's slot (s = cpuCount: the average).
POINTL OnBar(ULONG s) {
    const ULONG sw = static_cast<ULONG>(rclGraph.xRight - rclGraph.xLeft) / (cpuCount + 2), m = sw / 4;
    const LONG left = rclGraph.xLeft + static_cast<LONG>(m + sw * s + (s == cpuCount ? 2 * m : 0));
    const ULONG h = static_cast<ULONG>(rclGraph.yTop - rclGraph.yBottom) * 80 / 100;
    return {left + static_cast<LONG>(sw / 2), rclGraph.yBottom + static_cast<LONG>(h / 2)};
}

// In the gap between the processor bars and the average bar.
POINTL InTheGap() {
    const ULONG sw = static_cast<ULONG>(rclGraph.xRight - rclGraph.xLeft) / (cpuCount + 2), m = sw / 4;
    return {rclGraph.xLeft + static_cast<LONG>(m + sw * cpuCount + m), rclGraph.yBottom + 10};
}

struct DropCase {
    const char *name;
    ULONG cpus;
    ULONG mode;
    int target;  // series under the drop point; -1: the gap beside the bars
    bool ctrl;
    ULONG entry;  // colorTable entry that takes the colour
};

class ColourDropTest : public InputTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ColourDropTest, RecolourTheBarUnderThePointOrTheBackground) {
    const DropCase &c = GetParam();
    CreateClient(c.cpus);
    // Away from the desktop's origin, so that client and desktop points differ.
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, HWND_TOP, 130, 90, 0, 0, SWP_MOVE));
    ASSERT_TRUE(host::test::ProcessEventsUntil(
        [] {
            POINTL origin{0, 0};
            WinMapWindowPoints(hwndClient, HWND_DESKTOP, &origin, 1);
            return origin.x >= 130 && origin.y >= 90;
        },
        2000));
    ShowSample(3);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(80);
    }
    Command(c.mode == DF_BAR ? IDM_BAR : IDM_LINE);
    UpdateNow();
    ColorEntry before[17];
    std::copy(std::begin(colorTable), std::end(colorTable), before);

    const POINTL at = c.target < 0 ? InTheGap() : OnBar(static_cast<ULONG>(c.target));
    constexpr LONG kDropped = 0x3366CC;
    ASSERT_TRUE(DropColour(kDropped, at, c.ctrl));
    for (ULONG k = 0; k < 17; k++) {
        EXPECT_EQ(colorTable[k].rgb, k == c.entry ? kDropped : before[k].rgb) << "entry " << k;
    }
    // The whole client is repainted with the new colour.
    RECTL client = ClientRect();
    const QImage before_paint = Snapshot();
    const auto messages = PaintNow();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const auto &m) { return m.msg == WM_PAINT; }), 1);
    if (c.entry == 0) {
        EXPECT_EQ(Pel(Snapshot(), 0, 0), static_cast<QRgb>(kDropped));
        EXPECT_EQ(Pel(Snapshot(), client.xRight - 1, client.yTop - 1), static_cast<QRgb>(kDropped));
    } else {
        EXPECT_EQ(Pel(Snapshot(), at.x, at.y), static_cast<QRgb>(kDropped));
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, ColourDropTest,
                         ::testing::Values(DropCase{"line_on_a_bar_position", 2, DF_LINE, 0, false, 0},
                                           DropCase{"line_ctrl", 2, DF_LINE, 1, true, 0},
                                           DropCase{"bar_beside_the_bars", 2, DF_BAR, -1, false, 0},
                                           DropCase{"bar_on_processor_1", 2, DF_BAR, 0, false, 1},
                                           DropCase{"bar_on_processor_2_ctrl", 2, DF_BAR, 1, true, 2},
                                           DropCase{"bar_on_the_average", 2, DF_BAR, 2, false, 3},
                                           DropCase{"bar_on_processor_16", 16, DF_BAR, 15, false, 16},
                                           DropCase{"bar_on_the_average_of_16", 16, DF_BAR, 16, false, 1}),
                         [](const auto &param) { return std::string(param.param.name); });

// While frozen a drop is tested against the bars as frozen, not the ring.
TEST_F(InputTest, FrozenDropHitsTheFrozenBar) {
    CreateClient(2);
    ShowSample(3);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(80);
    }
    Command(IDM_BAR);
    Command(IDM_FREEZE);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(0);  // the ring moved on
    }
    ASSERT_TRUE(DropColour(0x112233, OnBar(1)));
    EXPECT_EQ(colorTable[2].rgb, 0x112233);
}

// A redraw outside a paint while frozen (the grid toggle, a confirmed
// sample rate) shows the newest sample: a drop above a bar that dropped
// since the freeze hits the background, as the screen shows it.
TEST_F(InputTest, FrozenDropAfterARedrawHitsWhatIsDrawn) {
    CreateClient(2);
    ShowSample(3);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(80);
    }
    Command(IDM_BAR);
    Command(IDM_FREEZE);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(10);  // the ring moved on
    }
    Command(IDM_GRID);
    const LONG series2 = colorTable[2].rgb;
    ASSERT_NE(Pel(Snapshot(), OnBar(1).x, OnBar(1).y), static_cast<QRgb>(series2)) << "the redraw shows 10 %";
    ASSERT_TRUE(DropColour(0x112233, OnBar(1)));
    EXPECT_EQ(colorTable[2].rgb, series2) << "the bar that is no longer there was recoloured";
    EXPECT_EQ(colorTable[0].rgb, 0x112233);
}

// A live drop is tested against the bars as shown, not against the slot the
// sampler is refilling (which still holds a sample of 100 cycles earlier).
TEST_F(InputTest, LiveDropHitsTheBarAsShown) {
    CreateClient(2);
    ShowSample(3);
    for (ULONG row = 0; row < HISTORY_ROWS; row++) {
        utilHistory[row * HISTORY_SLOTS + 3].store(80);
        utilHistory[row * HISTORY_SLOTS + 4].store(0);
    }
    Command(IDM_BAR);
    UpdateNow();
    sampleIndex.store(4);  // the sampler's next cycle has begun
    ASSERT_TRUE(DropColour(0x445566, OnBar(1)));
    EXPECT_EQ(colorTable[2].rgb, 0x445566);
}

TEST_F(InputTest, FontDropLaysOutAnewAndRepaintsAll) {
    CreateClient(2);
    const ULONG smallHeight = textHeight;
    QMimeData mime;
    mime.setText(QStringLiteral("16.Helv"));
    ASSERT_TRUE(DropAt(mime, 50, 50));
    EXPECT_GT(textHeight, smallHeight + 5);
    EXPECT_EQ(rclGraph.yBottom, 3 * static_cast<LONG>(textHeight));
    const RECTL client = ClientRect();
    EXPECT_EQ(rclGraph.yTop, client.yTop - 2 * static_cast<LONG>(textHeight));
    const auto area = PaintedArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->xLeft, 0);
    EXPECT_EQ(area->yBottom, 0);
    EXPECT_EQ(area->xRight, client.xRight - 1);
    EXPECT_EQ(area->yTop, client.yTop - 1);
}

// Any other parameter only repaints the whole client.
TEST_F(InputTest, OtherParameterOnlyRepaints) {
    CreateClient(2);
    ColorEntry before[17];
    std::copy(std::begin(colorTable), std::end(colorTable), before);
    const RECTL graph = rclGraph;
    rclGraph.xRight -= 7;  // a new layout would put it back
    LONG value = 0x445566;
    WinSetPresParam(hwndClient, 2, sizeof value, &value);
    EXPECT_EQ(rclGraph.xRight, graph.xRight - 7);
    rclGraph = graph;
    for (ULONG k = 0; k < 17; k++) {
        EXPECT_EQ(colorTable[k].rgb, before[k].rgb) << "entry " << k;
    }
    const auto area = PaintedArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->xLeft, 0);
    EXPECT_EQ(area->yBottom, 0);
}

// The frame's children in z-order, from the top.
std::vector<HWND> FrameChildren() {
    std::vector<HWND> children;
    for (HWND child = WinQueryWindow(hwndFrame, QW_TOP); child != NULLHANDLE && children.size() < 32;
         child = WinQueryWindow(child, QW_NEXT)) {
        children.push_back(child);
    }
    return children;
}

std::vector<host::test::RecordedMessage> DoubleClick() {
    host::test::StartRecording();
    const MRESULT answer = WinSendMsg(hwndClient, WM_BUTTON1DBLCLK, MPFROM2SHORT(20, 20), nullptr);
    EXPECT_EQ(LONGFROMMR(answer), 0);
    return host::test::StopRecording();
}

TEST_F(InputTest, DoubleClicksDetachAndRestoreTheFrameControls) {
    CreateClient(2);
    const std::vector<HWND> children = FrameChildren();
    SWP frameBefore{};
    WinQueryWindowPos(hwndFrame, &frameBefore);
    const RECTL clientBefore = ClientRect();
    ASSERT_FALSE(frameControlsHidden);

    auto messages = DoubleClick();
    EXPECT_TRUE(frameControlsHidden);
    for (HWND control : {hwndTitleBar, hwndSysMenu, hwndMinMax, hwndMainMenu}) {
        EXPECT_EQ(WinQueryWindow(control, QW_PARENT), HWND_OBJECT) << control;
        EXPECT_TRUE(WinIsWindow(hab, control)) << "the control must live on";
    }
    for (ULONG id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_MENU}) {
        EXPECT_EQ(WinWindowFromID(hwndFrame, id), NULLHANDLE) << id;
    }
    const auto updates = [](const std::vector<host::test::RecordedMessage> &all) {
        std::vector<ULONG> flags;
        for (const auto &m : all) {
            if (m.msg == WM_UPDATEFRAME) {
                EXPECT_EQ(m.hwnd, hwndFrame);
                EXPECT_TRUE(m.sent);
                flags.push_back(ULONGFROMMP(m.mp1));
            }
        }
        return flags;
    };
    EXPECT_EQ(updates(messages), std::vector<ULONG>{55}) << host::test::Describe(messages);
    EXPECT_TRUE(host::test::WidgetOf(hwndFrame)->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return ClientRect().yTop > clientBefore.yTop; }, 2000))
        << "the client did not grow into the menu bar's space";

    // Every command stays reachable: the accelerators belong to the frame.
    QKeyEvent ctrlG(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier);
    QApplication::sendEvent(host::test::WidgetOf(hwndClient), &ctrlG);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return (displayFlags & DF_GRID) != 0; }, 2000));
    Drain();

    messages = DoubleClick();
    EXPECT_FALSE(frameControlsHidden);
    EXPECT_EQ(updates(messages), std::vector<ULONG>{55}) << host::test::Describe(messages);
    EXPECT_EQ(FrameChildren(), children) << "the controls came back in another order";
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_TITLEBAR), hwndTitleBar);
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_MENU), hwndMainMenu);
    EXPECT_FALSE(host::test::WidgetOf(hwndFrame)->windowFlags() & Qt::FramelessWindowHint);
    // The whole frame is repainted, the client with it.
    const auto paint = PaintNow();
    EXPECT_TRUE(std::any_of(paint.begin(), paint.end(), [](const auto &m) {
        return m.hwnd == hwndClient && m.msg == WM_PAINT;
    })) << host::test::Describe(paint);
    ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return ClientRect().yTop == clientBefore.yTop; }, 2000));
    SWP frameAfter{};
    WinQueryWindowPos(hwndFrame, &frameAfter);
    EXPECT_EQ(frameAfter.x, frameBefore.x);
    EXPECT_EQ(frameAfter.y, frameBefore.y);
    EXPECT_EQ(frameAfter.cx, frameBefore.cx);
    EXPECT_EQ(frameAfter.cy, frameBefore.cy);
}

// A person's double-click arrives through the queue like any other.
TEST_F(InputTest, RealDoubleClickReachesTheToggle) {
    CreateClient(2);
    QWidget *client = host::test::WidgetOf(hwndClient);
    const QPoint at(30, 30);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, client->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(client, &dbl);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return frameControlsHidden != FALSE; }, 2000));
}

}  // namespace
