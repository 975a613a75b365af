// The series hit test: slots, the gap, the average, the plot's edges, the
// frozen values and sixteen processors.
#include "render/display_state.h"
#include "render/hittest.h"
#include "render/layout.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// Plot of the worked example: W = 352, H = 235.
constexpr LONG X0 = 36, Y = 39;

// A point and the answer expected for it. The result is 0 for no series, 1 to cpus for a processor
// and cpus + 1 for the average, so 3 means the average with two processors and 17 with sixteen.
struct HitCase {
    const char *name;
    ULONG cpus;
    ULONG value;  // of every series at the newest slot
    // Offsets from the plot's lower left corner; negative ones lie outside the plot.
    LONG dx, dy;
    ULONG result;
};

class HitTest : public RenderTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        displayFlags = DF_BAR | DF_TITLE;
        SetGraph(X0, Y, 352, 235);
        // The values must go into this same slot, 42, since the bars stand for the newest sample.
        SetNewest(42);
    }
};

TEST_P(HitTest, AnswersTheSeriesUnderThePoint) {
    const HitCase &c = GetParam();
    ShowCpus(c.cpus);
    // The bound is inclusive because row cpus holds the live average, after processor rows 0 to
    // cpus - 1. A value of 50 gives a bar 235 * 50 / 100 = 117 rows high, so dy 117 still hits and
    // 118 misses.
    for (ULONG s = 0; s <= c.cpus; ++s)
        SetValue(s, 42, c.value);
    EXPECT_EQ(HitTestSeries(POINTL{X0 + c.dx, Y + c.dy}), c.result);
}

// c = 2: sw = 88, m = 22; processor slots 22..109 and 110..197, the average
// hit on 243..329. c = 16: sw = 19, m = 4; the average on 317..334.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(HitCase{"OverProcessor1", 2, 50, 30, 100, 1}, HitCase{"AboveProcessor1", 2, 40, 30, 100, 0},
                      HitCase{"InTheGap", 2, 100, 210, 100, 0}, HitCase{"OnTheAverage", 2, 50, 250, 117, 3},
                      HitCase{"RightOfTheAverage", 2, 100, 330, 50, 0}, HitCase{"TopBorderRow", 2, 50, 30, 117, 1},
                      HitCase{"RowAboveTheTop", 2, 50, 30, 118, 0}, HitCase{"ZeroBar", 2, 0, 30, 1, 0},
                      HitCase{"LeftMargin", 2, 100, 21, 50, 0}, HitCase{"FirstSlotColumn", 2, 100, 22, 50, 1},
                      HitCase{"LastColumnOfSlot1", 2, 100, 109, 50, 1},
                      HitCase{"FirstColumnOfSlot2", 2, 100, 110, 50, 2},
                      HitCase{"LastProcessorColumn", 2, 100, 197, 50, 2}, HitCase{"GapStart", 2, 100, 198, 50, 0},
                      HitCase{"AverageLeftEdge", 2, 100, 242, 50, 0}, HitCase{"AverageFirst", 2, 100, 243, 50, 3},
                      HitCase{"AverageLast", 2, 100, 329, 50, 3}, HitCase{"AverageRightEdge", 2, 100, 330, 50, 0},
                      HitCase{"PlotFirstColumn", 1, 100, 0, 50, 0}, HitCase{"PlotLastColumn", 16, 100, 352, 50, 0},
                      HitCase{"PlotBottomRow", 2, 100, 30, 0, 0}, HitCase{"PlotTopRow", 2, 100, 30, 235, 0},
                      HitCase{"BelowThePlot", 2, 100, 30, -5, 0}, HitCase{"LeftOfThePlot", 2, 100, -5, 50, 0},
                      HitCase{"RowBelowTheTopRow", 2, 100, 30, 234, 1},
                      HitCase{"SixteenthProcessor", 16, 50, 4 + 19 * 15, 50, 16},
                      HitCase{"SixteenAverage", 16, 50, 320, 50, 17}),
    [](const auto &tpi) { return std::string(tpi.param.name); });

// Live and frozen values are chosen to disagree, so each answer shows which set was read.
TEST_F(HitTest, FrozenDisplayUsesTheCapturedValues) {
    ShowCpus(2);
    SetValue(0, 42, 100);
    SetValue(2, 42, 0);
    frozenUtil[0] = 10;  // hc 23
    // The frozen average has the fixed index AVERAGE_ROW, while the live one above is in row 2,
    // the processor count.
    frozenUtil[AVERAGE_ROW] = 60;  // hc 141
    displayFlags |= DF_FREEZE;
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 30, Y + 23}), 1u);
    // The live value 100 would reach this row; the frozen bar ends at row 23.
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 30, Y + 24}), 0u);
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 250, Y + 141}), 3u);
    displayFlags &= ~DF_FREEZE;
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 30, Y + 24}), 1u);
    // The live average is 0, so even row 1 misses once the freeze flag is cleared.
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 250, Y + 1}), 0u);
}

TEST_F(HitTest, NoBarsOutsideTheBarViewOrInAnInvertedPlot) {
    ShowCpus(2);
    SetValue(0, 42, 100);
    displayFlags = DF_LINE | DF_TITLE;
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 30, Y + 50}), 0u);
    displayFlags = DF_BAR | DF_TITLE;
    // Both axes are swapped, so no point can lie between left and right or between bottom and top.
    rclGraph = {X0 + 352, Y + 235, X0, Y};
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 30, Y + 50}), 0u);
    // This point is beyond xLeft and yBottom, so the right and top limits have to reject it; the
    // point before fails at the left and bottom ones.
    EXPECT_EQ(HitTestSeries(POINTL{X0 + 353, Y + 236}), 0u);
}

}  // namespace
}  // namespace rendertest
