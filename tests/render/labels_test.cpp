// The axis labels: which percent labels a plot height gets and where, the
// processor labels under their bars, the legend swatches and the caption.
// Expected images are drawn label by label with DrawLabel at the rectangles
// the tests work out, then compared with what DrawAxisLabels draws.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "render/panels.h"
#include "render/wide_bars.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

struct Label {
    RECTL rcl;
    std::string text;
};

class AxisLabels : public RenderTest {
protected:
    // The image that drawing exactly these labels on the MARK fill gives.
    static Image Expected(const std::vector<Label> &labels) {
        for (Label l : labels)
            DrawLabel(hps(), &l.rcl, l.text.c_str(), FALSE);
        Image image = Image::Capture();
        FillClient(MARK);
        return image;
    }
    static Image Drawn() {
        DrawAxisLabels(hps());
        return Image::Capture();
    }
};

constexpr LONG Y = 20;  // plot bottom of the percent-label cases

struct StepCase {
    LONG h;
    std::vector<ULONG> percents;
};

class PercentLabels : public AxisLabels, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PercentLabels, StepFollowsTheLinesThatFit) {
    const StepCase &c = GetParam();
    displayFlags = DF_LINE | DF_VLABELS;
    textHeight = 13;
    SetGraph(60, Y, 340, c.h);
    rclVLabels = {6, Y - 6, 24, Y + c.h + 6};
    std::vector<Label> labels;
    for (ULONG percent : c.percents) {
        // Centred on tick i = percent / 10, half a text height below it.
        const LONG y = Y + static_cast<LONG>(static_cast<ULONG>(c.h) * (percent / 10) / 10);
        labels.push_back({{6, y - 6, 24, y + 7}, std::to_string(percent)});
    }
    const Image expected = Expected(labels);
    EXPECT_IMAGE_EQ(expected, Drawn());
}

const std::vector<ULONG> STEP_1{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const std::vector<ULONG> STEP_2{0, 20, 40, 60, 80, 100};
const std::vector<ULONG> STEP_5{0, 50, 100};
const std::vector<ULONG> STEP_10{0, 100};

// th = 13: H 300 gives 23 lines, 200 gives 15, 104 gives 8, 91 gives 7,
// 39 gives 3 and 38 gives 2.
INSTANTIATE_TEST_SUITE_P(Heights, PercentLabels,
                         ::testing::Values(StepCase{300, STEP_1}, StepCase{208, STEP_1}, StepCase{200, STEP_2},
                                           StepCase{104, STEP_2}, StepCase{91, STEP_5}, StepCase{39, STEP_5},
                                           StepCase{38, STEP_10}),
                         [](const auto &tpi) { return "H" + std::to_string(tpi.param.h); });

TEST_F(AxisLabels, ThirtyIsCentredOnItsTruncatedTick) {
    displayFlags = DF_LINE | DF_VLABELS;
    textHeight = 13;
    SetGraph(60, Y, 340, 255);
    rclVLabels = {6, Y - 6, 24, Y + 261};
    const Image image = Drawn();
    // Tick 3 stands at Y + 76 (765 / 10); its label's window rectangle runs
    // from Y + 70 up to, not including, Y + 83. Labels 20 and 40 end at
    // Y + 57 and start at Y + 96.
    for (LONG x = 6; x < 24; ++x) {
        EXPECT_EQ(image.At(x, Y + 69), MARK) << x;
        EXPECT_NE(image.At(x, Y + 70), MARK) << x;
        EXPECT_NE(image.At(x, Y + 82), MARK) << x;
        EXPECT_EQ(image.At(x, Y + 83), MARK) << x;
    }
    Image only30 = Expected({{{6, Y + 70, 24, Y + 83}, "30"}});
    for (LONG y = Y + 70; y < Y + 83; ++y)
        for (LONG x = 6; x < 24; ++x)
            EXPECT_EQ(image.At(x, y), only30.At(x, y)) << x << ", " << y;
}

TEST_F(AxisLabels, WithoutTextHeightOnlyTheEndsAreLabelled) {
    displayFlags = DF_LINE | DF_VLABELS;
    textHeight = 0;
    SetGraph(60, Y, 340, 300);
    rclVLabels = {6, Y, 24, Y + 300};
    const Image expected = Expected({{{6, Y, 24, Y}, "0"}, {{6, Y + 300, 24, Y + 300}, "100"}});
    EXPECT_IMAGE_EQ(expected, Drawn());
}

// The layout worked example: th = 13, tw = 18, client 400 x 300, so the
// plot is (36, 39, 388, 274), W = 352, and the strip (36, 6, 388, 33); the
// percent labels are then switched off to leave the strip alone.
void WorkedExampleLayout(ULONG view) {
    displayFlags = view | DF_TITLE | DF_HLABELS | DF_VLABELS;
    LayoutForTextSize(13, 18, 400, 300);
    displayFlags &= ~DF_VLABELS;
}

// Sixteen processors under a plot 1000 pels wide.
void SixteenInAWidePlot(ULONG view) {
    displayFlags = view | DF_TITLE | DF_HLABELS;
    rclGraph = {36, 39, 1036, 274};
    rclHLabels = {36, 6, 1036, 33};
    textHeight = 13;
    RenderTest::ShowCpus(16);
}

const Label CAPTION{{36, 6, 388, 19}, "Processor"};

TEST_F(AxisLabels, BarLabelsStandInTheBarSlotsWithTheAverageShifted) {
    WorkedExampleLayout(DF_BAR);
    RenderTest::ShowCpus(2);
    // sw = 88, m = 22: slots start at 22, 110 and (after 2m) 242.
    const Image expected =
        Expected({{{58, 19, 146, 33}, "1"}, {{146, 19, 234, 33}, "2"}, {{278, 19, 366, 33}, "Average"}, CAPTION});
    EXPECT_IMAGE_EQ(expected, Drawn());
}

TEST_F(AxisLabels, SixteenProcessorsGetSeventeenBarLabels) {
    SixteenInAWidePlot(DF_BAR);
    // sw = 1000 / 18 = 55, m = 13; the average starts 2m further right.
    std::vector<Label> labels;
    for (LONG i = 0; i < 16; ++i)
        labels.push_back({{49 + 55 * i, 19, 104 + 55 * i, 33}, std::to_string(i + 1)});
    labels.push_back({{49 + 55 * 16 + 26, 19, 104 + 55 * 16 + 26, 33}, "Average"});
    labels.push_back({{36, 6, 1036, 19}, "Processor"});
    const Image expected = Expected(labels);
    EXPECT_IMAGE_EQ(expected, Drawn());
}

RECTL TextExtent(PCSZ text, RECTL rcl) {
    WinDrawText(ClientPS(), -1, text, &rcl, 0, 0, DT_QUERYEXTENT | DT_CENTER | DT_VCENTER);
    return rcl;
}

// The columns of the label row that hold ink (neither MARK nor BG), as
// (first, last); the ink pels relative to the first, for comparing shapes.
struct Ink {
    LONG first = -1, last = -1;
    std::vector<std::pair<LONG, LONG>> pels;
};
Ink InkIn(const Image &image, LONG x0, LONG x1, LONG y0, LONG y1) {
    Ink ink;
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = y0; y <= y1; ++y)
            if (image.At(x, y) != MARK && image.At(x, y) != BG) {
                if (ink.first < 0)
                    ink.first = x;
                ink.last = x;
            }
    for (LONG x = ink.first; ink.first >= 0 && x <= ink.last; ++x)
        for (LONG y = y0; y <= y1; ++y)
            if (image.At(x, y) != MARK && image.At(x, y) != BG)
                ink.pels.emplace_back(x - ink.first, y);
    return ink;
}

struct AverageCase {
    const char *name;
    LONG sw;  // the plot is 18 slots wide: 16 processors, a gap and the average
    bool centred;  // the free space beside the bar allows it to stay centred
};

class AverageLabel : public AxisLabels, public ::testing::WithParamInterface<AverageCase> {};

// 16 processors with slots narrower than "Average": the label takes the free
// space beside its bar and is drawn whole.
TEST_P(AverageLabel, WiderThanItsSlotIsNeverCut) {
    const AverageCase &c = GetParam();
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS;
    rclGraph = {36, 39, 36 + 18 * c.sw, 274};
    rclHLabels = {36, 6, rclGraph.xRight, 33};
    textHeight = 13;
    RenderTest::ShowCpus(16);
    const LONG m = c.sw / 4, slot = 36 + m + 16 * c.sw + 2 * m;
    const RECTL text = TextExtent("Average", {slot, 19, slot + c.sw, 33});
    ASSERT_GT(text.xRight - text.xLeft, c.sw) << "the case needs a label wider than its slot";

    const Image whole = Expected({{{100, 19, 300, 33}, "Average"}});
    const Ink reference = InkIn(whole, 100, 300, 19, 32);
    const Image drawn = Drawn();
    const Ink ink = InkIn(drawn, 36 + m + 16 * c.sw, rclGraph.xRight, 19, 32);
    EXPECT_EQ(ink.pels, reference.pels) << "the label is cut or misdrawn";
    EXPECT_GE(ink.first, 36 + m + 16 * c.sw) << "over the last processor's slot";
    EXPECT_LT(ink.last, rclGraph.xRight);
    const LONG inkMiddle2 = ink.first + ink.last, slotMiddle2 = 2 * slot + c.sw;
    if (c.centred) {
        EXPECT_LE(std::abs(inkMiddle2 - slotMiddle2), 3) << "not centred under the bar";
    }
    // The number labels are as before.
    const Image numbers = Expected({{{36 + m + 15 * c.sw, 19, 36 + m + 16 * c.sw, 33}, "16"}});
    for (LONG x = 36 + m + 15 * c.sw; x < 36 + m + 16 * c.sw; ++x)
        for (LONG y = 19; y < 33; ++y)
            EXPECT_EQ(drawn.At(x, y), numbers.At(x, y)) << x << ", " << y;
}

// DejaVu Sans 8 pt: "Average" is about 44 pels wide. With sw = 36 there is
// room on both sides; with sw = 28 the right margin (7) is too small and the
// label moves left into the gap.
INSTANTIATE_TEST_SUITE_P(Slots, AverageLabel,
                         ::testing::Values(AverageCase{"room_on_both_sides", 36, true},
                                           AverageCase{"moves_into_the_gap", 28, false}),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

TEST_F(AxisLabels, LegendSwatchesRunFromTheTextToAnEighthBeforeTheSlotEnd) {
    WorkedExampleLayout(DF_LINE);
    RenderTest::ShowCpus(2);
    const Image image = Drawn();
    // sw = 176, gap = 22.
    for (LONG i = 0; i < 2; ++i) {
        const LONG slot = 36 + 176 * i;
        const RECTL text = TextExtent((std::to_string(i + 1) + " - ").c_str(), {slot, 19, slot + 176, 33});
        const LONG right = slot + 176 - 22, mid = (text.yBottom + text.yTop) / 2;
        const LONG colour = SeriesRgb(static_cast<ULONG>(i) + 1);
        EXPECT_EQ(image.At(text.xRight, mid), colour) << i;
        EXPECT_EQ(image.At(right, mid), colour) << i;
        EXPECT_EQ(image.At(right, text.yTop), colour) << i;
        EXPECT_EQ(image.At(right, text.yBottom), colour) << i;
        EXPECT_EQ(image.At(text.xRight - 1, mid), HiBack()) << i;
        EXPECT_EQ(image.At(right + 1, mid), HiFore()) << i;
        EXPECT_EQ(image.At(right, text.yTop + 1), HiBack()) << i;
        // The swatch's bottom border row is the caption's top row, and the
        // caption, drawn after the legend, erases it.
        EXPECT_NE(image.At(right, text.yBottom - 1), HiFore()) << i;
        EXPECT_EQ(text.yBottom - 1, 18);
        EXPECT_EQ(image.At(right + 2, mid), BG) << i << ": the rest of the slot is erased";
    }
    // The last swatch's colour stays set for area drawing.
    const POINTL at{1050, 10};
    GpiMove(hps(), &at);
    GpiBox(hps(), DRO_FILL, &at, 0, 0);
    EXPECT_EQ(Image::Capture().At(1050, 10), SeriesRgb(2));
}

TEST_F(AxisLabels, SixteenLegendEntriesUseColourEntriesOneToSixteen) {
    SixteenInAWidePlot(DF_LINE);
    const Image image = Drawn();
    // sw = 62, gap = 7: the swatch of entry i ends at 36 + 62 (i + 1) - 7.
    for (ULONG i = 0; i < 16; ++i) {
        const LONG right = 36 + 62 * static_cast<LONG>(i + 1) - 7;
        EXPECT_EQ(image.At(right, 26), SeriesRgb(i + 1)) << i;
    }
    // No entry for the average: the eight columns after the sixteenth slot
    // stay untouched.
    for (LONG x = 36 + 62 * 16; x <= 1036; ++x)
        EXPECT_EQ(image.At(x, 26), MARK) << x;
}

TEST_F(AxisLabels, LegendWithoutProcessorsHasOnlyTheCaption) {
    WorkedExampleLayout(DF_LINE);
    RenderTest::ShowCpus(0);
    const Image expected = Expected({CAPTION});
    EXPECT_IMAGE_EQ(expected, Drawn());
}

struct WideLabelCase {
    ULONG cpus;
    bool lastGroupLabelled;  // the last labelled bar lies well left of "Average"
};

class WideBarLabels : public AxisLabels, public ::testing::WithParamInterface<WideLabelCase> {};

// A plot 700 pels wide, digits 7 pels: 1,025 processors make 513 bars of
// one pel, labelled every 128th; the 513th (processor 1025 alone) ends
// where the average's gap begins, so its label is left out rather than
// read as "1025 Average". At 256 the last label, "241", stands 16 bars
// before the end and stays.
TEST_P(WideBarLabels, NoRangeRunsIntoTheAverageLabel) {
    const WideLabelCase &c = GetParam();
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS;
    rclGraph = {36, 39, 736, 274};
    rclHLabels = {36, 6, 736, 33};
    textHeight = 13;
    textWidth = 21;
    RenderTest::ShowCpus(c.cpus);
    const WideBars b = WideBarGeometry();
    const LONG end = BarStart(b, b.groups);
    const Image drawn = Drawn();
    const Ink beforeEnd = InkIn(drawn, end - 40, end - 1, 19, 32);
    EXPECT_EQ(beforeEnd.first >= 0, c.lastGroupLabelled);
    EXPECT_GE(InkIn(drawn, end, 736, 19, 32).first, end) << "Average is drawn";
    EXPECT_GE(InkIn(drawn, 36, end - 41, 19, 32).first, 36) << "the other labels are drawn";
}

INSTANTIATE_TEST_SUITE_P(Counts, WideBarLabels, ::testing::Values(WideLabelCase{256, true}, WideLabelCase{1025, false}),
                         [](const auto &tpi) { return "Cpus" + std::to_string(tpi.param.cpus); });

// 64 processors under a plot 300 pels wide: the average bar and its gaps
// are 21 pels, half of "Average". The label reaches left over the last
// bars, drawn whole and within the plot, and the label of bar 57, which
// would touch it, is left out.
TEST_F(AxisLabels, AboveSixteenAverageIsNeverCut) {
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS;
    rclGraph = {36, 39, 336, 274};
    rclHLabels = {36, 6, 336, 33};
    textHeight = 13;
    textWidth = 21;
    RenderTest::ShowCpus(64);
    const Image whole = Expected({{{100, 19, 300, 33}, "Average"}});
    const Ink reference = InkIn(whole, 100, 300, 19, 32);
    const Image drawn = Drawn();
    const Ink ink = InkIn(drawn, rclGraph.xRight - 60, rclGraph.xRight, 19, 32);
    EXPECT_EQ(ink.pels, reference.pels) << "the label is cut or misdrawn";
    EXPECT_LT(ink.last, rclGraph.xRight);
    EXPECT_GE(InkIn(drawn, 36, rclGraph.xRight - 61, 19, 32).first, 36) << "the other labels are drawn";
}

TEST_F(AxisLabels, NothingForAnInvertedPlot) {
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS | DF_VLABELS;
    LayoutForTextSize(13, 21, 30, 20);
    EXPECT_IMAGE_EQ(Image(), Drawn());
}

}  // namespace
}  // namespace rendertest
