// Composition: the static parts of a full redraw (panels, axis, ticks,
// grid) where the layout puts them, and that the step after a sample draws
// the view alone.
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

class Composition : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseWorkedExample();
    }
    static Image Full() {
        DrawGraph(hps(), FALSE);
        return Image::Capture();
    }
};

constexpr LONG Y = WORKED_Y, T = WORKED_T;
constexpr const LONG (&TICKS)[11] = WORKED_TICKS;

TEST_F(Composition, WorkedExampleAxisTicksGridAndBorders) {
    SetNewest(50);
    const Image image = Full();
    for (LONG y = Y; y <= T; ++y) {
        EXPECT_EQ(image.At(33, y), HiBack()) << "axis, row " << y;
        EXPECT_EQ(image.At(35, y), HiBack()) << "plot border, row " << y;
        // The labels' text, "100" in a column 18 wide here, may spill onto
        // the border near the ticks.
        if ((y - Y) % 23 > 8 && (y - Y) % 23 < 15) {
            EXPECT_EQ(image.At(25, y), HiFore()) << "label column border, row " << y;
        }
        EXPECT_EQ(image.At(34, y), MARK) << "between axis and plot, row " << y;
    }
    for (LONG i = 0; i <= 10; ++i) {
        const LONG y = Y + TICKS[i];
        for (LONG x = 27; x <= 33; ++x)
            EXPECT_EQ(image.At(x, y), HiBack()) << "tick " << i << ", column " << x;
        EXPECT_EQ(image.At(26, y), MARK) << "tick " << i;
        // Column 136 lies in band 28, away from the cursor at 212.
        if (i > 0 && i < 10) {
            EXPECT_EQ(image.At(136, y), HiBack()) << "grid level " << i;
        }
    }
    EXPECT_EQ(image.At(30, Y + 10), MARK) << "no tick between levels";
    EXPECT_EQ(image.At(136, T), BG) << "no grid line on the top row";
    EXPECT_EQ(image.At(136, Y), SeriesRgb(2)) << "the zero lines lie on the bottom row";
    EXPECT_EQ(image.At(136, Y + 100), BG);
    EXPECT_EQ(image.At(212, Y + 100), RED) << "cursor at x(50)";
}

struct AxisCase {
    const char *name;
    ULONG tw, flags;
    LONG ax, tickFrom;
};

class AxisPlacement : public Composition, public ::testing::WithParamInterface<AxisCase> {};

// Without the percent labels the axis still stands left of the plot, at
// tw - u / 2; a unit of 0 gives ticks of no length on the plot's left column.
TEST_P(AxisPlacement, StandsHalfAUnitLeftOfThePlot) {
    const AxisCase &c = GetParam();
    // The bar view leaves the plot's left column alone.
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS | c.flags;
    LayoutForTextSize(13, c.tw, 400, 300);
    const Image image = Full();
    EXPECT_EQ(rclGraph.xLeft - static_cast<LONG>(labelUnit / 2), c.ax);
    for (LONG i = 0; i <= 10; ++i) {
        for (LONG x = c.tickFrom; x <= c.ax; ++x)
            EXPECT_EQ(image.At(x, Y + TICKS[i]), HiBack()) << i << ", " << x;
        if (c.tickFrom != c.ax) {
            EXPECT_NE(image.At(c.tickFrom - 1, Y + TICKS[i]), HiBack()) << i;
        }
    }
    EXPECT_EQ(image.At(c.ax, Y + 100), HiBack());
}

INSTANTIATE_TEST_SUITE_P(Layouts, AxisPlacement,
                         ::testing::Values(AxisCase{"WithLabels", 18, DF_VLABELS, 33, 27},
                                           AxisCase{"WithoutLabels", 18, 0, 15, 9}, AxisCase{"ZeroUnit", 2, 0, 2, 2}),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

// Every pel outside the box (l, b, r, t) is still MARK.
std::string ChangedOutside(const Image &image, LONG l, LONG b, LONG r, LONG t) {
    Image expected = image;
    for (LONG y = 0; y < image.Height(); ++y)
        for (LONG x = 0; x < image.Width(); ++x)
            if (x < l || x > r || y < b || y > t)
                expected.Set(x, y, MARK);
    return expected.Diff(image);
}

TEST_F(Composition, LineStepDrawsOnlyTheBandAndTheCursor) {
    SetNewest(50);
    Full();
    FillClient(MARK);
    SetNewest(51);
    SetValue(0, 50, 40);
    SetValue(0, 51, 60);
    DrawGraph(hps(), TRUE);
    // W = 352: band 50 is 176..178, the cursor (cw 1) covers 179 and 180,
    // with its border rows on the plot's border rows.
    EXPECT_EQ("", ChangedOutside(Image::Capture(), 36 + 176, Y - 1, 36 + 180, T + 1));
}

TEST_F(Composition, BarStepDrawsOnlyInsideThePlot) {
    displayFlags = DF_BAR | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
    LayoutForTextSize(13, 18, 400, 300);
    SetNewest(50);
    SetValue(0, 49, 80);
    SetValue(0, 50, 10);
    Full();
    FillClient(MARK);
    DrawGraph(hps(), TRUE);
    // Bar borders reach one row below the plot's bottom row at most (a 0 %
    // bar); nothing lands on the axis, ticks, labels, title or panels.
    EXPECT_EQ("", ChangedOutside(Image::Capture(), 37, Y - 1, 387, T));
}

TEST_F(Composition, InvertedPlotDrawsNothing) {
    LayoutForTextSize(13, 21, 30, 20);
    EXPECT_IMAGE_EQ(Image(), Full());
    DrawGraph(hps(), TRUE);
    EXPECT_IMAGE_EQ(Image(), Image::Capture());
}

}  // namespace
}  // namespace rendertest
