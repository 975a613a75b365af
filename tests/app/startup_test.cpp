// Start-up and shutdown in this process: the placement of the main window
// and its minimum width, the title and client font, the processors' status,
// the help instance and its association with the frame, and a normal close
// that releases the counter configuration twice.
#include <QIcon>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app_fixture.h"
#include "host/help/help.h"
#include "host/help/testing.h"
#include "resources/identifiers.h"
#include "tests/kernel/temp_dir.h"
#include "render/display_state.h"
#include "sampling/sampler.h"

namespace apptest {
namespace {

struct Placement {
    const char *name;
    LONG cxScreen, cyScreen, cxIcon, cyIcon;
    LONG x, y, cx, cy;  // the frame as placed
    LONG minimumWidth;
};

class StartUpPlacement : public AppRun, public ::testing::WithParamInterface<Placement> {};

SWP FramePos() {
    SWP swp{};
    EXPECT_TRUE(WinQueryWindowPos(hwndFrame, &swp));
    return swp;
}

TEST_P(StartUpPlacement, PlacesTheFrameCentredAndKeepsItsMinimumWidth) {
    const Placement &p = GetParam();
    host::test::OverrideSysValue(SV_CXSCREEN, p.cxScreen);
    host::test::OverrideSysValue(SV_CYSCREEN, p.cyScreen);
    host::test::OverrideSysValue(SV_CXICON, p.cxIcon);
    host::test::OverrideSysValue(SV_CYICON, p.cyIcon);
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);

    SWP swp = FramePos();
    EXPECT_EQ(swp.x, p.x);
    EXPECT_EQ(swp.y, p.y);
    EXPECT_EQ(swp.cx, p.cx);
    EXPECT_EQ(swp.cy, p.cy);
    EXPECT_TRUE(WinIsWindowVisible(hwndFrame));

    // Narrowing with the right border stops at the minimum.
    EXPECT_TRUE(WinSetWindowPos(hwndFrame, NULLHANDLE, 0, 0, 50, p.cy, SWP_SIZE));
    swp = FramePos();
    EXPECT_EQ(swp.cx, p.minimumWidth);
    EXPECT_EQ(swp.x, p.x);

    // Dragging the left border moves the left edge and narrows; at the
    // minimum the left edge stays where it was.
    EXPECT_TRUE(
        WinSetWindowPos(hwndFrame, NULLHANDLE, p.x + 300, p.y, p.minimumWidth - 300, p.cy, SWP_SIZE | SWP_MOVE));
    swp = FramePos();
    EXPECT_EQ(swp.cx, p.minimumWidth);
    EXPECT_EQ(swp.x, p.x);
    EXPECT_EQ(swp.cy, p.cy);  // the height has no minimum and is left alone

    // Wider than the minimum is taken as asked.
    EXPECT_TRUE(
        WinSetWindowPos(hwndFrame, NULLHANDLE, p.x + 10, p.y, p.minimumWidth + 7, p.cy - 20, SWP_SIZE | SWP_MOVE));
    swp = FramePos();
    EXPECT_EQ(swp.x, p.x + 10);
    EXPECT_EQ(swp.cx, p.minimumWidth + 7);
    EXPECT_EQ(swp.cy, p.cy - 20);

    EXPECT_EQ(CloseAndShutDown(), 0);
    EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartUpPlacement,
    ::testing::Values(Placement{"Screen1024x768Icon32", 1024, 768, 32, 32, 128, 186, 768, 396, 396},
                      Placement{"Screen800x600Icon32", 800, 600, 32, 32, 100, 102, 600, 396, 396},
                      Placement{"Screen1280x1024Icon40", 1280, 1024, 40, 40, 160, 266, 960, 492, 420},
                      // Lower than the frame: the top edge, and so the title
                      // bar, is the screen's top; the bottom hangs off it.
                      Placement{"Screen320x240Icon32", 320, 240, 32, 32, 40, -156, 240, 396, 396},
                      Placement{"Screen640x396Icon32", 640, 396, 32, 32, 80, 0, 480, 396, 396}),
    [](const auto &row) { return std::string(row.param.name); });

using StartUpAndClose = AppRun;

TEST_F(StartUpAndClose, TitlesTheFrameSetsTheClientFontAndSetsUpHelp) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    char title[64] = {};
    WinQueryWindowText(hwndFrame, sizeof title, title);
    EXPECT_STREQ(title, "Orvo Moravane");

    char font[32] = {};
    ULONG found = 0;
    const ULONG cb = WinQueryPresParam(hwndClient, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT);
    EXPECT_EQ(cb, 7u);
    EXPECT_STREQ(font, "8.Helv");

    EXPECT_NE(hwndHelp, NULLHANDLE);
    EXPECT_NE(pfnFrameProc, nullptr);
    EXPECT_EQ(samplerRunning.load(), 1u);
    EXPECT_EQ(cpuCount, 2u);

    EXPECT_EQ(CloseAndShutDown(), 0);
    EXPECT_TRUE(boxes_.empty());
}

// The frame shows the program's icon at each of its sizes.
TEST_F(StartUpAndClose, FrameCarriesEveryImageOfTheProgramIcon) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    const QWidget *frame = host::test::WidgetOf(hwndFrame);
    ASSERT_NE(frame, nullptr);
    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {20, 20}, {32, 32}, {40, 40}}));
    EXPECT_EQ(CloseAndShutDown(), 0);
}

// Processor index i is processor number i + 1 for the kernel: cpu0 has no
// online file (always online), cpu1 is offline, cpu2 (not bound) online.
TEST_F(StartUpAndClose, ReadsEachProcessorsStatusByItsNumber) {
    TempDir sysfs;
    sysfs.Write("devices/system/cpu/cpu1/online", "0\n");
    sysfs.Write("devices/system/cpu/cpu2/online", "1\n");
    host::test::SetSysfsRoot(sysfs.str());
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    EXPECT_EQ(cpuStatus[0].load(), 1u);
    EXPECT_EQ(cpuStatus[1].load(), 0u);
    EXPECT_EQ(onlineCount.load(), 1u) << "the client counts the statuses read";
    EXPECT_EQ(CloseAndShutDown(), 0);
}

// The help instance belongs to the frame: extended help finds the frame's
// panel in the help table and keys help asks the frame's client.
TEST_F(StartUpAndClose, HelpRequestsOfTheRunningProgramShowTheirPanels) {
    const char *source = std::getenv("VELDRAKE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    host::test::SetHelpLibraryPath(std::string(source) + "/resources/help/veldrake.help");
    StartUp();
    ASSERT_NE(hwndHelp, NULLHANDLE);
    struct Request {
        USHORT command;
        ULONG panel;
    };
    for (const Request r :
         {Request{IDM_HELPGENERAL, IDH_EXTENDED}, Request{IDM_HELPKEYS, IDH_KEYS},
          Request{IDM_HELPINDEX, host::test::kHelpIndexPage}, Request{IDM_HELPUSING, host::test::kHelpUsingPanel}}) {
        WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(r.command), nullptr);
        const host::test::ShownHelp shown = host::test::ShownHelpPanel(hwndHelp);
        EXPECT_TRUE(shown.visible) << r.command;
        EXPECT_EQ(shown.panel, r.panel) << r.command;
    }
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    EXPECT_EQ(CloseAndShutDown(), 0);
}

TEST_F(StartUpAndClose, NormalCloseReleasesTheCountersTwiceAndExitsWithZero) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    EXPECT_EQ(counters_.configureCalls, 1u);
    // Counted from here: binding itself begins with a release.
    const ULONG released = counters_.releaseCalls;

    WinPostMsg(hwndFrame, WM_CLOSE, MPFROMLONG(0), MPFROMLONG(0));
    RunMessageLoopWithin(10);
    // The client window's close handling made the first release.
    EXPECT_EQ(counters_.releaseCalls, released + 1);
    WaitForSamplerBlocked();

    EXPECT_EQ(ShutDown(), 0);
    EXPECT_EQ(counters_.releaseCalls, released + 2);
    EXPECT_EQ(samplerRunning.load(), 0u);
    EXPECT_FALSE(WinIsWindow(hab, hwndFrame));
    EXPECT_TRUE(boxes_.empty());

    // The marker is free again: a new copy could start.
    PVOID marker = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&marker, "\\SHAREMEM\\VELDRAKE", 1, PAG_READ | PAG_WRITE), NO_ERROR);
    DosFreeMem(marker);
}

}  // namespace
}  // namespace apptest
