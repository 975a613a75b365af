// Lines, polylines, boxes and window-rectangle fills through a presentation
// space, read back from the window's backing store in application
// coordinates (origin bottom left), with clipping to the window and to the
// update region of a paint.
#include <gtest/gtest.h>

#include <limits>

#include "window_fixture.h"

namespace gfxtest {
namespace {

constexpr LONG INK = 0xFF0000;

class Drawing : public ClientWindow {
protected:
    void SetUp() override {
        ClientWindow::SetUp();
        UseRgbMode(INK, INK);
    }
    void Line(POINTL a, POINTL b) {
        ASSERT_TRUE(GpiMove(hps_, &a));
        ASSERT_EQ(GpiLine(hps_, &b), GPI_OK);
    }
    void Box(HPS hps, POINTL a, POINTL b) {
        ASSERT_TRUE(GpiMove(hps, &a));
        ASSERT_EQ(GpiBox(hps, DRO_FILL, &b, 0, 0), GPI_OK);
    }
};

// Application y grows upward: pel (0, 0) is the bottom-left pel of the
// store, and a line keeps both of its end points.
TEST_F(Drawing, OriginIsBottomLeftAndLinesKeepBothEnds) {
    Line({0, 0}, {4, 2});
    EXPECT_EQ(Inked(INK), (Pels{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    const QImage store = host::test::BackingStoreImage(client_);
    EXPECT_EQ(store.pixel(0, CY - 1) & 0xFFFFFF, static_cast<QRgb>(INK));
}

TEST_F(Drawing, LinesInEveryOctantCoverBothEndPoints) {
    const POINTL centre{60, 40};
    const POINTL ends[] = {{90, 48}, {68, 70}, {52, 70}, {30, 48}, {30, 32}, {52, 10},
                           {68, 10}, {90, 32}, {60, 70}, {90, 40}, {80, 60}};
    for (const POINTL &end : ends) {
        FillPaper();
        Line(centre, end);
        const Pels pels = Inked(INK);
        EXPECT_TRUE(pels.count({centre.x, centre.y})) << end.x << "," << end.y;
        EXPECT_TRUE(pels.count({end.x, end.y})) << end.x << "," << end.y;
        const LONG steps = std::max(std::abs(end.x - centre.x), std::abs(end.y - centre.y));
        EXPECT_EQ(pels.size(), static_cast<size_t>(steps + 1)) << end.x << "," << end.y;
        // The reverse line covers the same pels.
        FillPaper();
        Line(end, centre);
        EXPECT_EQ(Inked(INK), pels);
    }
}

// The current position moves to each point; the next line starts there.
TEST_F(Drawing, PolyLineMovesTheCurrentPosition) {
    const POINTL start{10, 10};
    const POINTL path[] = {{10, 20}, {30, 20}, {30, 15}};
    ASSERT_TRUE(GpiMove(hps_, &start));
    ASSERT_EQ(GpiPolyLine(hps_, 3, path), GPI_OK);
    const POINTL last{35, 15};
    ASSERT_EQ(GpiLine(hps_, &last), GPI_OK);
    Pels expected = RectPels(10, 10, 10, 20);
    for (const Pels &part : {RectPels(10, 20, 30, 20), RectPels(30, 15, 30, 20), RectPels(30, 15, 35, 15)}) {
        expected.insert(part.begin(), part.end());
    }
    EXPECT_EQ(Inked(INK), expected);
    EXPECT_EQ(GpiPolyLine(hps_, 0, nullptr), GPI_OK);
    EXPECT_EQ(GpiPolyLine(hps_, 2, nullptr), GPI_ERROR);
}

TEST_F(Drawing, FilledBoxCoversBothCornersWhicheverWayRound) {
    const Pels expected = RectPels(5, 6, 20, 30);
    const std::pair<POINTL, POINTL> corners[] = {
        {{5, 6}, {20, 30}}, {{20, 30}, {5, 6}}, {{5, 30}, {20, 6}}, {{20, 6}, {5, 30}}};
    for (const auto &[a, b] : corners) {
        FillPaper();
        Box(hps_, a, b);
        EXPECT_EQ(Inked(INK), expected) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    }
    // A box leaves the current position where it was.
    FillPaper();
    Box(hps_, {50, 50}, {52, 52});
    const POINTL end{54, 50};
    ASSERT_EQ(GpiLine(hps_, &end), GPI_OK);
    Pels withLine = RectPels(50, 50, 52, 52);
    withLine.insert({53, 50});
    withLine.insert({54, 50});
    EXPECT_EQ(Inked(INK), withLine);
    EXPECT_EQ(GpiBox(hps_, DRO_FILL, &end, 3, 3), GPI_ERROR);  // rounded corners are not offered
}

TEST_F(Drawing, OutlinedBoxIsItsFourEdgesInTheLineColour) {
    UseRgbMode(0x00FF00, INK);
    const POINTL a{20, 30}, b{5, 6};
    ASSERT_TRUE(GpiMove(hps_, &a));
    ASSERT_EQ(GpiBox(hps_, DRO_OUTLINE, &b, 0, 0), GPI_OK);
    Pels expected;
    for (const Pels &edge :
         {RectPels(5, 6, 20, 6), RectPels(5, 30, 20, 30), RectPels(5, 6, 5, 30), RectPels(20, 6, 20, 30)}) {
        expected.insert(edge.begin(), edge.end());
    }
    EXPECT_EQ(Inked(0x00FF00), expected);
}

TEST_F(Drawing, ShapesOffTheWindowAreDrawnAsFarAsTheyLieInside) {
    constexpr LONG lo = std::numeric_limits<LONG>::min();
    constexpr LONG hi = std::numeric_limits<LONG>::max();
    Box(hps_, {-10, 70}, {5, 200});
    Box(hps_, {200, 200}, {300, 300});
    Line({lo, 3}, {hi, 3});
    Line({lo, lo}, {hi, hi});  // the diagonal through the origin
    Pels expected = RectPels(0, 70, 5, CY - 1);
    const Pels row = RectPels(0, 3, CX - 1, 3);
    expected.insert(row.begin(), row.end());
    for (LONG i = 0; i < CY; ++i) {
        expected.insert({i, i});
    }
    EXPECT_EQ(Inked(INK), expected);
    FillPaper();
    Box(hps_, {hi, lo}, {lo, hi});
    EXPECT_EQ(Inked(INK), RectPels(0, 0, CX - 1, CY - 1));
}

// A window rectangle: right column and top row are not filled, and an empty
// or inverted one fills nothing.
TEST_F(Drawing, FillRectExcludesTheRightColumnAndTopRow) {
    const RECTL rcl{10, 20, 15, 23};
    ASSERT_TRUE(WinFillRect(hps_, &rcl, INK));
    const RECTL inverted{40, 40, 30, 30};
    ASSERT_TRUE(WinFillRect(hps_, &inverted, INK));
    const RECTL huge{std::numeric_limits<LONG>::min(), 78, std::numeric_limits<LONG>::max(), 500};
    ASSERT_TRUE(WinFillRect(hps_, &huge, INK));
    Pels expected = RectPels(10, 20, 14, 22);
    const Pels top = RectPels(0, 78, CX - 1, CY - 1);
    expected.insert(top.begin(), top.end());
    EXPECT_EQ(Inked(INK), expected);
}

TEST_F(Drawing, AttributesTakeEffectAndResetToTheirDefaults) {
    UseRgbMode(0x00FF00, 0x0000FF);
    Line({0, 0}, {3, 0});
    Box(hps_, {0, 2}, {1, 3});
    EXPECT_EQ(Pel(3, 0), 0x00FF00u);
    EXPECT_EQ(Pel(1, 3), 0x0000FFu);
    // Both masks: the default wins, and no bundle is needed for it.
    ASSERT_TRUE(GpiSetAttrs(hps_, PRIM_AREA, ABB_COLOR, ABB_COLOR, nullptr));
    Box(hps_, {10, 10}, {10, 10});
    EXPECT_EQ(Pel(10, 10), 0x000000u);
    AREABUNDLE ab{};
    ab.lColor = 0x1000000;
    EXPECT_FALSE(GpiSetAttrs(hps_, PRIM_AREA, ABB_COLOR, 0, &ab));
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_COLOR_ATTR);
    EXPECT_FALSE(GpiSetAttrs(hps_, PRIM_MARKER, 1, 0, &ab));
    EXPECT_FALSE(GpiSetAttrs(hps_, PRIM_LINE, 0x0002, 0, &ab));
    Box(hps_, {12, 12}, {12, 12});
    EXPECT_EQ(Pel(12, 12), 0x000000u);  // failed calls changed nothing
}

// Inside WinBeginPaint / WinEndPaint everything is clipped to the update
// region; outside it the whole window takes the drawing.
TEST_F(Drawing, PaintClipsToTheUpdateRegion) {
    const RECTL invalid{20, 10, 50, 30};
    PaintWith(
        [&](HPS hps) {
            Box(hps, {0, 0}, {CX - 1, CY - 1});
            const POINTL from{0, 0}, to{CX - 1, 0};
            GpiMove(hps, &from);
            GpiLine(hps, &to);
        },
        &invalid);
    EXPECT_EQ(lastPaintRect_.xLeft, 20);
    EXPECT_EQ(lastPaintRect_.yBottom, 10);
    EXPECT_EQ(lastPaintRect_.xRight, 50);
    EXPECT_EQ(lastPaintRect_.yTop, 30);
    EXPECT_EQ(Inked(INK), RectPels(20, 10, 49, 29));
    Box(hps_, {0, 0}, {0, 0});
    EXPECT_EQ(Pel(0, 0), static_cast<QRgb>(INK));
}

// A paint with no space of its own gets a cached one, in index mode.
TEST_F(Drawing, PaintWithoutASpaceGetsACachedOne) {
    PaintWith(
        [&](HPS hps) {
            EXPECT_NE(hps, NULLHANDLE);
            EXPECT_NE(hps, hps_);
            const RECTL all{0, 0, CX, CY};
            EXPECT_TRUE(WinFillRect(hps, &all, CLR_RED));
        },
        nullptr, NULLHANDLE);
    EXPECT_EQ(Inked(0xFF0000), RectPels(0, 0, CX - 1, CY - 1));
}

}  // namespace
}  // namespace gfxtest
