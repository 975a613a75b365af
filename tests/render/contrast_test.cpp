// Readable on every background: the text of the title, caption, percent
// labels and legend contrasts at least 4.5 : 1 with each of the 16 named
// backgrounds, borders stay visible, and a series drawn in the background's
// colour gets an outline on its line and its legend swatch.
#include <algorithm>
#include <cstdio>

#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "render/bands.h"
#include "render/contrast.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "render/primitives.h"
#include "render/ring.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// The named colours in menu order.
constexpr LONG NAMED[16] = {0xCCCCCC, 0x808000, 0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0x00FFFF, 0x000000,
                            0x808080, 0xFFFF00, 0x000080, 0x800000, 0x008000, 0x800080, 0x008080, 0xFFFFFF};

class Contrast : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
        ComputeLayout(hps(), Client(), 500, 320);
    }
    // The extent of the first legend entry's text, "1 - ".
    static RECTL LegendText() {
        const ULONG sw = GraphWidth() / shownCount;
        RECTL text{rclGraph.xLeft, rclHLabels.yBottom + static_cast<LONG>(textHeight),
                   rclGraph.xLeft + static_cast<LONG>(sw), rclHLabels.yTop};
        WinDrawText(hps(), -1, "1 - ", &text, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
        return text;
    }
    // The highest contrast with the background among the pels inside r.
    static double BestContrast(const Image &image, const RECTL &r, LONG bg) {
        double best = 1;
        for (LONG y = r.yBottom; y <= r.yTop; ++y)
            for (LONG x = r.xLeft; x <= r.xRight; ++x)
                best = std::max(best, ContrastRatio(image.At(x, y), bg));
        return best;
    }
};

TEST_F(Contrast, TextAndBordersStandOutOnEveryNamedBackground) {
    for (const LONG bg : NAMED) {
        colorTable[0].rgb = bg;
        DrawGraph(hps(), FALSE);
        const Image image = Image::Capture();
        char name[16];
        std::snprintf(name, sizeof name, "%06X", static_cast<unsigned>(bg));
        const LONG stripTop = rclHLabels.yBottom + static_cast<LONG>(textHeight);
        const RECTL caption{rclHLabels.xLeft, rclHLabels.yBottom, rclHLabels.xRight, stripTop - 1};
        RECTL legend = LegendText();
        --legend.xRight;  // the swatch's border begins in the last column
        for (const RECTL &text : {rclTitle, caption, legend, rclVLabels})
            EXPECT_GE(BestContrast(image, text, bg), 4.5)
                << name << " text in (" << text.xLeft << ", " << text.yBottom << ")";
        const LONG midY = (rclGraph.yBottom + rclGraph.yTop) / 2;
        EXPECT_GE(ContrastRatio(image.At(rclGraph.xLeft - 1, midY), bg), 1.5) << name << " left border";
        EXPECT_GE(ContrastRatio(image.At(rclGraph.xRight + 1, midY), bg), 1.5) << name << " right border";
        EXPECT_GE(ContrastRatio(image.At(rclGraph.xLeft + 5, LevelY(5)), bg), 1.5) << name << " grid";
    }
}

TEST_F(Contrast, TheTextColourIsTheBetterOfBlackAndWhite) {
    struct Case {
        LONG bg, text;
    };
    for (const Case c : {Case{0xCCCCCC, 0x000000}, Case{0x000000, 0xFFFFFF}, Case{0x0000FF, 0xFFFFFF},
                         Case{0x808080, 0x000000}, Case{0xFF0000, 0x000000}, Case{0x800000, 0xFFFFFF}}) {
        colorTable[0].rgb = c.bg;
        EXPECT_EQ(TextColor(), c.text) << std::hex << c.bg;
    }
}

// Processor 0 drawn in black on black at 50 %: its line keeps its colour
// between white rows, and its swatch gets a white frame.
TEST_F(Contrast, ASeriesInTheBackgroundsColourIsOutlined) {
    colorTable[0].rgb = 0x000000;
    colorTable[1].rgb = 0x000000;
    for (ULONG j = 0; j < 100; ++j)
        SetValue(0, j, 50);
    SetNewest(99);
    DrawGraph(hps(), FALSE);
    const Image image = Image::Capture();
    const LONG x = rclGraph.xLeft + static_cast<LONG>(GraphWidth() / 2);
    const LONG y = rclGraph.yBottom + static_cast<LONG>(GraphHeight() / 2);
    EXPECT_EQ(image.At(x, y), 0x000000);
    EXPECT_EQ(image.At(x, y + 1), 0xFFFFFF);
    EXPECT_EQ(image.At(x, y - 1), 0xFFFFFF);

    const ULONG sw = GraphWidth() / shownCount;
    const RECTL text = LegendText();
    const LONG right = rclGraph.xLeft + static_cast<LONG>(sw - sw / 8);
    EXPECT_EQ(image.At(text.xRight, text.yBottom), 0xFFFFFF);
    EXPECT_EQ(image.At(right, text.yTop), 0xFFFFFF);
    EXPECT_EQ(image.At((text.xRight + right) / 2, (text.yBottom + text.yTop) / 2), 0x000000);

    // Processor 1 (not the background's colour) has no outline.
    colorTable[0].rgb = BG;
    FillClient(MARK);
    DrawGraph(hps(), FALSE);
    const Image plain = Image::Capture();
    EXPECT_EQ(plain.At(x, ValueY(0) + 1), BG) << "no outline above processor 1's line at 0 %";
}

// A steep segment (0 to 100 % within one band) of a series in the
// background's colour has white beside it on the rows it crosses, not only
// above and below.
TEST_F(Contrast, ASteepSegmentIsOutlinedBesideIt) {
    colorTable[0].rgb = 0x000000;
    colorTable[1].rgb = 0x000000;
    displayFlags &= ~DF_GRID;
    for (ULONG j = 0; j < 100; ++j)
        SetValue(0, j, j == 50 ? 100 : 0);
    SetNewest(99);
    DrawGraph(hps(), FALSE);
    const Image image = Image::Capture();
    int outlinedRows = 0, rows = 0;
    for (LONG y = ValueY(0) + 5; y <= ValueY(100) - 5; ++y) {
        ++rows;
        for (LONG x = SlotX(49); x <= BandEnd(49); ++x)
            if (image.At(x, y) == 0xFFFFFF) {
                ++outlinedRows;
                break;
            }
    }
    EXPECT_EQ(outlinedRows, rows) << "rows of the rising segment with a white pel beside the line";
}

TEST(ContrastMeasures, MatchTheirDefinitions) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x777777), ContrastRatio(0x777777, 0xFFFFFF), 1e-12);
    EXPECT_NEAR(OklabDistance(0x000000, 0xFFFFFF), 1.0, 1e-3);
    EXPECT_LT(OklabDistance(0x000000, 0x000000), 1e-9);
    EXPECT_GT(OklabDistance(0xFFFFFF, 0xCCCCCC), 0.1) << "white stays plain on the default pale grey";
}

}  // namespace
}  // namespace rendertest
