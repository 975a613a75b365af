// The bar view against whole expected images: bars with raised borders,
// the band erased above a bar that dropped, the grid levels put back in it,
// and the previous value read from the slot before the newest.
#include "host/graphics/graphics.h"
#include "render/bars.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// The worked example: W = 352, H = 235, two processors, so sw = 88, m = 22.
constexpr LONG X0 = 36, Y = 39, W = 352, H = 235;

class Bars : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        displayFlags = DF_BAR | DF_TITLE;
        SetGraph(X0, Y, W, H);
    }
    // Series s at value v now (slot k) after p (slot before k).
    static void SetBar(ULONG s, ULONG k, ULONG v, ULONG p) {
        SetValue(s, k, v);
        SetValue(s, (k + 99) % 100, p);
    }
    static Image Drawn() {
        DrawBars(hps(), FALSE);
        return Image::Capture();
    }
};

// A bar whose border spans the columns from and to (relative to X0) and the
// rows Y to Y + hc: raised border, interior in its colour.
void ExpectBar(Image &image, LONG from, LONG to, LONG hc, LONG rgb) {
    image.Border(X0 + from + 1, Y + 1, X0 + to - 1, Y + hc - 1, HiFore(), HiBack());
    image.Fill(X0 + from + 1, Y + 1, X0 + to - 1, Y + hc - 1, rgb);
}

struct WorkedCase {
    const char *name;
    ULONG k;
};

class BarsWorkedExample : public Bars, public ::testing::WithParamInterface<WorkedCase> {};

TEST_P(BarsWorkedExample, ErasesTheDropAndRestoresItsGridLevels) {
    const ULONG k = GetParam().k;
    displayFlags |= DF_GRID;
    ShowCpus(2);
    SetNewest(k);
    SetBar(0, k, 50, 72);  // hc 117, hp 169: grid levels 6 and 7 lie in the band
    SetBar(1, k, 30, 30);  // unchanged: no band, no grid
    SetBar(2, k, 40, 20);  // grew: no band, no grid

    Image expected;
    ExpectBar(expected, 23, 110, 117, SeriesRgb(1));
    expected.Fill(X0 + 23, Y + 118, X0 + 110, Y + 169, BG);
    expected.Fill(X0 + 23, Y + 141, X0 + 110, Y + 141, HiBack());
    expected.Fill(X0 + 23, Y + 164, X0 + 110, Y + 164, HiBack());
    ExpectBar(expected, 111, 198, 70, SeriesRgb(2));
    ExpectBar(expected, 243, 330, 94, SeriesRgb(3));
    EXPECT_IMAGE_EQ(expected, Drawn());
}

// k = 0 reads the previous value from slot 99.
INSTANTIATE_TEST_SUITE_P(Slots, BarsWorkedExample,
                         ::testing::Values(WorkedCase{"Mid", 37}, WorkedCase{"First", 0}, WorkedCase{"Last", 99}),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

TEST_F(Bars, DropFromFullErasesUpToTheTopRowAndRestoresLevelsSixToNine) {
    displayFlags |= DF_GRID;
    ShowCpus(1);
    SetNewest(10);
    SetBar(0, 10, 50, 100);
    // sw = 117, m = 29: bar with border over 30..146 relative to X0.
    Image expected;
    ExpectBar(expected, 30, 146, 117, SeriesRgb(1));
    expected.Fill(X0 + 30, Y + 118, X0 + 146, Y + H, BG);
    for (LONG level : {141, 164, 188, 211})
        expected.Fill(X0 + 30, Y + level, X0 + 146, Y + level, HiBack());
    ExpectBar(expected, 30 + 117 + 58, 146 + 117 + 58, 0, SeriesRgb(2));
    EXPECT_IMAGE_EQ(expected, Drawn());
}

TEST_F(Bars, NoGridRestoredFromNinetyUp) {
    displayFlags |= DF_GRID;
    ShowCpus(1);
    SetNewest(10);
    SetBar(0, 10, 90, 100);
    const Image image = Drawn();
    // hc = 211, hp = 235: the band is erased, no level lies above 9.
    for (LONG y = Y + 212; y <= Y + H; ++y)
        EXPECT_EQ(image.At(X0 + 80, y), BG) << y;
}

TEST_F(Bars, ZeroBarIsAStripOverThreeRowsAndOnePelBarTwo) {
    ShowCpus(1);
    SetGraph(X0, Y, W, 100);
    SetNewest(5);
    SetBar(0, 5, 0, 0);  // hc 0
    SetBar(1, 5, 1, 1);  // hc 1
    const Image image = Drawn();
    // Interior columns relative to X0: processor 31..145, average 206..320.
    for (LONG x : {X0 + 31, X0 + 90, X0 + 145}) {
        EXPECT_EQ(image.At(x, Y - 2), MARK);
        EXPECT_EQ(image.At(x, Y - 1), SeriesRgb(1));
        EXPECT_EQ(image.At(x, Y), SeriesRgb(1));
        EXPECT_EQ(image.At(x, Y + 1), SeriesRgb(1));
        EXPECT_EQ(image.At(x, Y + 2), MARK);
    }
    for (LONG x : {X0 + 206, X0 + 260, X0 + 320}) {
        EXPECT_EQ(image.At(x, Y - 1), MARK);
        EXPECT_EQ(image.At(x, Y), SeriesRgb(2));
        EXPECT_EQ(image.At(x, Y + 1), SeriesRgb(2));
        EXPECT_EQ(image.At(x, Y + 2), MARK);
    }
}

TEST_F(Bars, SixteenProcessorsAverageTakesTheFirstProcessorsColour) {
    ShowCpus(16);
    SetGraph(X0, Y, 1000, H);
    SetNewest(3);
    for (ULONG s = 0; s <= 16; ++s)
        SetBar(s, 3, 50, 50);
    const Image image = Drawn();
    // sw = 55, m = 13; the sixteenth bar's interior starts at 13 + 55 * 15 + 2,
    // the average's at 13 + 55 * 16 + 2 + 26.
    EXPECT_EQ(image.At(X0 + 13 + 55 * 15 + 2, Y + 50), SeriesRgb(16));
    EXPECT_EQ(image.At(X0 + 13 + 55 * 16 + 28, Y + 50), SeriesRgb(1));
    EXPECT_EQ(image.At(X0 + 13 + 55 * 16 + 27, Y + 50), HiFore());
}

TEST_F(Bars, AreaColourIsResetToItsDefaultAfterTheLastBar) {
    ShowCpus(2);
    const POINTL at{1050, 10}, other{1060, 10};
    DrawBars(hps(), FALSE);
    GpiMove(hps(), &at);
    GpiBox(hps(), DRO_FILL, &at, 0, 0);
    AREABUNDLE defaults{};
    GpiSetAttrs(hps(), PRIM_AREA, 0, ABB_COLOR, &defaults);
    GpiMove(hps(), &other);
    GpiBox(hps(), DRO_FILL, &other, 0, 0);
    const Image image = Image::Capture();
    EXPECT_EQ(image.At(1050, 10), image.At(1060, 10));
    EXPECT_NE(image.At(1050, 10), SeriesRgb(3));
}

TEST_F(Bars, NothingForAnInvertedPlot) {
    rclGraph = {200, 100, 100, 50};
    ShowCpus(2);
    SetBar(0, 0, 100, 0);
    EXPECT_IMAGE_EQ(Image(), Drawn());
}

}  // namespace
}  // namespace rendertest
