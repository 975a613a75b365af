// What the pointer reads: the line near the point or the average between
// lines, the sample under it, bars by their column, legend entries and bar
// labels, nothing outside, and the frozen picture after the ring moved on;
// above 16 processors heat-map cells and rows, wide and grouped bars and the
// legend's second row.
#include <algorithm>
#include <initializer_list>

#include "render/bands.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/layout.h"
#include "render/readout.h"
#include "render/ring.h"
#include "render/wide_bars.h"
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

// Many processors on the same plot (400 x 300 at (100, 50), newest slot 60,
// band j on columns 100 + 4j .. 103 + 4j). The heat map's average row is
// pels 50 .. 64, its processor rows share the 280 pels 71 .. 350: at 40
// processors row r is 350 - 7r down to 344 - 7r; at 1,024 groups of 4, row
// 1 (series 4..7) is pel 349, row 10 (40..43) 339..340, row 20 (80..83)
// 329. Wide bars share 370 pels from column 101: at 40 bar i starts at
// 101 + 9.25i, the average bar on 477..496; at 1,024 groups of 3, bar 14
// (series 42..44) is column 116.
struct ManyCase {
    const char *name;
    ULONG cpus;
    ULONG flags;
    LONG x, y;
    ULONG kind, series, count, online, value, age, newest;
};

class ManyReadoutTest : public RenderTest, public ::testing::WithParamInterface<ManyCase> {
protected:
    static bool Machine(ULONG n) {
        if (n > MAX_CPUS)
            return false;
        ShowCpus(n);
        SetGraph(X0, Y0, 400, 300);
        textHeight = 13;
        labelUnit = 6;
        rclHLabels = {X0, 6, X0 + 400, 46};
        rclVLabels = {20, 0, 90, 0};
        for (ULONG s = 0; s <= n; ++s) {
            if (s < n)
                cpuStatus[s].store(CPU_ONLINE, std::memory_order_relaxed);
            for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
                SetValue(s, j, s == n ? 37 : 0);
        }
        SetValue(n, NEWEST, 38);
        SetValue(5, 21, 77);
        SetValue(5, NEWEST, 12);
        SetValue(25, NEWEST, 45);
        if (n > 44) {  // a higher series would be the average
            SetValue(41, 21, 64);
            SetValue(42, 21, 90);
            SetValue(43, NEWEST, 20);
            SetValue(44, NEWEST, 70);
        }
        if (n == 40)
            cpuStatus[7].store(CPU_OFFLINE, std::memory_order_relaxed);
        else
            for (const ULONG s : {42u, 80u, 81u, 82u, 83u})
                cpuStatus[s].store(CPU_OFFLINE, std::memory_order_relaxed);
        SetNewest(NEWEST);
        samplesShown = HISTORY_SLOTS;
        return true;
    }
    void TearDown() override {
        for (ULONG i = 0; i < MAX_CPUS; ++i)
            cpuStatus[i].store(CPU_OFFLINE, std::memory_order_relaxed);
        legendRows = 1;
        RenderTest::TearDown();
    }
};

#define REQUIRE_MACHINE(n) \
    if (!Machine(n))       \
    GTEST_SKIP() << "MAX_CPUS is below " << (n)

constexpr ULONG HEAT = DF_HEAT | DF_HLABELS | DF_VLABELS;

TEST_P(ManyReadoutTest, ReadsTheProcessorsOrGroupUnderThePoint) {
    const ManyCase &c = GetParam();
    REQUIRE_MACHINE(c.cpus);
    displayFlags = c.flags;
    legendRows = c.cpus == 40 ? 2 : 0;  // 20 entries a row; none at 1,024
    const Readout r = ReadoutAt(POINTL{c.x, c.y});
    EXPECT_EQ(r.kind, c.kind);
    if (c.kind == RO_NONE)
        return;
    EXPECT_EQ(r.series, c.series);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.online, c.online);
    if (c.online == 0)
        return;  // an offline row has no value
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.age, c.age);
    EXPECT_EQ(r.newest, c.newest);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ManyReadoutTest,
    ::testing::Values(
        // Band 20 (column 181) shows slot 21, 39 samples old; the cursor's band 60 the newest.
        ManyCase{"HeatCell40", 40, HEAT, 181, 312, RO_HEAT, 5, 1, 1, 77, 39, 12},
        ManyCase{"HeatRowTopPel40", 40, HEAT, 181, 315, RO_HEAT, 5, 1, 1, 77, 39, 12},
        ManyCase{"HeatRowBottomPel40", 40, HEAT, 181, 309, RO_HEAT, 5, 1, 1, 77, 39, 12},
        ManyCase{"HeatRowBelow40", 40, HEAT, 181, 308, RO_HEAT, 6, 1, 1, 0, 39, 0},
        ManyCase{"HeatCursorBandReadsTheNewest40", 40, HEAT, 341, 312, RO_HEAT, 5, 1, 1, 12, 0, 12},
        ManyCase{"HeatBandBeforeTheCursorShowsTheNewest40", 40, HEAT, 337, 312, RO_HEAT, 5, 1, 1, 12, 0, 12},
        ManyCase{"HeatAverageRow40", 40, HEAT, 181, 57, RO_HEAT, 40, 1, 1, 37, 39, 38},
        ManyCase{"HeatGapAboveTheAverage40", 40, HEAT, 181, 67, RO_NONE, 0, 0, 0, 0, 0, 0},
        ManyCase{"HeatOfflineRow40", 40, HEAT, 181, 298, RO_HEAT, 7, 1, 0, 0, 0, 0},
        ManyCase{"HeatLabelColumn40", 40, HEAT, 50, 312, RO_HEAT, 5, 1, 1, 12, 0, 12},
        ManyCase{"HeatKeyStripReadsNothing40", 40, HEAT, 181, 30, RO_NONE, 0, 0, 0, 0, 0, 0},
        ManyCase{"HeatGroupRow1024", 1024, HEAT, 181, 349, RO_HEAT, 4, 4, 4, 77, 39, 12},
        ManyCase{"HeatGroupSkipsItsOfflineOne1024", 1024, HEAT, 181, 340, RO_HEAT, 40, 4, 3, 64, 39, 20},
        ManyCase{"HeatOfflineGroup1024", 1024, HEAT, 181, 329, RO_HEAT, 80, 4, 0, 0, 0, 0},
        ManyCase{"HeatAverageRow1024", 1024, HEAT, 341, 50, RO_HEAT, 1024, 1, 1, 38, 0, 38},
        ManyCase{"HeatLabelColumnGroup1024", 1024, HEAT, 20, 340, RO_HEAT, 40, 4, 3, 20, 0, 20},
        // Bars read the newest sample; an offline bar is marked.
        ManyCase{"WideBar40", 40, BAR, 150, 300, RO_BAR, 5, 1, 1, 12, 0, 12},
        ManyCase{"WideBarsFirstColumn40", 40, BAR, 101, 300, RO_BAR, 0, 1, 1, 0, 0, 0},
        ManyCase{"WideBarsEnd40", 40, BAR, 470, 300, RO_BAR, 39, 1, 1, 0, 0, 0},
        ManyCase{"WideBarGap40", 40, BAR, 473, 300, RO_NONE, 0, 0, 0, 0, 0, 0},
        ManyCase{"WideAverageBar40", 40, BAR, 480, 300, RO_BAR, 40, 1, 1, 38, 0, 38},
        ManyCase{"WideOfflineBar40", 40, BAR, 170, 60, RO_BAR, 7, 1, 0, 0, 0, 0},
        ManyCase{"WideBarLabel40", 40, BAR, 150, 30, RO_BAR, 5, 1, 1, 12, 0, 12},
        ManyCase{"GroupBar1024", 1024, BAR, 116, 300, RO_BAR, 42, 3, 2, 70, 0, 70},
        ManyCase{"GroupBarLabel1024", 1024, BAR, 116, 30, RO_BAR, 42, 3, 2, 70, 0, 70},
        ManyCase{"WideAverageBar1024", 1024, BAR, 496, 60, RO_BAR, 1024, 1, 1, 38, 0, 38},
        // Two legend rows of 20 entries 20 pels wide: row 0 on 32..46, row 1 on 19..33.
        ManyCase{"SecondLegendRow40", 40, LINE, 210, 25, RO_LEGEND, 25, 1, 1, 45, 0, 45},
        ManyCase{"FirstLegendRow40", 40, LINE, 210, 40, RO_LEGEND, 5, 1, 1, 12, 0, 12},
        ManyCase{"LegendRowsOverlapReadTheUpper40", 40, LINE, 210, 33, RO_LEGEND, 5, 1, 1, 12, 0, 12},
        ManyCase{"LastLegendEntry40", 40, LINE, 499, 20, RO_LEGEND, 39, 1, 1, 0, 0, 0},
        ManyCase{"OfflineLegendEntry40", 40, LINE, 250, 40, RO_LEGEND, 7, 1, 0, 0, 0, 0},
        ManyCase{"NoLegend1024", 1024, LINE, 210, 40, RO_NONE, 0, 0, 0, 0, 0, 0},
        ManyCase{"AwayFromTheLinesReadsTheAverage1024", 1024, LINE, 181, 200, RO_LINE, 1024, 1, 1, 37, 40, 38}),
    [](const auto &tpi) { return std::string(tpi.param.name); });

// Every processor pel of the heat map reads the value whose ramp colour it
// shows, or an offline row where it is hatched: the readout's rows and
// bands are the drawing's.
TEST_F(ManyReadoutTest, EveryCellReadsTheValueItShows) {
    for (const ULONG n : {40u, 1024u}) {
        if (!Machine(n))
            GTEST_SKIP() << "MAX_CPUS is below " << n;
        for (ULONG s = 0; s < n; ++s)
            for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
                SetValue(s, j, (s * 7 + j * 13) % 101);
        displayFlags = DF_HEAT;
        FillClient(MARK);
        DrawHeatMap(hps(), FALSE);
        const Image image = Image::Capture();
        const HeatRows g = HeatGeometry();
        int cells = 0;
        for (LONG y = g.top - static_cast<LONG>(g.height) + 1; y <= g.top; ++y) {
            for (LONG x = rclGraph.xLeft; x <= rclGraph.xRight; x += 3) {
                if (x >= SlotX(NEWEST) && x <= BandEnd(NEWEST))
                    continue;  // the cursor's band is not drawn
                const Readout r = ReadoutAt(POINTL{x, y});
                ASSERT_EQ(r.kind, RO_HEAT) << n << " at " << x << ", " << y;
                const LONG pel = image.At(x, y);
                if (r.online == 0)
                    ASSERT_TRUE(pel == BG || pel == HiBack()) << n << " at " << x << ", " << y;
                else
                    ASSERT_EQ(pel, HeatColor(r.value)) << n << " at " << x << ", " << y << ": " << r.value;
                ++cells;
            }
        }
        EXPECT_GT(cells, 20000);
    }
}

// Frozen, the heat map and the bars read the picture as captured: values
// and offline marks, while the ring and the processors move on.
TEST_F(ManyReadoutTest, FrozenReadsTheCapturedCellsAndBars) {
    REQUIRE_MACHINE(1024);
    displayFlags = HEAT;
    CaptureFrozenHistory();
    displayFlags |= DF_FREEZE;
    SetValue(41, 21, 5);
    SetValue(44, NEWEST, 1);
    cpuStatus[42].store(CPU_ONLINE, std::memory_order_relaxed);
    cpuStatus[5].store(CPU_OFFLINE, std::memory_order_relaxed);
    SetNewest(NEWEST + 10);
    samplesShown = 1;
    const Readout cell = ReadoutAt(POINTL{181, 340});
    EXPECT_EQ(cell.series, 40u);
    EXPECT_EQ(cell.online, 3u) << "processor 42 was offline when drawn";
    EXPECT_EQ(cell.value, 64u);
    EXPECT_EQ(cell.age, 39u);
    EXPECT_EQ(ReadoutAt(POINTL{181, 349}).online, 4u) << "processor 5 was online when drawn";
    displayFlags = BAR | DF_FREEZE;
    const Readout bar = ReadoutAt(POINTL{116, 300});
    EXPECT_EQ(bar.value, 70u);
    EXPECT_EQ(bar.online, 2u);
    displayFlags = BAR;
    EXPECT_EQ(ReadoutAt(POINTL{116, 300}).online, 3u) << "thawed, the processors as they are";
}

}  // namespace
}  // namespace rendertest
