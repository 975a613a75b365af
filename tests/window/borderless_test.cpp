// Detaching and re-attaching the frame controls: the frame without
// decorations keeps its outer rectangle and a sizing border of its own,
// moves when its client is dragged with button 1, and still passes clicks
// and double-clicks to the client; re-attaching restores it exactly.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "fixture.h"
#include "host/graphics/graphics.h"

namespace wintest {
namespace {

constexpr int SIZING_BORDER = 4;  // pels on each side of a frameless frame

struct FrameLook {
    Qt::WindowFlags flags;
    QRect outer;
    bool menuShown;
    RECTL client;
    bool visible;
};

FrameLook LookOf(const StdWindow &w, HWND menu) {
    const QWidget *top = host::test::WidgetOf(w.frame);
    RECTL rcl{};
    WinQueryWindowRect(w.client, &rcl);
    // QWidget::frameGeometry() lags behind a change of flags; the platform
    // window's margins are current.
    const QRect outer = top->geometry().marginsAdded(top->windowHandle()->frameMargins());
    return {top->windowFlags(), outer, host::test::WidgetOf(menu)->isVisible(), rcl, top->isVisible()};
}

// What the client does on a double-click: the four controls go to the
// object window (or back) and the frame is told.
void SetControlsParent(HWND frame, const HWND controls[4], HWND parent) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(WinSetParent(controls[i], parent, FALSE));
    }
    WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINMAX), nullptr);
    Drain();
}

class BorderlessTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        w_ = CreateShownWindow(100, 150, 400, 300);
        menu_ = WinLoadMenu(w_.frame, NULLHANDLE, ID_FRAME);
        ASSERT_NE(menu_, 0u);
        Drain();
        controls_[0] = WinWindowFromID(w_.frame, FID_TITLEBAR);
        controls_[1] = WinWindowFromID(w_.frame, FID_SYSMENU);
        controls_[2] = WinWindowFromID(w_.frame, FID_MINMAX);
        controls_[3] = WinWindowFromID(w_.frame, FID_MENU);
        ASSERT_EQ(controls_[3], menu_);
    }
    void Detach() { SetControlsParent(w_.frame, controls_, HWND_OBJECT); }

    // A mouse event on the client at client widget point p (Qt coordinates).
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget *client = host::test::WidgetOf(w_.client);
        QMouseEvent e(type, QPointF(p), QPointF(client->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(client, &e);
    }
    void Click(QPoint p) {
        Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // Button 1 pressed at from, moved in steps to to, released there; the
    // points stay where they were on the client when it was pressed, as the
    // pointer does on a window that follows it.
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QWidget *client = host::test::WidgetOf(w_.client);
        const QPoint globalFrom = client->mapToGlobal(from);
        for (int i = 1; i <= 4; ++i) {
            const QPoint global = globalFrom + (to - from) * i / 4;
            QMouseEvent e(QEvent::MouseMove, QPointF(client->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(client, &e);
        }
        const QPoint global = globalFrom + (to - from);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(client->mapFromGlobal(global)), QPointF(global),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &up);
    }
    // The button messages the client received, with their points.
    std::vector<std::tuple<ULONG, SHORT, SHORT>> Buttons(const std::vector<host::test::RecordedMessage> &all) {
        std::vector<std::tuple<ULONG, SHORT, SHORT>> out;
        for (const auto &m : Only(all, {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK})) {
            if (m.hwnd == w_.client) {
                out.emplace_back(m.msg, SHORT1FROMMP(m.mp1), SHORT2FROMMP(m.mp1));
            }
        }
        return out;
    }
    SWP Pos() {
        SWP swp{};
        EXPECT_TRUE(WinQueryWindowPos(w_.frame, &swp));
        return swp;
    }

    StdWindow w_;
    HWND menu_ = 0;
    HWND controls_[4] = {};
};

TEST_F(BorderlessTest, DetachingAndBackRestoresTheFrameExactly) {
    const FrameLook before = LookOf(w_, menu_);
    EXPECT_TRUE(before.menuShown);
    EXPECT_LT(before.client.yTop, 300) << "the menu bar takes its share of the frame";

    Detach();
    const FrameLook detached = LookOf(w_, menu_);
    EXPECT_TRUE(detached.flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(detached.menuShown);
    EXPECT_TRUE(detached.visible);
    EXPECT_EQ(detached.outer, before.outer) << "the frame keeps its place and size";
    EXPECT_EQ(detached.client.xRight, 400 - 2 * SIZING_BORDER) << "the sizing border stays";
    EXPECT_EQ(detached.client.yTop, 300 - 2 * SIZING_BORDER) << "the client grows into the title and menu bars";
    EXPECT_EQ(host::test::WidgetOf(w_.client)->geometry().topLeft(), QPoint(SIZING_BORDER, SIZING_BORDER));
    EXPECT_EQ(WinWindowFromID(w_.frame, FID_TITLEBAR), 0u);
    EXPECT_EQ(WinQueryWindow(controls_[0], QW_PARENT), HWND_OBJECT);
    EXPECT_TRUE(WinIsWindow(Hab(), controls_[0])) << "detached controls live on";

    SetControlsParent(w_.frame, controls_, w_.frame);
    WinInvalidateRect(w_.frame, nullptr, TRUE);
    Drain();
    const FrameLook after = LookOf(w_, menu_);
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.outer, before.outer);
    EXPECT_TRUE(after.menuShown);
    EXPECT_EQ(after.client.xRight, before.client.xRight);
    EXPECT_EQ(after.client.yTop, before.client.yTop);
    EXPECT_TRUE(after.visible);
    EXPECT_TRUE(host::test::ProcessEventsUntil([&] { return host::test::WidgetOf(w_.frame)->isActiveWindow(); }, 2000))
        << "activated again after the re-show, or Qt ignores its keys";
    EXPECT_EQ(WinWindowFromID(w_.frame, FID_TITLEBAR), controls_[0]);
    EXPECT_EQ(WinWindowFromID(w_.frame, FID_MENU), menu_);
}

TEST_F(BorderlessTest, TheSizingBorderIsDrawnAroundTheClient) {
    paintFill = CLR_GREEN;
    Detach();
    WinInvalidateRect(w_.client, nullptr, FALSE);
    Drain();
    const QImage frame = host::test::WidgetOf(w_.frame)->grab().toImage();
    const QColor face = host::test::WidgetOf(w_.frame)->palette().window().color();
    ASSERT_EQ(frame.size(), QSize(400, 300));
    // The middle of each side is the border's face colour; just inside it
    // the client starts.
    const QPoint border[] = {{2, 150}, {397, 150}, {200, 2}, {200, 297}};
    for (const QPoint &p : border) {
        EXPECT_EQ(frame.pixelColor(p), face) << p.x() << "," << p.y();
    }
    EXPECT_EQ(frame.pixelColor(SIZING_BORDER, SIZING_BORDER), QColor(0x00FF00));
    EXPECT_EQ(frame.pixelColor(400 - SIZING_BORDER - 1, 300 - SIZING_BORDER - 1), QColor(0x00FF00));
}

TEST_F(BorderlessTest, ClicksAndDoubleClicksStillReachTheClient) {
    Detach();
    RECTL rcl{};
    WinQueryWindowRect(w_.client, &rcl);
    const SWP before = Pos();
    host::test::StartRecording();
    Click(QPoint(0, 0));  // the client's own corner pel is the client's, not the border's
    Click(QPoint(50, 60));
    Mouse(QEvent::MouseButtonDblClick, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(50, 60), Qt::LeftButton, Qt::NoButton);
    Drain();
    const auto top = static_cast<SHORT>(rcl.yTop - 1);
    const auto y = static_cast<SHORT>(rcl.yTop - 1 - 60);
    EXPECT_EQ(Buttons(host::test::StopRecording()), (std::vector<std::tuple<ULONG, SHORT, SHORT>>{
                                                        {WM_BUTTON1DOWN, 0, top},
                                                        {WM_BUTTON1UP, 0, top},
                                                        {WM_BUTTON1DOWN, 50, y},
                                                        {WM_BUTTON1UP, 50, y},
                                                        {WM_BUTTON1DBLCLK, 50, y},
                                                        {WM_BUTTON1UP, 50, y},
                                                    }));
    EXPECT_EQ(Pos().x, before.x) << "a click does not move the frame";
    EXPECT_EQ(Pos().y, before.y);
}

TEST_F(BorderlessTest, DraggingTheClientWithButtonOneMovesTheFrame) {
    Detach();
    RECTL rcl{};
    WinQueryWindowRect(w_.client, &rcl);
    const SWP before = Pos();
    host::test::StartRecording();
    Drag(QPoint(50, 60), QPoint(50 + 70, 60 + 40));  // 70 right, 40 down
    const bool moved = host::test::ProcessEventsUntil([&] { return Pos().x == before.x + 70; }, 2000);
    Drain();
    const auto all = host::test::StopRecording();
    ASSERT_TRUE(moved) << "the frame stands at x " << Pos().x << ", was " << before.x;
    EXPECT_EQ(Pos().y, before.y - 40) << "desktop y grows upward";
    EXPECT_EQ(Pos().cx, before.cx);
    EXPECT_EQ(Pos().cy, before.cy);
    bool routed = false;
    for (const auto &m : Only(all, {WM_ADJUSTWINDOWPOS})) {
        routed = routed || m.hwnd == w_.frame;
    }
    EXPECT_TRUE(routed) << "the move passes through the frame's procedure chain";
    // The press ends for the client where it began, and nothing more comes.
    const auto y = static_cast<SHORT>(rcl.yTop - 1 - 60);
    EXPECT_EQ(Buttons(all),
              (std::vector<std::tuple<ULONG, SHORT, SHORT>>{{WM_BUTTON1DOWN, 50, y}, {WM_BUTTON1UP, 50, y}}));

    // The next click is a click again.
    host::test::StartRecording();
    Click(QPoint(10, 10));
    Drain();
    EXPECT_EQ(Buttons(host::test::StopRecording()).size(), 2u);
    EXPECT_EQ(Pos().x, before.x + 70);
}

TEST_F(BorderlessTest, ADecoratedFrameDoesNotMoveWithTheClient) {
    const SWP before = Pos();
    host::test::StartRecording();
    Drag(QPoint(50, 60), QPoint(120, 100));
    Drain();
    const auto buttons = Buttons(host::test::StopRecording());
    EXPECT_EQ(Pos().x, before.x);
    EXPECT_EQ(Pos().y, before.y);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(std::get<0>(buttons[1]), WM_BUTTON1UP);
    EXPECT_EQ(std::get<1>(buttons[1]), 120) << "the release comes where the pointer let go";
}

}  // namespace
}  // namespace wintest
