// The views above 16 processors: the heat map's rows, groups, cursor,
// offline marking and average row; grouped bars; the legend's extra rows;
// the colours of processors 17 and up.
#include "render/bars.h"
#include "render/colors.h"
#include "render/graph.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/layout.h"
#include "render/palette.h"
#include "render/ring.h"
#include "render/wide_bars.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

constexpr LONG X0 = 36, Y = 39, W = 1000, H = 235, T = Y + H;

class ManyCpus : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SetGraph(X0, Y, W, H);
        textHeight = 13;
        labelUnit = 6;
        ResetWideColors();
    }
    void TearDown() override {
        for (ULONG i = 0; i < MAX_CPUS; ++i)
            cpuStatus[i].store(CPU_OFFLINE, std::memory_order_relaxed);
    }
    // n processors shown and online, every value of every slot 0.
    static bool Online(ULONG n) {
        if (n > MAX_CPUS)
            return false;
        ShowCpus(n);
        for (ULONG i = 0; i < n; ++i)
            cpuStatus[i].store(CPU_ONLINE, std::memory_order_relaxed);
        for (ULONG s = 0; s <= n; ++s)
            for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
                SetValue(s, j, 0);
        return true;
    }
    static LONG SlotColumn(ULONG j) { return X0 + static_cast<LONG>(W * j / 100); }
};

#define REQUIRE_CPUS(n) \
    if (!Online(n))     \
    GTEST_SKIP() << "MAX_CPUS is below " << (n)

// 20 processors: the average row is 13 pels (Y .. Y + 12), the gap 6, the
// processor rows share the 217 pels above, row r from T - 217 r / 20 down.
TEST_F(ManyCpus, HeatMapStepDrawsEachProcessorsRowTheAverageAndTheCursor) {
    REQUIRE_CPUS(20);
    displayFlags = DF_HEAT | DF_TITLE;
    const ULONG k = 37;
    SetNewest(k);
    SetValue(3, k, 100);  // processor 4, row 3: pels 232 .. 242
    SetValue(19, k, 50);
    SetValue(20, k, 30);  // the average
    DrawHeatMap(hps(), TRUE);
    const Image image = Image::Capture();
    const LONG x = SlotColumn(k - 1) + 5;  // inside band k - 1, past the old cursor
    EXPECT_EQ(image.At(x, 242), static_cast<LONG>(heatRamp[100]));
    EXPECT_EQ(image.At(x, 232), static_cast<LONG>(heatRamp[100]));
    EXPECT_EQ(image.At(x, 231), static_cast<LONG>(heatRamp[0]));
    EXPECT_EQ(image.At(x, 243), static_cast<LONG>(heatRamp[0]));
    EXPECT_EQ(image.At(x, T - 217 + 1), static_cast<LONG>(heatRamp[50]));  // the last row's bottom pel
    EXPECT_EQ(image.At(x, Y + 6), static_cast<LONG>(heatRamp[30]));
    EXPECT_EQ(image.At(x, Y + 13), BG);  // the gap that sets the average apart
    EXPECT_EQ(image.At(x, Y + 18), BG);
    EXPECT_EQ(image.At(SlotColumn(k) + 1, 200), RED);
    EXPECT_EQ(image.At(SlotColumn(k) + 8, 200), MARK);  // band k is not drawn
}

// A full redraw: band j of every row shows slot j + 1 (band 99 slot 0),
// band k stays empty behind the cursor, and the axis has a tick at the
// middle of every labelled row.
TEST_F(ManyCpus, HeatMapFullRedrawShowsEveryBandAndTicksTheLabelledRows) {
    REQUIRE_CPUS(20);
    displayFlags = DF_HEAT | DF_TITLE | DF_VLABELS | DF_HLABELS;
    heatLabelWidth = 0;
    LayoutForTextSize(13, 21, CLIENT_CX, CLIENT_CY);
    const ULONG k = 60;
    SetNewest(k);
    SetValue(0, 0, 100);  // band 99 of row 0
    SetValue(0, 31, 70);  // band 30 of row 0
    DrawGraph(hps(), FALSE);
    const Image image = Image::Capture();
    const HeatRows g = HeatGeometry();
    const LONG top = HeatRowTop(g, 0), w = rclGraph.xRight - rclGraph.xLeft;
    const auto column = [&](ULONG j) { return rclGraph.xLeft + static_cast<LONG>(w * j / 100) + 2; };
    EXPECT_EQ(image.At(column(99), top), static_cast<LONG>(heatRamp[100]));
    EXPECT_EQ(image.At(column(30), top), static_cast<LONG>(heatRamp[70]));
    EXPECT_EQ(image.At(column(31), top), static_cast<LONG>(heatRamp[0]));
    EXPECT_EQ(image.At(column(k) + 4, top), BG);
    const LONG ax = rclGraph.xLeft - static_cast<LONG>(labelUnit / 2);
    EXPECT_EQ(image.At(ax - 1, (HeatRowTop(g, 0) + HeatRowBottom(g, 0)) / 2), HiBack());
    EXPECT_EQ(image.At(ax - 1, (g.averageTop + g.averageBottom) / 2), HiBack());
}

TEST_F(ManyCpus, HeatMapHatchesAnOfflineProcessorInsteadOfShowingZero) {
    REQUIRE_CPUS(20);
    displayFlags = DF_HEAT | DF_TITLE;
    SetNewest(50);
    cpuStatus[5].store(CPU_OFFLINE, std::memory_order_relaxed);  // row 5: 210 .. 220
    DrawHeatMap(hps(), TRUE);
    const HeatRows g = HeatGeometry();
    ASSERT_EQ(HeatRowBottom(g, 5), 210);
    ASSERT_EQ(HeatRowTop(g, 5), 220);
    const Image image = Image::Capture();
    int background = 0, hatch = 0, ramp = 0;
    for (LONG x = SlotColumn(49) + 1; x < SlotColumn(50); ++x)
        for (LONG y = 210; y <= 220; ++y) {
            const LONG rgb = image.At(x, y);
            background += rgb == BG;
            hatch += rgb == HiBack();
            ramp += rgb == static_cast<LONG>(heatRamp[0]);
        }
    EXPECT_EQ(ramp, 0);
    EXPECT_GT(background, 0);
    EXPECT_GT(hatch, 0);
    EXPECT_EQ(image.At(SlotColumn(49) + 5, 221), static_cast<LONG>(heatRamp[0]));  // row 4 is online
}

// 600 processors on 217 pels: groups of 3 in 200 rows, each at its
// group's highest load.
TEST_F(ManyCpus, HeatMapGroupsShowTheHighestLoadOfTheirProcessors) {
    REQUIRE_CPUS(600);
    displayFlags = DF_HEAT | DF_TITLE;
    SetNewest(10);
    const HeatRows g = HeatGeometry();
    ASSERT_EQ(g.groupSize, 3u);
    ASSERT_EQ(g.rows, 200u);
    SetValue(301, 10, 90);  // group 100 (series 300 .. 302)
    SetValue(300, 10, 20);
    cpuStatus[302].store(CPU_OFFLINE, std::memory_order_relaxed);  // counts for nothing
    DrawHeatMap(hps(), TRUE);
    const Image image = Image::Capture();
    const LONG x = SlotColumn(9) + 5;
    EXPECT_EQ(image.At(x, HeatRowTop(g, 100)), static_cast<LONG>(heatRamp[90]));
    EXPECT_EQ(image.At(x, HeatRowBottom(g, 100)), static_cast<LONG>(heatRamp[90]));
    EXPECT_EQ(image.At(x, HeatRowTop(g, 99)), static_cast<LONG>(heatRamp[0]));
    EXPECT_EQ(image.At(x, HeatRowBottom(g, 101)), static_cast<LONG>(heatRamp[0]));
}

// 2,000 processors on 926 pels of bar room: groups of 3, 667 bars of one
// or two pels sharing the room; the average bar keeps W / 20 = 50 pels.
TEST_F(ManyCpus, BarsGroupBelowOnePelAndTheAverageKeepsItsWidth) {
    REQUIRE_CPUS(2000);
    displayFlags = DF_BAR | DF_TITLE;
    SetNewest(20);
    const WideBars b = WideBarGeometry();
    ASSERT_EQ(b.groupSize, 3u);
    ASSERT_EQ(b.groups, 667u);
    ASSERT_EQ(b.pitch, 1u);
    EXPECT_EQ(BarStart(b, b.groups), b.left + 926);
    EXPECT_EQ(b.averageWidth, 50u);
    SetValue(1000, 20, 100);  // group 333 (series 999 .. 1001)
    SetValue(2000, 20, 60);  // the average
    DrawBars(hps(), FALSE);
    const Image image = Image::Capture();
    const LONG column = BarStart(b, 333);
    ASSERT_EQ(BarStart(b, 334), column + 1);
    EXPECT_EQ(image.At(column, Y + 200), SeriesColor(999));
    EXPECT_EQ(image.At(column - 1, Y + 200), MARK);
    EXPECT_EQ(image.At(column + 1, Y + 200), MARK);
    EXPECT_EQ(image.At(b.averageLeft + 25, Y + 100), static_cast<LONG>(averageWideRgb));
}

TEST_F(ManyCpus, AnOfflineBarIsHatchedOverTheWholeHeight) {
    REQUIRE_CPUS(40);
    displayFlags = DF_BAR | DF_TITLE;
    SetNewest(20);
    cpuStatus[7].store(CPU_OFFLINE, std::memory_order_relaxed);
    DrawBars(hps(), FALSE);
    const Image image = Image::Capture();
    const WideBars b = WideBarGeometry();
    int hatch = 0;
    for (LONG y = Y; y <= T; ++y)
        hatch += image.At((BarStart(b, 7) + BarStart(b, 8)) / 2, y) == HiBack();
    EXPECT_GT(hatch, 20);
    EXPECT_EQ(image.At((BarStart(b, 8) + BarStart(b, 9)) / 2, Y + 100), MARK);
}

// Text 13 x 21 in a 1100-pel client: 16 entries fit one row; 32 take two,
// and the plot gives up one text height.
TEST_F(ManyCpus, LegendTakesASecondRowAboveSixteenAndThePlotGivesItUp) {
    REQUIRE_CPUS(32);
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
    LayoutForTextSize(13, 21, 1100, 360);
    EXPECT_EQ(legendRows, 2u);
    EXPECT_EQ(LegendEntriesPerRow(), 16u);
    EXPECT_EQ(rclGraph.yBottom, 4 * 13);
    EXPECT_EQ(rclHLabels.yTop, 4 * 13 - 6);
    ShowCpus(16);
    LayoutForTextSize(13, 21, 1100, 360);
    EXPECT_EQ(legendRows, 1u);
    EXPECT_EQ(rclGraph.yBottom, 3 * 13);
    // 256 would need 16 rows, more than a quarter of 360 pels: no legend,
    // and the strip keeps its caption row only.
    REQUIRE_CPUS(256);
    LayoutForTextSize(13, 21, 1100, 360);
    EXPECT_EQ(legendRows, 0u);
    EXPECT_EQ(rclGraph.yBottom, 2 * 13);
}

TEST_F(ManyCpus, ProcessorsAboveSixteenTakeThePaletteAndTheAverageItsOwnColour) {
    REQUIRE_CPUS(16);
    EXPECT_EQ(SeriesColor(16), colorTable[1].rgb);  // 16: the average shares entry 1
    REQUIRE_CPUS(17);
    EXPECT_EQ(SeriesColor(0), colorTable[1].rgb);
    EXPECT_EQ(SeriesColor(15), colorTable[16].rgb);
    EXPECT_EQ(SeriesColor(16), static_cast<LONG>(extraSeriesRgb[0]));
    EXPECT_EQ(SeriesColor(17), static_cast<LONG>(averageWideRgb));
    REQUIRE_CPUS(100);
    EXPECT_EQ(SeriesColor(16 + EXTRA_SERIES_COLORS), static_cast<LONG>(extraSeriesRgb[0]));
    SetEntryColor(SeriesColorEntry(40), 0x123456);
    EXPECT_EQ(SeriesColor(40), 0x123456);
    EXPECT_EQ(SeriesColor(41), static_cast<LONG>(extraSeriesRgb[25]));
}

}  // namespace
}  // namespace rendertest
