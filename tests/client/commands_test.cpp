// The commands that need no dialog: graph modes, the label, freeze and grid
// toggles, the background colours, the help requests and ids that are no
// command. Each is sent as the frame passes a menu choice or accelerator on.
#include <QImage>

#include "client/client.h"
#include "host/help/help.h"
#include "host/help/testing.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"
#include "tests/support/help_failure_box.h"

namespace {

constexpr ULONG kCpus = 2;
constexpr ULONG kSlot = 50;  // newest sample: lines at mid-height, cursor mid-plot

// The layout worked out for the fixture's 596 x 297 client and the pinned
// font ("100" is 21 x 13 pels, label unit 7), both label kinds on: the
// vertical labels take 21 + 3 * 7 = 42 pels on the left, the horizontal
// ones 3 * 13 = 39 below, the title two text heights (26) above and the
// right border 2 * 7 = 14.
constexpr RECTL kPlot = {42, 39, 582, 271};
// Without the horizontal labels the plot starts one text height up (13),
// without the vertical ones one label width in (21).
constexpr LONG kBottomWithoutHLabels = 13;
constexpr LONG kLeftWithoutVLabels = 21;
// Bar mode, two processors: four slots of 540 / 4 = 135 pels, each bar a
// quarter slot (33) in from its slot's edges. A column inside the first
// processor's bar, and one in the gap between the processor bars and the
// average bar (42 + 33 + 2 * 135 + 33).
constexpr LONG kFirstBarX = 42 + 135 * 3 / 4;
constexpr LONG kBarGapX = 378;
// The grid's levels 1 to 9: 39 + 232 * n / 10, truncated.
constexpr LONG kGridY[] = {62, 85, 108, 131, 155, 178, 201, 224, 247};

void ExpectPlot(const RECTL &actual, const RECTL &expected) {
    EXPECT_EQ(actual.xLeft, expected.xLeft);
    EXPECT_EQ(actual.yBottom, expected.yBottom);
    EXPECT_EQ(actual.xRight, expected.xRight);
    EXPECT_EQ(actual.yTop, expected.yTop);
}

class CommandTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        CreateClient(kCpus);
        ShowSample(kSlot);
        for (ULONG slot = 0; slot < HISTORY_SLOTS; slot++) {
            SetSample(slot, 50);
        }
        WinInvalidateRect(hwndClient, nullptr, FALSE);
        UpdateNow();
    }

    static void Command(USHORT id) { WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, 0)); }

    static RECTL WholeClient() {
        const RECTL client = ClientRect();
        return {0, 0, client.xRight - 1, client.yTop - 1};
    }

    static bool NothingToPaint() {
        const auto messages = PaintNow();
        return std::none_of(messages.begin(), messages.end(), [](const auto &m) { return m.msg == WM_PAINT; });
    }
};

void ExpectRect(const std::optional<RECTL> &actual, const RECTL &expected) {
    ASSERT_TRUE(actual) << "nothing was painted";
    EXPECT_EQ(actual->xLeft, expected.xLeft);
    EXPECT_EQ(actual->yBottom, expected.yBottom);
    EXPECT_EQ(actual->xRight, expected.xRight);
    EXPECT_EQ(actual->yTop, expected.yTop);
}

struct ModeCase {
    const char *name;
    ULONG before;
    USHORT command;
    ULONG after;
};

class ModeTest : public CommandTest, public ::testing::WithParamInterface<ModeCase> {};

// The mode bits change, every other bit survives, the layout is made anew
// and the whole client repainted, also when the mode is already in force.
TEST_P(ModeTest, SwitchesModeKeepsOptionsAndRepaintsAll) {
    const ModeCase &c = GetParam();
    displayFlags = c.before;
    rclGraph = {};
    Command(c.command);
    EXPECT_EQ(displayFlags, c.after);
    ExpectPlot(rclGraph,
               {(c.after & DF_VLABELS) != 0 ? kPlot.xLeft : kLeftWithoutVLabels,
                (c.after & DF_HLABELS) != 0 ? kPlot.yBottom : kBottomWithoutHLabels, kPlot.xRight, kPlot.yTop});
    ExpectRect(PaintedArea(), WholeClient());
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         ::testing::Values(ModeCase{"line_to_bar", 0x207, IDM_BAR, 0x107},
                                           ModeCase{"bar_to_line", 0x107, IDM_LINE, 0x207},
                                           ModeCase{"bar_again", 0x107, IDM_BAR, 0x107},
                                           ModeCase{"line_again", 0x207, IDM_LINE, 0x207},
                                           ModeCase{"all_options_survive", 0x21F, IDM_BAR, 0x11F},
                                           ModeCase{"no_labels_survive", 0x104, IDM_LINE, 0x204}),
                         [](const auto &param) { return std::string(param.param.name); });

struct LabelCase {
    const char *name;
    USHORT command;
    ULONG flag;
};

class LabelToggleTest : public CommandTest, public ::testing::WithParamInterface<LabelCase> {};

// Off and on again: the bit, the action bar's mark, the layout, a whole repaint.
TEST_P(LabelToggleTest, FlipsMarksLaysOutAndRepaintsAll) {
    const LabelCase &c = GetParam();
    const RECTL graphBefore = rclGraph;
    for (bool on : {false, true}) {
        Command(c.command);
        EXPECT_EQ((displayFlags & c.flag) != 0, on);
        EXPECT_EQ(displayFlags & ~c.flag, 0x207u & ~c.flag) << "other bits changed";
        EXPECT_EQ(Checked(hwndMainMenu, c.command), on);
        RECTL expected = kPlot;
        if (!on && c.flag == DF_HLABELS) {
            expected.yBottom = kBottomWithoutHLabels;
        } else if (!on) {
            expected.xLeft = kLeftWithoutVLabels;
        }
        ExpectPlot(rclGraph, expected);
        ExpectRect(PaintedArea(), WholeClient());
    }
    ExpectPlot(rclGraph, graphBefore);
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelToggleTest,
                         ::testing::Values(LabelCase{"horizontal", IDM_HLABELS, DF_HLABELS},
                                           LabelCase{"vertical", IDM_VLABELS, DF_VLABELS}),
                         [](const auto &param) { return std::string(param.param.name); });

// The toggles mark the action bar only; the popup is marked when it opens.
TEST_F(CommandTest, TogglesLeaveThePopupsMarksAlone) {
    for (USHORT id : {IDM_FREEZE, IDM_GRID}) {
        Command(id);
        EXPECT_TRUE(Checked(hwndMainMenu, id));
        EXPECT_FALSE(Checked(hwndPopupMenu, id));
    }
}

TEST_F(CommandTest, FreezeCapturesTheNewestSampleAndDrawsNothing) {
    SetSample(kSlot, 20);
    frozenUtil[kCpus + 1] = 77;
    const QImage before = Snapshot();
    Command(IDM_FREEZE);
    EXPECT_EQ(displayFlags, 0x217u);
    EXPECT_TRUE(Checked(hwndMainMenu, IDM_FREEZE));
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], utilHistory[SeriesRow(j) * HISTORY_SLOTS + kSlot].load()) << "series " << j;
    }
    EXPECT_EQ(frozenUtil[kCpus + 1], 77u) << "only the bound processors and the average";
    EXPECT_TRUE(NothingToPaint());
    EXPECT_EQ(Snapshot(), before);

    // The ticks that follow draw nothing but keep the sampler going.
    sampleIndex.store(kSlot + 1);
    SetSample(kSlot + 1, 90);
    ResetSem();
    WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(PostCount(), 1u);
}

// Between ticks the sampler is already refilling the next slot, which still
// holds the sample of 100 cycles earlier: freezing takes the complete one.
TEST_F(CommandTest, FreezeCapturesTheCompleteSampleNotTheSlotBeingRefilled) {
    SetSample(kSlot, 20);
    SetSample(kSlot + 1, 0);  // stale: the sampler moved on after the tick
    sampleIndex.store(kSlot + 1);
    Command(IDM_FREEZE);
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], utilHistory[SeriesRow(j) * HISTORY_SLOTS + kSlot].load()) << "series " << j;
    }
    // The tick of the next sample moves the complete slot on.
    SetSample(kSlot + 1, 30);
    WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    Command(IDM_FREEZE);
    Command(IDM_FREEZE);
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], utilHistory[SeriesRow(j) * HISTORY_SLOTS + kSlot + 1].load())
            << "series " << j;
    }
}

TEST_F(CommandTest, ThawRepaintsOnlyThePlottingArea) {
    Command(IDM_FREEZE);
    ShowSample(kSlot + 3);  // the ring went on meanwhile
    Command(IDM_FREEZE);
    EXPECT_EQ(displayFlags, 0x207u);
    EXPECT_FALSE(Checked(hwndMainMenu, IDM_FREEZE));
    ExpectRect(PaintedArea(), rclGraph);
}

// Grid pels: level 3 across the plot, away from the lines (all at 50 %, so
// on level 5 itself) and the cursor.
bool GridShown(const QImage &image) {
    const LONG y = kGridY[2];
    const QRgb grid = static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    for (LONG x : {kPlot.xLeft + 3, kPlot.xRight - 3}) {
        if (QRgb(image.pixel(x, image.height() - 1 - y) & 0xFFFFFF) != grid) {
            return false;
        }
    }
    return true;
}

TEST_F(CommandTest, GridRedrawsAtOnceWithoutAPaint) {
    ASSERT_FALSE(GridShown(Snapshot()));
    Command(IDM_GRID);
    EXPECT_EQ(displayFlags, 0x20Fu);
    EXPECT_TRUE(Checked(hwndMainMenu, IDM_GRID));
    EXPECT_TRUE(GridShown(Snapshot()));
    EXPECT_TRUE(NothingToPaint());
    Command(IDM_GRID);
    EXPECT_FALSE(Checked(hwndMainMenu, IDM_GRID));
    EXPECT_FALSE(GridShown(Snapshot()));
    EXPECT_TRUE(NothingToPaint());
}

// Bar mode: the grid stands in the gap between the processor bars and the
// average bar, where no bar covers it.
TEST_F(CommandTest, GridInBarModeIsDrawnInTheGap) {
    Command(IDM_BAR);
    UpdateNow();
    Command(IDM_GRID);
    const QRgb grid = static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    const QImage image = Snapshot();
    for (size_t level = 0; level < std::size(kGridY); level++) {
        EXPECT_EQ(Pel(image, kBarGapX, kGridY[level]), grid) << "level " << level + 1;
        EXPECT_NE(Pel(image, kBarGapX, kGridY[level] + 1), grid) << "only the level's row, level " << level + 1;
    }
}

// While frozen the grid redraw shows the newest sample, and frozenUtil
// follows it, so a drop is tested against what is on the screen.
TEST_F(CommandTest, GridWhileFrozenDrawsTheNewestSampleAndCapturesIt) {
    Command(IDM_BAR);
    UpdateNow();
    Command(IDM_FREEZE);
    const ULONG captured = frozenUtil[0];
    ASSERT_EQ(captured, utilHistory[kSlot].load());
    SetSample(kSlot, 100);  // processor 1 at 100 %
    const LONG barX = kFirstBarX;
    const LONG highY = kPlot.yTop - 3;
    const QRgb series1 = static_cast<QRgb>(colorTable[1].rgb) & 0xFFFFFF;
    ASSERT_NE(Pel(Snapshot(), barX, highY), series1);
    Command(IDM_GRID);
    EXPECT_EQ(Pel(Snapshot(), barX, highY), series1) << "the bar does not show the newest sample";
    EXPECT_EQ(frozenUtil[0], 100u);
    EXPECT_TRUE(GridShown(Snapshot()));
}

class BackgroundTest : public CommandTest, public ::testing::WithParamInterface<USHORT> {};

TEST_P(BackgroundTest, TakesTheNamedColourAndRepaintsAll) {
    const USHORT n = GetParam();
    const QImage before = Snapshot();
    Command(static_cast<USHORT>(IDM_BGCOLOR + n));
    EXPECT_EQ(colorTable[0].rgb, static_cast<LONG>(namedColorRgb[n - 1]));
    EXPECT_EQ(Snapshot(), before) << "drawn before the paint";
    EXPECT_FALSE(Checked(hwndMainMenu, static_cast<USHORT>(IDM_BGCOLOR + n)));
    ExpectRect(PaintedArea(), WholeClient());
}

INSTANTIATE_TEST_SUITE_P(Entries, BackgroundTest, ::testing::Values(1, 8, 9, 16),
                         [](const auto &param) { return "entry" + std::to_string(param.param); });

// Around the ranges, and other ids: nothing changes and nothing is painted.
TEST_F(CommandTest, OtherIdsDoNothing) {
    ColorEntry colours[17];
    std::copy(std::begin(colorTable), std::end(colorTable), colours);
    host::test::SetMessageBoxResponder([](const host::test::MessageBoxCall &) {
        ADD_FAILURE() << "a message box was shown";
        return MBID_OK;
    });
    for (USHORT id : std::initializer_list<USHORT>{0,    1,    2,    999,  1001, 1020, 1040, 1050,  1056,  1060,
                                                   1061, 1063, 1100, 1117, 1200, 1217, 3010, 19001, 20017, 0xFFFF}) {
        Command(id);
        EXPECT_EQ(displayFlags, 0x207u) << id;
        for (size_t k = 0; k < 17; k++) {
            EXPECT_EQ(colorTable[k].rgb, colours[k].rgb) << "id " << id << " entry " << k;
        }
        EXPECT_TRUE(NothingToPaint()) << id;
    }
    host::test::SetMessageBoxResponder({});
}

// A stand-in help instance: records each request and answers with `answer`.
struct HelpRequest {
    ULONG msg;
    ULONG mp1, mp2;
};
std::vector<HelpRequest> helpRequests;
LONG helpAnswer = 0;

MRESULT FakeHelpProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= HM_DISPLAY_HELP && msg <= HM_KEYS_HELP) {
        helpRequests.push_back({msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
        return MRFROMLONG(helpAnswer);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct HelpCase {
    const char *name;
    USHORT command;
    ULONG msg;
    LONG answer;
    bool box;  // "Failed to load Help Manager" follows
};

class HelpFixture : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        static const bool registered = WinRegisterClass(hab, "FakeHelp", FakeHelpProc, 0, 0) != FALSE;
        ASSERT_TRUE(registered);
        fake_ = WinCreateWindow(HWND_OBJECT, "FakeHelp", "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
        ASSERT_NE(fake_, NULLHANDLE);
        previousHelp_ = hwndHelp;
        hwndHelp = fake_;
        helpRequests.clear();
        host::test::SetMessageBoxResponder([this](const host::test::MessageBoxCall &call) {
            boxes_.push_back(call);
            return MBID_OK;
        });
    }
    void TearDown() override {
        host::test::SetMessageBoxResponder({});
        hwndHelp = previousHelp_;
        WinDestroyWindow(fake_);
        CommandTest::TearDown();
    }
    HWND fake_ = NULLHANDLE, previousHelp_ = NULLHANDLE;
    std::vector<host::test::MessageBoxCall> boxes_;
};

class HelpTest : public HelpFixture, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, SendsTheRequestAndReportsAFailure) {
    const HelpCase &c = GetParam();
    helpAnswer = c.answer;
    Command(c.command);
    ASSERT_EQ(helpRequests.size(), 1u);
    EXPECT_EQ(helpRequests[0].msg, c.msg);
    EXPECT_EQ(helpRequests[0].mp1, 0u);
    EXPECT_EQ(helpRequests[0].mp2, 0u);
    if (!c.box) {
        EXPECT_TRUE(boxes_.empty());
        return;
    }
    ExpectOneHelpFailureBox(boxes_, hwndFrame);
    EXPECT_EQ(displayFlags, 0x207u);
}

INSTANTIATE_TEST_SUITE_P(Requests, HelpTest,
                         // 0x1003: no help library, and the help manager's
                         // own box has said so.
                         ::testing::Values(HelpCase{"index", IDM_HELPINDEX, 0x022A, 0, false},
                                           HelpCase{"general", IDM_HELPGENERAL, 0x0223, 0, false},
                                           HelpCase{"using", IDM_HELPUSING, 0x0222, 0, false},
                                           HelpCase{"keys", IDM_HELPKEYS, 0x022C, 0, false},
                                           HelpCase{"index_no_library", IDM_HELPINDEX, 0x022A, 0x1003, false},
                                           HelpCase{"general_fails", IDM_HELPGENERAL, 0x0223, 0x1005, true},
                                           HelpCase{"using_fails", IDM_HELPUSING, 0x0222, 1, true},
                                           HelpCase{"keys_fails", IDM_HELPKEYS, 0x022C, -1, true}),
                         [](const auto &param) { return std::string(param.param.name); });

// Without a help instance the request answers 0 and nothing is shown.
TEST_F(HelpFixture, NoInstanceShowsNothing) {
    hwndHelp = NULLHANDLE;
    for (USHORT id : {IDM_HELPINDEX, IDM_HELPGENERAL, IDM_HELPUSING, IDM_HELPKEYS}) {
        Command(id);
    }
    EXPECT_TRUE(helpRequests.empty());
    EXPECT_TRUE(boxes_.empty());
}

// The real help manager without its library: each request shows exactly
// one box, the help manager's, which names the file and the reason.
TEST_F(CommandTest, AMissingHelpLibraryGivesOneBoxPerRequest) {
    std::vector<host::test::MessageBoxCall> boxes;
    host::test::SetMessageBoxResponder([&boxes](const host::test::MessageBoxCall &call) {
        boxes.push_back(call);
        return MBID_OK;
    });
    host::test::SetHelpLibraryPath(::testing::TempDir() + "veldrake-no-such-library/VELDRAKE.HLP");
    char title[] = "Orvo Moravane";
    char library[] = "VELDRAKE.HLP";
    HELPINIT init = {};
    init.cb = sizeof init;
    init.phtHelpTable = PHELPTABLEFROMID(ID_MAINWND);
    init.pszHelpWindowTitle = title;
    init.pszHelpLibraryName = library;
    const HWND previousHelp = hwndHelp;
    hwndHelp = WinCreateHelpInstance(hab, &init);
    ASSERT_NE(hwndHelp, NULLHANDLE);
    WinAssociateHelpInstance(hwndHelp, hwndFrame);
    for (USHORT id : {IDM_HELPINDEX, IDM_HELPGENERAL, IDM_HELPUSING, IDM_HELPKEYS}) {
        boxes.clear();
        Command(id);
        ASSERT_EQ(boxes.size(), 1u) << "command " << id;
        EXPECT_EQ(boxes[0].text.rfind("Help is not available: VELDRAKE.HLP: ", 0), 0u) << boxes[0].text;
    }
    WinDestroyHelpInstance(hwndHelp);
    hwndHelp = previousHelp;
    host::test::SetHelpLibraryPath("");
    host::test::SetMessageBoxResponder({});
}

}  // namespace
