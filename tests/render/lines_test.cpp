// The line view: the band redrawn after each sample, the two passes of a
// full redraw around the sweep cursor, the slot positions and the cursor
// widths, against expected images.
#include <vector>

#include "render/display_state.h"
#include "render/layout.h"
#include "render/lines.h"
#include "render/panels.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

constexpr LONG X0 = 36, Y = 39, H = 235, T = Y + H;

class Lines : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        displayFlags = DF_LINE | DF_TITLE;
        SetGraph(X0, Y, 1000, H);
    }
    static Image Step() {
        DrawLines(hps(), TRUE);
        return Image::Capture();
    }
    static Image Full() {
        DrawLines(hps(), FALSE);
        return Image::Capture();
    }
};

// The cursor at column x of width cw: inset border columns x and x + cw, red
// fill between (the fill corners x + 1 and x + cw - 1 in either order).
void ExpectCursor(Image &image, LONG x, LONG cw) {
    image.Border(x + 1, Y, x + cw - 1, T, HiBack(), HiFore());
    image.Fill(x + 1, Y, x + cw - 1, T, RED);
}

void ExpectGrid(Image &image, LONG x0, LONG x1) {
    for (LONG i = 1; i <= 9; ++i)
        image.Fill(x0, Y + H * i / 10, x1, Y + H * i / 10, HiBack());
}

struct StepCase {
    const char *name;
    ULONG k;
    bool grid;
    LONG bandFrom, bandTo, cursor;  // relative to X0
    ULONG v0, v1;  // level lines of the two processors
};

class LinesStep : public Lines, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LinesStep, RedrawsTheNewestBandAndMovesTheCursor) {
    const StepCase &c = GetParam();
    if (c.grid)
        displayFlags |= DF_GRID;
    SetNewest(c.k);
    const ULONG p = (c.k + 99) % 100;
    // Level lines, so the expected pels need no line rule.
    for (ULONG slot : {p, c.k}) {
        SetValue(0, slot, c.v0);
        SetValue(1, slot, c.v1);
    }
    Image expected;
    expected.Fill(X0 + c.bandFrom, Y, X0 + c.bandTo, T, BG);
    if (c.grid)
        ExpectGrid(expected, X0 + c.bandFrom, X0 + c.bandTo);
    expected.Fill(X0 + c.bandFrom, Y + H * static_cast<LONG>(c.v0) / 100, X0 + c.bandTo,
                  Y + H * static_cast<LONG>(c.v0) / 100, SeriesRgb(1));
    expected.Fill(X0 + c.bandFrom, Y + H * static_cast<LONG>(c.v1) / 100, X0 + c.bandTo,
                  Y + H * static_cast<LONG>(c.v1) / 100, SeriesRgb(2));
    ExpectCursor(expected, X0 + c.cursor, 5);
    EXPECT_IMAGE_EQ(expected, Step());
}

// W = 1000: the step at k = 37 erases 360..369 and puts the cursor on
// 370..375; at k = 0 it erases the wrap band 990..1000 and the cursor jumps
// back to the plot's left edge.
INSTANTIATE_TEST_SUITE_P(WorkedExample, LinesStep,
                         ::testing::Values(StepCase{"k37", 37, false, 360, 369, 370, 50, 20},
                                           StepCase{"k37Grid", 37, true, 360, 369, 370, 50, 20},
                                           StepCase{"k0", 0, false, 990, 1000, 0, 100, 0},
                                           StepCase{"k0Grid", 0, true, 990, 1000, 0, 100, 0}),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

TEST_F(Lines, StepSegmentRunsFromTheOlderToTheNewerValue) {
    SetNewest(37);
    SetValue(0, 36, 10);
    SetValue(0, 37, 90);
    const Image image = Step();
    EXPECT_EQ(image.At(X0 + 360, Y + 23), SeriesRgb(1));
    EXPECT_EQ(image.At(X0 + 369, Y + 211), SeriesRgb(1));
    EXPECT_EQ(image.At(X0 + 359, Y + 23), MARK);
}

TEST_F(Lines, SixteenthProcessorUsesEntrySixteenAndTheAverageIsNotDrawn) {
    ShowCpus(16);
    SetNewest(50);
    for (ULONG s = 0; s < 16; ++s) {
        SetValue(s, 49, 5 * s);
        SetValue(s, 50, 5 * s);
    }
    SetValue(16, 49, 95);
    SetValue(16, 50, 95);
    const Image image = Step();
    EXPECT_EQ(image.At(X0 + 495, Y + H * 75 / 100), SeriesRgb(16));
    EXPECT_EQ(image.At(X0 + 495, Y + H * 95 / 100), BG);
}

struct PositionCase {
    ULONG k;
    LONG bandFrom, bandTo, cursor;
};

class LinePositions : public Lines, public ::testing::WithParamInterface<PositionCase> {};

// W = 352: x(1) = 3, x(2) = 7, x(3) = 10, x(99) = 348, cw = 1.
TEST_P(LinePositions, BandsAndCursorAtTruncatedSlotColumns) {
    const PositionCase &c = GetParam();
    ShowCpus(0);
    SetGraph(X0, Y, 352, H);
    SetNewest(c.k);
    Image expected;
    expected.Fill(X0 + c.bandFrom, Y, X0 + c.bandTo, T, BG);
    ExpectCursor(expected, X0 + c.cursor, 1);
    EXPECT_IMAGE_EQ(expected, Step());
}

INSTANTIATE_TEST_SUITE_P(W352, LinePositions,
                         ::testing::Values(PositionCase{1, 0, 2, 3}, PositionCase{2, 3, 6, 7},
                                           PositionCase{3, 7, 9, 10}, PositionCase{0, 348, 352, 0}),
                         [](const auto &tpi) { return "k" + std::to_string(tpi.param.k); });

TEST_F(Lines, FullRedrawOfAnEmptyRingDrawsAlongTheBottomRowButBandK) {
    for (bool grid : {false, true}) {
        FillClient(MARK);
        displayFlags = DF_LINE | DF_TITLE | (grid ? DF_GRID : 0);
        ShowCpus(1);
        SetNewest(37);
        Image expected;
        if (grid)
            ExpectGrid(expected, X0, X0 + 1000);
        expected.Fill(X0, Y, X0 + 369, Y, SeriesRgb(1));
        expected.Fill(X0 + 380, Y, X0 + 1000, Y, SeriesRgb(1));
        ExpectCursor(expected, X0 + 370, 5);
        EXPECT_IMAGE_EQ(expected, Full()) << "grid " << grid;
    }
}

// Which bands (of W = 1000, ten columns each, band 99 eleven) hold a line.
std::vector<bool> BandsWithLine(const Image &image) {
    std::vector<bool> drawn(100, false);
    for (LONG j = 0; j < 100; ++j)
        for (LONG x = X0 + 10 * j; x <= X0 + (j < 99 ? 10 * j + 9 : 1000); ++x)
            for (LONG y = Y; y <= T; ++y)
                if (image.At(x, y) == SeriesRgb(1))
                    drawn[static_cast<size_t>(j)] = true;
    return drawn;
}

class FullRedrawPasses : public Lines, public ::testing::WithParamInterface<ULONG> {};

TEST_P(FullRedrawPasses, EveryBandButTheNewestHoldsItsSegment) {
    const ULONG k = GetParam();
    ShowCpus(1);
    for (ULONG j = 0; j < 100; ++j)
        SetValue(0, j, (j * 37) % 101);
    SetNewest(k);
    const std::vector<bool> drawn = BandsWithLine(Full());
    for (ULONG j = 0; j < 100; ++j)
        EXPECT_EQ(drawn[j], j != k) << "band " << j;
}

// k = 0: no current sweep, segments 1 to 98 and the wrap; k = 99: segments
// 0 to 98 and no wrap.
INSTANTIATE_TEST_SUITE_P(Slots, FullRedrawPasses, ::testing::Values(0u, 37u, 99u),
                         [](const auto &tpi) { return "k" + std::to_string(tpi.param); });

TEST_F(Lines, FullRedrawShowsWhatTheStepsShowOutsideTheNewestBand) {
    ShowCpus(2);
    for (ULONG j = 0; j < 100; ++j) {
        SetValue(0, j, (j * 37) % 101);
        SetValue(1, j, (j * 59) % 101);
    }
    for (ULONG k = 0; k < 100; ++k) {
        SetNewest(k);
        DrawLines(hps(), TRUE);
    }
    const Image stepped = Image::Capture();
    SetNewest(99);
    FillClient(BG);
    const Image full = Full();
    // After a sweep of steps ending at k = 99 the screen matches a full
    // redraw except band 99, which keeps the previous sweep's wrap segment.
    for (LONG y = Y; y <= T; ++y)
        for (LONG x = X0; x < X0 + 990; ++x)
            ASSERT_EQ(stepped.At(x, y), full.At(x, y)) << x << ", " << y;
}

class NoTrail : public Lines, public ::testing::WithParamInterface<LONG> {};

// Red pels of the image outside columns from..to of the plot, described.
std::string RedOutside(const Image &image, LONG from, LONG to) {
    std::string found;
    for (LONG y = 0; y < image.Height(); ++y)
        for (LONG x = 0; x < image.Width(); ++x)
            if (image.At(x, y) == RED && (x < from || x > to || y < Y || y > T) && found.size() < 200)
                found += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return found;
}

// Pels outside the plot that differ between two images, described.
std::string ChangedOutsidePlot(const Image &before, const Image &after, LONG w) {
    std::string found;
    for (LONG y = 0; y < before.Height(); ++y)
        for (LONG x = 0; x < before.Width(); ++x)
            if ((x < X0 || x > X0 + w || y < Y || y > T) && before.At(x, y) != after.At(x, y) && found.size() < 200)
                found += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return found;
}

// After the steps of a sweep and a half, and again after the wrap to slot
// 0, the only red left is the cursor itself: every column a cursor covered
// lies in a band a later step erased. Nothing outside the plot changes.
TEST_P(NoTrail, StepsLeaveNoRedOutsideTheCursor) {
    const LONG w = GetParam();
    SetGraph(X0, Y, w, H);
    ShowCpus(2);
    for (ULONG j = 0; j < 100; ++j) {
        SetValue(0, j, (j * 37) % 101);
        SetValue(1, j, (j * 59) % 101);
    }
    SetNewest(0);
    DrawPanel(hps(), &rclGraph);
    DrawLines(hps(), FALSE);
    const Image start = Image::Capture();
    const LONG cw = w / 200;
    ULONG k = 0;
    for (ULONG steps : {150u, 50u}) {
        for (ULONG i = 0; i < steps; ++i) {
            k = (k + 1) % 100;
            SetNewest(k);
            DrawLines(hps(), TRUE);
        }
        const LONG x = X0 + static_cast<LONG>(static_cast<ULONG>(w) * k / 100);
        const Image now = Image::Capture();
        EXPECT_EQ("", RedOutside(now, x, x + cw)) << "W " << w << ", k " << k;
        EXPECT_EQ("", ChangedOutsidePlot(start, now, w)) << "W " << w << ", k " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, NoTrail, ::testing::Values(50, 99, 150, 199, 200, 399, 1000),
                         [](const auto &tpi) { return "W" + std::to_string(tpi.param); });

constexpr LONG BORDER_LEFT = -1, BORDER_RIGHT = -2;

struct CursorCase {
    LONG w;
    std::vector<LONG> row;  // x - 2 to x + 3 in the middle row
};

class CursorWidth : public Lines, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorWidth, FollowsTheSignedWidthDivision) {
    SetGraph(X0, Y, GetParam().w, H);
    const LONG x = X0 + 50;
    DrawSweepCursor(hps(), x);
    const Image image = Image::Capture();
    std::vector<LONG> row, expected;
    for (LONG i = -2; i <= 3; ++i)
        row.push_back(image.At(x + i, Y + 100));
    // BORDER_LEFT and BORDER_RIGHT stand for the inset border's colours.
    for (LONG pel : GetParam().row)
        expected.push_back(pel == BORDER_LEFT ? HiBack() : pel == BORDER_RIGHT ? HiFore() : pel);
    EXPECT_EQ(row, expected);
}

// Below 200 cw = 0: red x alone (x - 1 is the band before); 200 to 399: red
// x and x + 1; 400: border x, red x + 1, border x + 2.
INSTANTIATE_TEST_SUITE_P(Widths, CursorWidth,
                         ::testing::Values(CursorCase{150, {MARK, MARK, RED, MARK, MARK, MARK}},
                                           CursorCase{199, {MARK, MARK, RED, MARK, MARK, MARK}},
                                           CursorCase{200, {MARK, MARK, RED, RED, MARK, MARK}},
                                           CursorCase{399, {MARK, MARK, RED, RED, MARK, MARK}},
                                           CursorCase{400, {MARK, MARK, BORDER_LEFT, RED, BORDER_RIGHT, MARK}}),
                         [](const auto &tpi) { return "W" + std::to_string(tpi.param.w); });

}  // namespace
}  // namespace rendertest
