// The frame subclass answers every WM_ADJUSTWINDOWPOS that carries SWP_SIZE
// by itself and hands everything else to the frame's previous procedure
// untouched.
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "sampling/sampler.h"

namespace apptest {
namespace {

struct PassedOn {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1, mp2;
};
// Global because a window procedure is a plain function with no room for a test's context; SetUp
// empties it, so entries never carry over between tests.
std::vector<PassedOn> passedOn;

// Stands in for the frame's previous procedure: it records and forwards nothing, and 0x1234 lets a
// test see that the subclass returned this procedure's own answer.
MRESULT RecordingFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    passedOn.push_back({hwnd, msg, mp1, mp2});
    return MRFROMLONG(0x1234);
}

struct AdjustCase {
    const char *name;
    LONG cxIcon;
    ULONG fl;
    LONG cx, x;  // asked for
    LONG expectCx;  // after the subclass
    bool expectFrameX;  // x becomes the frame's current left edge
};

// AppRun already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FrameSubclass : public AppRun, public ::testing::WithParamInterface<AdjustCase> {
protected:
    void SetUp() override {
        AppRun::SetUp();
        StartUp();
        ASSERT_NE(hwndFrame, NULLHANDLE);
        ASSERT_TRUE(WinQueryWindowPos(hwndFrame, &framePos_));
        // Must follow StartUp: AppRun::SetUp nulls pfnFrameProc, so an earlier save would put null
        // back in TearDown.
        savedProc_ = pfnFrameProc;
        savedCxIcon_ = cxIcon;
        pfnFrameProc = RecordingFrameProc;
        passedOn.clear();
    }
    void TearDown() override {
        // Restored before the close, because the recorder would swallow the messages that the
        // frame needs to shut down.
        pfnFrameProc = savedProc_;
        cxIcon = savedCxIcon_;
        EXPECT_EQ(CloseAndShutDown(), 0);
        AppRun::TearDown();
    }
    SWP framePos_{};
    PFNWP savedProc_ = nullptr;
    LONG savedCxIcon_ = 0;
};

TEST_P(FrameSubclass, AnswersSizeChangesAlone) {
    const AdjustCase &c = GetParam();
    cxIcon = c.cxIcon;
    SWP swp{};
    swp.fl = c.fl;
    swp.cx = c.cx;
    // cy and y hold arbitrary marks, checked below to show that the height and vertical position
    // are left alone.
    swp.cy = 222;
    swp.x = c.x;
    swp.y = 33;
    const MRESULT answer = FrameSubclassProc(hwndFrame, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), MPFROMLONG(0));
    EXPECT_EQ(LONGFROMMR(answer), static_cast<LONG>(AWP_ACTIVATE));
    EXPECT_TRUE(passedOn.empty());
    EXPECT_EQ(swp.cx, c.expectCx);
    // A too narrow request that also moves the frame gets its present left edge back: cx 100 at x
    // 700 becomes 396 at framePos_.x. Without SWP_MOVE, 395 at x 5 becomes 396 and x stays 5.
    EXPECT_EQ(swp.x, c.expectFrameX ? framePos_.x : c.x);
    EXPECT_EQ(swp.cy, 222);
    EXPECT_EQ(swp.y, 33);
    EXPECT_EQ(swp.fl, c.fl);
}

// Minimum width (cxIcon + 100) * 3: 396 pels with 32-pel icons, 420 with 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSubclass,
    ::testing::Values(AdjustCase{"WideEnoughIcon32", 32, SWP_SIZE, 800, 5, 800, false},
                      AdjustCase{"ExactlyTheMinimumIcon32", 32, SWP_SIZE | SWP_MOVE, 396, 5, 396, false},
                      AdjustCase{"NarrowRightBorderIcon32", 32, SWP_SIZE, 395, 5, 396, false},
                      AdjustCase{"NarrowLeftBorderIcon32", 32, SWP_SIZE | SWP_MOVE, 100, 700, 396, true},
                      AdjustCase{"NarrowRightBorderIcon40", 40, SWP_SIZE, 396, 5, 420, false},
                      AdjustCase{"NarrowLeftBorderIcon40", 40, SWP_SIZE | SWP_MOVE | SWP_SHOW, 0, 650, 420, true},
                      AdjustCase{"WideEnoughIcon40", 40, SWP_SIZE | SWP_MOVE, 421, 650, 421, false}),
    [](const auto &row) { return std::string(row.param.name); });

using FrameSubclassPassOn = FrameSubclass;

// A plain TEST_F has no parameter, so GetParam must not be called here and cxIcon is set by hand.
TEST_F(FrameSubclassPassOn, MovesAndOtherMessagesReachThePreviousProcedureUnchanged) {
    cxIcon = 32;
    SWP swp{};
    swp.fl = SWP_MOVE;
    // Far below the 396 minimum, so an unchanged 10 shows that the missing SWP_SIZE, not a
    // sufficient width, kept the subclass out.
    swp.cx = 10;
    swp.x = 700;
    const MPARAM mp1 = MPFROMP(&swp);
    const MPARAM mp2 = MPFROMLONG(77);
    EXPECT_EQ(LONGFROMMR(FrameSubclassProc(hwndFrame, WM_ADJUSTWINDOWPOS, mp1, mp2)), 0x1234);
    EXPECT_EQ(LONGFROMMR(FrameSubclassProc(hwndFrame, WM_SIZE, MPFROMLONG(5), MPFROMLONG(6))), 0x1234);
    // Fatal on a mismatch, since the checks below index both entries.
    ASSERT_EQ(passedOn.size(), 2u);
    EXPECT_EQ(passedOn[0].hwnd, hwndFrame);
    EXPECT_EQ(passedOn[0].msg, WM_ADJUSTWINDOWPOS);
    EXPECT_EQ(passedOn[0].mp1, mp1);
    EXPECT_EQ(passedOn[0].mp2, mp2);
    EXPECT_EQ(swp.cx, 10);
    EXPECT_EQ(swp.x, 700);
    EXPECT_EQ(passedOn[1].msg, WM_SIZE);
    EXPECT_EQ(LONGFROMMP(passedOn[1].mp1), 5);
    EXPECT_EQ(LONGFROMMP(passedOn[1].mp2), 6);
}

}  // namespace
}  // namespace apptest
