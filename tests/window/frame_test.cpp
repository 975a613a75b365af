// Standard frame windows: creation, the frame controls, placement in
// desktop coordinates, the subclass chain with WM_ADJUSTWINDOWPOS (also for
// a drag the host did not make), the close path and destruction.
#include <QApplication>
#include <QWidget>

#include "fixture.h"

namespace wintest {
namespace {

using FrameTest = WindowTest;

// The procedure MinWidthProc replaced, to which it hands on what it doesn't answer itself. It is
// null until a test stores the result of WinSubclassWindow.
PFNWP previousFrameProc = nullptr;
// An outer width, decorations included: with 2-pel borders the client is then 392 wide.
constexpr LONG MIN_WIDTH = 396;

// Holds a minimum width with the left edge in place, as the program does.
MRESULT MinWidthProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // mp1 points at the proposed position, and edits made there in place decide what the frame
    // gets.
    if (msg == WM_ADJUSTWINDOWPOS) {
        auto *swp = static_cast<SWP *>(mp1);
        // Without SWP_SIZE the cx field carries no request, so a pure move or activation goes on
        // down the chain.
        if ((swp->fl & SWP_SIZE) != 0) {
            SWP now{};
            if (swp->cx < MIN_WIDTH) {
                swp->cx = MIN_WIDTH;
                // Dragging the left border changes x along with cx, so correcting cx alone would
                // push the frame to the right. The window still has its old position here: a frame
                // at 100 proposed as x 400, width 300 becomes x 100, width 396.
                if ((swp->fl & SWP_MOVE) != 0 && WinQueryWindowPos(hwnd, &now)) {
                    swp->x = now.x;
                }
            }
            // Size changes are answered here and don't reach the previous procedure, even when the
            // width was already sufficient.
            return MRFROMLONG(static_cast<LONG>(AWP_ACTIVATE));
        }
    }
    return previousFrameProc(hwnd, msg, mp1, mp2);
}

// The width of the decorations on each side (the offscreen platform
// simulates a 2-pel frame around decorated windows).
LONG Border(HWND frame) {
    // Qt's geometry() leaves the decorations out and frameGeometry() includes them, so the
    // difference of the left edges is one border. The tests use it for all four sides.
    const QWidget *top = host::test::WidgetOf(frame);
    return top->geometry().left() - top->frameGeometry().left();
}

SWP PosOf(HWND hwnd) {
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp));
    return swp;
}

// Recording covers just the creation call, so the client's WM_CREATE must have been sent before
// WinCreateStdWindow returned, and after the frame's own.
TEST_F(FrameTest, ClientGetsCreateInsideTheCallAndTheFrameStartsInvisible) {
    ASSERT_TRUE(WinRegisterClass(Hab(), "WinTestClient2", WinDefWindowProc, CS_SIZEREDRAW, 0));
    ULONG flags = FRAME_FLAGS;
    HWND client = 0;
    host::test::StartRecording();
    const HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WinTestClient2", "", 0, NULLHANDLE, ID_FRAME, &client);
    const auto seen = Only(host::test::StopRecording(), {WM_CREATE});
    ASSERT_NE(frame, 0u);
    ASSERT_NE(client, 0u);
    ExpectSequence(seen, {{frame, WM_CREATE, true}, {client, WM_CREATE, true}});
    // The style argument was 0, without WS_VISIBLE. This lets a caller place the frame before
    // anyone sees it, as CreateShownWindow does.
    EXPECT_FALSE(WinIsWindowVisible(frame));
    EXPECT_EQ(WinQueryWindow(client, QW_PARENT), frame);
    EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    EXPECT_NE(WinWindowFromID(frame, FID_TITLEBAR), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_SYSMENU), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_MINMAX), 0u);
    EXPECT_EQ(WinWindowFromID(frame, FID_MENU), 0u) << "FCF_MENU is not among the flags";
    const Qt::WindowFlags qt = host::test::WidgetOf(frame)->windowFlags();
    EXPECT_TRUE(qt & Qt::WindowTitleHint);
    EXPECT_TRUE(qt & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(qt & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(qt & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(qt & Qt::FramelessWindowHint);
}

TEST_F(FrameTest, CreationFailsCleanlyForAnUnknownClass) {
    ULONG flags = FRAME_FLAGS;
    // Starts at a non-zero value so that the check for 0 below proves the failing call wrote to
    // it.
    HWND client = 123;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "NoSuchClass", "", 0, NULLHANDLE, ID_FRAME, &client), 0u);
    EXPECT_EQ(client, 0u);
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_CLASS_NOT_REGISTERED);
}

TEST_F(FrameTest, PlacementIsInDesktopCoordinatesFromTheBottomLeft) {
    const StdWindow w = CreateShownWindow(100, 150, 400, 300);
    const SWP swp = PosOf(w.frame);
    EXPECT_EQ(swp.x, 100);
    EXPECT_EQ(swp.y, 150);
    EXPECT_EQ(swp.cx, 400);
    EXPECT_EQ(swp.cy, 300);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const QRect qt = host::test::WidgetOf(w.frame)->frameGeometry();
    // Qt counts down from the top of the screen, these coordinates up from the bottom. The frame's
    // upper edge is at 150 + 300 = 450, so on a screen 600 high Qt's top would be 150.
    EXPECT_EQ(qt.top(), screenHeight - (150 + 300));
    EXPECT_EQ(qt.left(), 100);
    EXPECT_EQ(qt.height(), 300) << "the frame's rectangle includes its decorations";
    const LONG b = Border(w.frame);
    RECTL rcl{};
    ASSERT_TRUE(WinQueryWindowRect(w.client, &rcl));
    EXPECT_EQ(rcl.xLeft, 0);
    EXPECT_EQ(rcl.yBottom, 0);
    // The frame loses a border on both sides: with 2 pels each, 400 by 300 leaves a client of 396
    // by 296.
    EXPECT_EQ(rcl.xRight, 400 - 2 * b);
    EXPECT_EQ(rcl.yTop, 300 - 2 * b);
    // Client (0, 0) is the bottom-left pel of the client on the desktop.
    POINTL ptl[2] = {{0, 0}, {10, 20}};
    ASSERT_TRUE(WinMapWindowPoints(w.client, HWND_DESKTOP, ptl, 2));
    EXPECT_EQ(ptl[0].x, 100 + b);
    EXPECT_EQ(ptl[0].y, 150 + b);
    EXPECT_EQ(ptl[1].x, 110 + b);
    EXPECT_EQ(ptl[1].y, 170 + b);
    // Maps the converted points back in the same array, so this checks the round trip.
    ASSERT_TRUE(WinMapWindowPoints(HWND_DESKTOP, w.client, ptl, 2));
    EXPECT_EQ(ptl[1].x, 10);
    EXPECT_EQ(ptl[1].y, 20);
}

TEST_F(FrameTest, ResizeSendsWmSizeAndRepaintsTheWholeClient) {
    const StdWindow w = CreateShownWindow(100, 150, 400, 300);
    host::test::StartRecording();
    // With SWP_SIZE alone, the zeros for position and z-order are ignored.
    ASSERT_TRUE(WinSetWindowPos(w.frame, 0, 0, 0, 500, 250, SWP_SIZE));
    Drain();
    const auto seen = Only(host::test::StopRecording(), {WM_ADJUSTWINDOWPOS, WM_SIZE, WM_PAINT});
    ExpectSequence(seen, {{w.frame, WM_ADJUSTWINDOWPOS, true}, {w.client, WM_SIZE, true}, {w.client, WM_PAINT, false}});
    // Fatal, because the next lines index into the sequence.
    ASSERT_EQ(seen.size(), 3u);
    // Both borders together, unlike b in the other tests. With 2-pel borders it is 4, so WM_SIZE
    // carries the old size 396 by 296 in mp1 and the new size 496 by 246 in mp2.
    const auto b = static_cast<USHORT>(2 * Border(w.frame));
    EXPECT_EQ(seen[1].mp1, MPFROM2SHORT(400 - b, 300 - b));
    EXPECT_EQ(seen[1].mp2, MPFROM2SHORT(500 - b, 250 - b));
    EXPECT_EQ(lastPaintRect.xRight, 500 - b);  // CS_SIZEREDRAW: the whole client
    EXPECT_EQ(lastPaintRect.yTop, 250 - b);
    // Keeping the bottom at 150 while the height drops from 300 to 250 means that Qt's top edge
    // has to move down by 50.
    EXPECT_EQ(PosOf(w.frame).y, 150) << "the bottom edge stays where it was";
}

TEST_F(FrameTest, SubclassHoldsTheMinimumWidthForProgramAndUserChanges) {
    const StdWindow w = CreateShownWindow(100, 150, 600, 300);
    previousFrameProc = WinSubclassWindow(w.frame, MinWidthProc);
    ASSERT_NE(previousFrameProc, nullptr);

    // The program asks for too narrow a frame.
    ASSERT_TRUE(WinSetWindowPos(w.frame, 0, 0, 0, 200, 300, SWP_SIZE));
    EXPECT_EQ(PosOf(w.frame).cx, MIN_WIDTH);

    // The user drags the left border to the right, past the minimum: the
    // change passes through the chain and the answer is put back.
    QWidget *top = host::test::WidgetOf(w.frame);
    host::test::StartRecording();
    // Moves only the left edge: the outer width falls from 600 to 300 and x goes from 100 to 400.
    // Going through Qt directly imitates a change by the window manager.
    top->setGeometry(top->geometry().adjusted(300, 0, 0, 0));
    // The correction may arrive through later events, so wait for the width instead of checking at
    // once.
    host::test::ProcessEventsUntil([&] { return top->frameGeometry().width() == MIN_WIDTH; }, 2000);
    const auto seen = Only(host::test::StopRecording(), {WM_ADJUSTWINDOWPOS});
    ASSERT_FALSE(seen.empty()) << "a change the host did not make must pass through the chain";
    EXPECT_EQ(seen.front().hwnd, w.frame);
    EXPECT_EQ(top->frameGeometry().width(), MIN_WIDTH);
    EXPECT_EQ(PosOf(w.frame).x, 100) << "the left edge stays in place";
    EXPECT_EQ(top->frameGeometry().left(), 100);
    const LONG b = Border(w.frame);
    // Qt's minimumWidth() excludes the decorations while MIN_WIDTH includes them, hence the two
    // borders added.
    EXPECT_GE(top->minimumWidth() + 2 * b, MIN_WIDTH) << "the window manager learns the minimum";

    // A drag that stays wide enough is taken as it is.
    top->setGeometry(QRect(120 + b, top->geometry().top(), 450 - 2 * b, top->geometry().height()));
    // The rectangle set above is without decorations: starting at 120 + b and 450 - 2 * b wide, it
    // gives an outer frame at 120 that is 450 wide.
    host::test::ProcessEventsUntil([&] { return PosOf(w.frame).cx == 450; }, 2000);
    EXPECT_EQ(PosOf(w.frame).x, 120);
    EXPECT_EQ(PosOf(w.frame).cx, 450);
}

TEST_F(FrameTest, WindowManagerCloseReachesTheClientThroughTheFrame) {
    const StdWindow w = CreateShownWindow();
    host::test::StartRecording();
    host::test::WidgetOf(w.frame)->close();
    QMSG qmsg{};
    // WinGetMsg returns FALSE on WM_QUIT, which WinDefWindowProc posts when the client passes it
    // WM_CLOSE. If the close never reached the client, this loop would wait instead of failing.
    while (WinGetMsg(Hab(), &qmsg, 0, 0, 0)) {
        WinDispatchMsg(Hab(), &qmsg);
    }
    // The close is posted to the frame, which then sends it on to the client.
    ExpectSequence(Only(host::test::StopRecording(), {WM_CLOSE}),
                   {{w.frame, WM_CLOSE, false}, {w.client, WM_CLOSE, true}});
    EXPECT_TRUE(WinIsWindow(Hab(), w.frame)) << "closing is the program's decision";
    EXPECT_TRUE(host::test::WidgetOf(w.frame)->isVisible());
}

TEST_F(FrameTest, DestroyingTheFrameDestroysTheClientAndControls) {
    const StdWindow w = CreateShownWindow();
    // Fetched beforehand, because a destroyed frame can no longer be asked for its children.
    const HWND title = WinWindowFromID(w.frame, FID_TITLEBAR);
    host::test::StartRecording();
    ASSERT_TRUE(WinDestroyWindow(w.frame));
    const auto seen = Only(host::test::StopRecording(), {WM_DESTROY});
    EXPECT_FALSE(WinIsWindow(Hab(), w.frame));
    EXPECT_FALSE(WinIsWindow(Hab(), w.client));
    EXPECT_FALSE(WinIsWindow(Hab(), title));
    ASSERT_FALSE(seen.empty());
    // The parent hears of the destruction before its children do.
    EXPECT_EQ(seen.front().hwnd, w.frame);
    EXPECT_FALSE(WinDestroyWindow(w.frame));
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_INVALID_HWND);
}

TEST_F(FrameTest, TitleFollowsTheWindowText) {
    const StdWindow w = CreateShownWindow();
    char title[41];
    // The returned length leaves out the terminating zero, which the buffer must still have room
    // for.
    ASSERT_EQ(WinLoadString(Hab(), NULLHANDLE, IDS_TITLE, sizeof title, title), 13);
    ASSERT_TRUE(WinSetWindowText(w.frame, title));
    EXPECT_EQ(host::test::WidgetOf(w.frame)->windowTitle(), QStringLiteral("Orvo Moravane"));
    char back[41];
    EXPECT_EQ(WinQueryWindowText(w.frame, sizeof back, back), 13);
    EXPECT_STREQ(back, "Orvo Moravane");
}

}  // namespace
}  // namespace wintest
