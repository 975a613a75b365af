// The paint model: every client window has a backing store behind its
// window DC; WinBeginPaint answers the bounding box of the invalid region and
// clips drawing to the region itself; the frame has its client erase first
// when the frame itself changed; drawing outside a paint goes straight to
// the store.
#include "fixture.h"
#include "host/graphics/graphics.h"
#include "host/window/surface.h"

namespace wintest {
namespace {

// Every paint fills the whole window red: only the update region may change.
class PaintTest : public WindowTest {
protected:
    // Leaves each test with a white client and a paint count of 0. The window's first paint is
    // red, so it has to be over before the white fill; any red pel found later comes from the test
    // itself.
    void SetUp() override {
        WindowTest::SetUp();
        // Set anew for every test because the value outlives a test, and one of them changes it to
        // NO_FILL.
        paintFill = CLR_RED;
        ASSERT_TRUE(WinRegisterClass(Hab(), "WinTestFill", PaintingProc, CS_SIZEREDRAW, 0));
        ULONG flags = FRAME_FLAGS;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WinTestFill", "", 0, NULLHANDLE, ID_FRAME, &client_);
        ASSERT_NE(frame_, 0u);
        WinSetWindowPos(frame_, HWND_TOP, 50, 50, 300, 200, SWP_SIZE | SWP_MOVE | SWP_SHOW);
        // Lets the first paint happen now. Left pending, it would cover the white fill below and
        // be counted in the test.
        Drain();
        hdc_ = WinOpenWindowDC(client_);
        SIZEL size{0, 0};
        // GPIA_ASSOC ties the presentation space to the device context as it is created, so the
        // context has to be opened first.
        hps_ = GpiCreatePS(Hab(), hdc_, &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
        ASSERT_NE(hps_, 0u);
        // The realized colour is the form in which pels are read back, so Pel's results can be
        // compared with it directly.
        red_ = GpiQueryRGBColor(hps_, LCOLOPT_REALIZED, CLR_RED);
        white_ = WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0);
        RECTL all{};
        WinQueryWindowRect(client_, &all);
        WinFillRect(hps_, &all, CLR_WHITE);
        white_ = GpiQueryRGBColor(hps_, LCOLOPT_REALIZED, CLR_WHITE);
        paintCount = 0;
    }
    void TearDown() override {
        // The presentation space goes first, while the window whose context it draws on still
        // exists.
        GpiDestroyPS(hps_);
        WindowTest::TearDown();
    }
    LONG Pel(LONG x, LONG y) { return static_cast<LONG>(host::test::PelAt(client_, x, y)); }
    HWND frame_ = 0, client_ = 0;
    HDC hdc_ = 0;
    HPS hps_ = 0;
    LONG red_ = 0, white_ = 0;
};

TEST_F(PaintTest, WindowDeviceContextIsTheBackingStore) {
    EXPECT_EQ(host::WindowFromDC(hdc_), client_);
    RECTL rcl{};
    WinQueryWindowRect(client_, &rcl);
    ASSERT_NE(host::BackingStore(client_), nullptr);
    // A window's own rectangle starts at 0, 0, so its right and top edges are the width and the
    // height.
    EXPECT_EQ(host::BackingStore(client_)->width(), rcl.xRight);
    EXPECT_EQ(host::BackingStore(client_)->height(), rcl.yTop);
    EXPECT_EQ(WinOpenWindowDC(frame_), 0u) << "the frame has no store of its own";
    EXPECT_EQ(host::WindowFromDC(0x1234), 0u);
}

TEST_F(PaintTest, UpdateRectangleIsTheBoundingBoxAndDrawingIsClippedToTheRegion) {
    const RECTL a{10, 10, 20, 20};
    const RECTL b{50, 40, 60, 50};
    WinInvalidateRect(client_, &a, FALSE);
    WinInvalidateRect(client_, &b, FALSE);
    Drain();
    // Both invalidations were made before the queue was worked off, so they are joined into one
    // paint.
    EXPECT_EQ(paintCount, 1);
    // The box takes the smaller left and bottom edges and the larger right and top ones: 10, 10
    // from the first rectangle and 60, 50 from the second.
    EXPECT_EQ(lastPaintRect.xLeft, 10);
    EXPECT_EQ(lastPaintRect.yBottom, 10);
    EXPECT_EQ(lastPaintRect.xRight, 60);
    EXPECT_EQ(lastPaintRect.yTop, 50);
    // Left and bottom edges belong to a rectangle, right and top ones do not: 19, 19 is painted
    // and 20, 19 is not. The pels 30, 30 and 55, 15 lie in the bounding box but in neither
    // rectangle, so they show that the clip is the region and not the box.
    struct Case {
        LONG x, y;
        bool painted;
    } cases[] = {
        {10, 10, true}, {19, 19, true}, {20, 19, false}, {19, 20, false}, {9, 10, false},
        {50, 40, true}, {59, 49, true}, {60, 49, false}, {30, 30, false}, {55, 15, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Pel(c.x, c.y), c.painted ? red_ : white_) << "pel " << c.x << "," << c.y;
    }
    EXPECT_EQ(host::PaintClip(client_), nullptr) << "no clip outside a paint";
}

TEST_F(PaintTest, NullRectangleInvalidatesTheWholeWindow) {
    WinInvalidateRect(client_, nullptr, FALSE);
    Drain();
    RECTL all{};
    WinQueryWindowRect(client_, &all);
    EXPECT_EQ(lastPaintRect.xRight, all.xRight);
    EXPECT_EQ(lastPaintRect.yTop, all.yTop);
    EXPECT_EQ(Pel(0, 0), red_);
    // The right and top edges are exclusive, so the last pel of the window is one less in both
    // directions.
    EXPECT_EQ(Pel(all.xRight - 1, all.yTop - 1), red_);
}

TEST_F(PaintTest, DrawingOutsideAPaintGoesStraightToTheStore) {
    const RECTL r{5, 5, 8, 8};
    ASSERT_TRUE(WinFillRect(hps_, &r, CLR_RED));
    EXPECT_EQ(Pel(5, 5), red_);
    EXPECT_EQ(Pel(7, 7), red_);
    EXPECT_EQ(Pel(8, 8), white_);
    EXPECT_TRUE(host::test::QueueIsIdle()) << "drawing is no invalidation";
}

TEST_F(PaintTest, FrameChangesEraseFirstProgramInvalidationsDoNot) {
    host::test::StartRecording();
    // Sizing the frame counts as a change of the frame, so the erase is expected inside the
    // client's paint: WM_PAINT is taken first and WM_ERASEBACKGROUND is sent while it is handled.
    WinSetWindowPos(frame_, 0, 0, 0, 320, 220, SWP_SIZE);
    Drain();
    ExpectSequence(Only(host::test::StopRecording(), {WM_PAINT, WM_ERASEBACKGROUND}),
                   {{client_, WM_PAINT, false}, {client_, WM_ERASEBACKGROUND, true}});
    host::test::StartRecording();
    WinInvalidateRect(client_, nullptr, FALSE);
    Drain();
    ExpectSequence(Only(host::test::StopRecording(), {WM_PAINT, WM_ERASEBACKGROUND}), {{client_, WM_PAINT, false}});
    host::test::StartRecording();
    // Invalidating the frame together with its children counts as a frame change too, unlike the
    // invalidation of the client alone above.
    WinInvalidateRect(frame_, nullptr, TRUE);
    Drain();
    const auto seen = Only(host::test::StopRecording(), {WM_PAINT, WM_ERASEBACKGROUND});
    ExpectSequence(seen, {{client_, WM_PAINT, false}, {client_, WM_ERASEBACKGROUND, true}});
    ASSERT_EQ(seen.size(), 2u);
    // The recording keeps the pointer and not the rectangle, so it is only compared with null and
    // not read through.
    const auto *erase = static_cast<const RECTL *>(seen[1].mp2);
    EXPECT_NE(erase, nullptr);
}

TEST_F(PaintTest, ClientThatLeavesTheErasingToTheFrameGetsTheWindowColour) {
    paintFill = NO_FILL;
    // With this answer the client declines to erase and leaves it to the frame, and with NO_FILL
    // it draws nothing over the result.
    eraseAnswer = TRUE;
    RECTL all{};
    WinQueryWindowRect(client_, &all);
    // Red beforehand, so the window colour found afterwards can only come from the erase.
    WinFillRect(hps_, &all, CLR_RED);
    WinInvalidateRect(frame_, nullptr, TRUE);
    Drain();
    EXPECT_EQ(Pel(0, 0), WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0));
    EXPECT_EQ(Pel(all.xRight - 1, all.yTop - 1), WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnce) {
    const RECTL r{1, 1, 3, 3};
    WinInvalidateRect(client_, &r, FALSE);
    // Nothing is drained here: the paint has to happen inside this call, and the idle queue at the
    // end shows that no second one is pending.
    ASSERT_TRUE(WinUpdateWindow(client_));
    EXPECT_EQ(paintCount, 1);
    EXPECT_EQ(Pel(1, 1), red_);
    EXPECT_TRUE(host::test::QueueIsIdle());
}

}  // namespace
}  // namespace wintest
