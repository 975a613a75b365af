// What the pointer reads: the line near the point or the average between
// lines, the sample under it, bars by their column, legend entries and bar
// labels, nothing outside, and the frozen picture after the ring moved on.
#include "render/display_state.h"
#include "render/layout.h"
#include "render/readout.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// Plot 400 x 200 at (100, 50): slot j's column is 100 + 4j, a value v's row
// 50 + 2v. Three processors; series 3 is the average. The newest slot is 60.
constexpr LONG X0 = 100, Y0 = 50;
constexpr ULONG NEWEST = 60;

struct ReadCase {
    const char *name;
    ULONG flags;
    LONG x, y;
    ULONG kind, series, value, age, newest;
};

class ReadoutTest : public RenderTest, public ::testing::WithParamInterface<ReadCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ShowCpus(3);
        SetGraph(X0, Y0, 400, 200);
        textHeight = 13;
        rclHLabels = {X0, 5, X0 + 400, 40};  // legend and bar labels on rows 18..40
        for (ULONG j = 0; j < 100; ++j) {
            SetValue(0, j, 10);
            SetValue(1, j, 50);
            SetValue(2, j, 90);
            SetValue(3, j, 37);
        }
        SetValue(1, 21, 52);  // segment 20 of processor 1 climbs from row 150 to 154
        SetValue(0, 30, 70);  // processors 0 and 1 share segment 30
        SetValue(0, 31, 70);
        SetValue(1, 30, 70);
        SetValue(1, 31, 70);
        SetValue(2, 0, 20);  // segment 99 ends at slot 0, in the plot's last column
        SetValue(0, NEWEST, 11);
        SetValue(1, NEWEST, 51);
        SetValue(2, NEWEST, 91);
        SetValue(3, NEWEST, 38);
        SetNewest(NEWEST);
        samplesShown = HISTORY_SLOTS;
    }
};

constexpr ULONG LINE = DF_LINE | DF_HLABELS, BAR = DF_BAR | DF_HLABELS;

TEST_P(ReadoutTest, ReadsTheSeriesAndSampleUnderThePoint) {
    const ReadCase &c = GetParam();
    displayFlags = c.flags;
    const Readout r = ReadoutAt(POINTL{c.x, c.y});
    EXPECT_EQ(r.kind, c.kind);
    if (c.kind == RO_NONE)
        return;
    EXPECT_EQ(r.series, c.series);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.age, c.age);
    EXPECT_EQ(r.newest, c.newest);
}

INSTANTIATE_TEST_SUITE_P(Points, ReadoutTest,
                         ::testing::Values(
                             // Band 20 spans columns 180..183; column 181 is nearer slot 20, 182 nearer 21.
                             ReadCase{"OnALine", LINE, 181, 151, RO_LINE, 1, 50, 40, 51},
                             ReadCase{"FourPelsAway", LINE, 181, 155, RO_LINE, 1, 50, 40, 51},
                             ReadCase{"FivePelsAwayReadsTheAverage", LINE, 180, 155, RO_LINE, 3, 37, 40, 38},
                             ReadCase{"BetweenTwoLines", LINE, 181, 110, RO_LINE, 3, 37, 40, 38},
                             ReadCase{"NearerTheNextSample", LINE, 183, 154, RO_LINE, 1, 52, 39, 51},
                             ReadCase{"SharedSegmentReadsTheLineOnTop", LINE, 221, 190, RO_LINE, 1, 70, 30, 51},
                             ReadCase{"TheCursorsBandReadsTheNewestAverage", LINE, 341, 72, RO_LINE, 3, 38, 0, 38},
                             ReadCase{"LastColumnReadsSlotZero", LINE, 500, 90, RO_LINE, 2, 20, 60, 91},
                             ReadCase{"PlotCorner", LINE, 100, 50, RO_LINE, 3, 37, 60, 38},
                             // Bars: sw = 80, m = 20: processors on dx 20..259, the average on 301..379.
                             ReadCase{"OnABar", BAR, X0 + 200, 60, RO_BAR, 2, 91, 0, 91},
                             ReadCase{"AboveABarInItsColumn", BAR, X0 + 30, 240, RO_BAR, 0, 11, 0, 11},
                             ReadCase{"OnTheAverageBar", BAR, X0 + 320, 60, RO_BAR, 3, 38, 0, 38},
                             ReadCase{"InTheGap", BAR, X0 + 270, 60, RO_NONE, 0, 0, 0, 0},
                             ReadCase{"LeftMargin", BAR, X0 + 10, 60, RO_NONE, 0, 0, 0, 0},
                             // Legend entries are 133 pels wide; the caption row below them reads nothing.
                             ReadCase{"OnALegendEntry", LINE, X0 + 140, 30, RO_LEGEND, 1, 51, 0, 51},
                             ReadCase{"OnTheCaption", LINE, X0 + 140, 10, RO_NONE, 0, 0, 0, 0},
                             ReadCase{"LegendWithoutLabels", DF_LINE, X0 + 140, 30, RO_NONE, 0, 0, 0, 0},
                             ReadCase{"OnABarLabel", BAR, X0 + 140, 30, RO_BAR, 1, 51, 0, 51},
                             ReadCase{"LeftOfThePlot", LINE, 99, 100, RO_NONE, 0, 0, 0, 0},
                             ReadCase{"AboveThePlot", LINE, 200, 251, RO_NONE, 0, 0, 0, 0},
                             ReadCase{"RightOfThePlot", BAR, 501, 100, RO_NONE, 0, 0, 0, 0}),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

// Frozen, the picture stays as it was captured while the ring moves on.
TEST_F(ReadoutTest, FrozenReadsThePictureAsCaptured) {
    displayFlags = LINE;
    CaptureFrozenHistory();
    displayFlags |= DF_FREEZE;
    samplesShown = 1;  // the ring moves on; the picture's samples stay
    for (ULONG j = 0; j < 100; ++j)
        SetValue(1, j, 5);
    SetNewest(NEWEST + 10);
    const Readout line = ReadoutAt(POINTL{181, 151});
    EXPECT_EQ(line.kind, RO_LINE);
    EXPECT_EQ(line.series, 1u);
    EXPECT_EQ(line.value, 50u);
    EXPECT_EQ(line.age, 40u) << "counted from the frozen newest sample";
    EXPECT_EQ(line.newest, 51u);
    EXPECT_EQ(DrawnNewestSlot(), NEWEST);

    displayFlags = BAR | DF_FREEZE;
    EXPECT_EQ(ReadoutAt(POINTL{X0 + 100, 60}).value, 51u);
    displayFlags = BAR;
    EXPECT_EQ(ReadoutAt(POINTL{X0 + 100, 60}).value, 5u) << "thawed, the ring again";
    EXPECT_EQ(DrawnNewestSlot(), NEWEST + 10);
}

// Shortly after start the slots before the first sample hold none yet.
TEST_F(ReadoutTest, SlotsBeforeTheFirstSampleReadNothing) {
    displayFlags = LINE;
    samplesShown = 41;
    EXPECT_EQ(ReadoutAt(POINTL{181, 151}).kind, RO_LINE) << "40 samples old, the oldest taken";
    samplesShown = 40;
    EXPECT_EQ(ReadoutAt(POINTL{181, 151}).kind, RO_NONE);
    EXPECT_EQ(ReadoutAt(POINTL{341, 72}).age, 0u) << "the newest sample reads";
    displayFlags = BAR;
    samplesShown = 0;
    EXPECT_EQ(ReadoutAt(POINTL{X0 + 200, 60}).kind, RO_NONE) << "no sample at all";
}

TEST_F(ReadoutTest, NothingToReadInAnInvertedPlot) {
    displayFlags = LINE;
    SetGraph(X0, Y0, -10, 200);
    EXPECT_EQ(ReadoutAt(POINTL{X0, 100}).kind, RO_NONE);
}

}  // namespace
}  // namespace rendertest
