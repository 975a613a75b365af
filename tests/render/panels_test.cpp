// System colours, 3-D borders, panels and labels, pel by pel, and the
// attributes each of them leaves set for the drawing that follows.
#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/panels.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

class Panels : public RenderTest {};

// A line drawn without setting a colour shows the line colour left set.
LONG LineColorLeftSet(HPS hps) {
    const POINTL from{1000, 10}, to{1000, 10};
    GpiMove(hps, &from);
    GpiLine(hps, &to);
    return Image::Capture().At(1000, 10);
}

LONG AreaColorLeftSet(HPS hps) {
    const POINTL from{1010, 10}, to{1010, 10};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_FILL, &to, 0, 0);
    return Image::Capture().At(1010, 10);
}

TEST_F(Panels, SysColorIsTheDesktopsColour) {
    EXPECT_EQ(SysColor(hps(), SYSCLR_HILITEBACKGROUND), HiBack());
    EXPECT_EQ(SysColor(NULLHANDLE, SYSCLR_HILITEFOREGROUND), HiFore());
    // The tests tell the border colours apart from their own colours.
    for (LONG own : {BG, MARK, RED, BLACK}) {
        EXPECT_NE(HiBack(), own);
        EXPECT_NE(HiFore(), own);
    }
    EXPECT_NE(HiBack(), HiFore());
}

TEST_F(Panels, BorderLiesOnePelOutsideInBothShadings) {
    for (BOOL inset : {TRUE, FALSE}) {
        FillClient(MARK);
        const RECTL rcl{10, 20, 30, 40};
        Draw3DBorder(hps(), &rcl, inset);
        const LONG first = inset ? HiBack() : HiFore(), second = inset ? HiFore() : HiBack();
        Image expected;
        expected.Fill(9, 20, 9, 41, first);  // left edge from B, not B - 1
        expected.Fill(9, 41, 31, 41, first);  // top edge with both corners
        expected.Fill(9, 19, 31, 19, second);  // bottom edge with both corners
        expected.Fill(31, 19, 31, 40, second);  // right edge up to T, not T + 1
        EXPECT_IMAGE_EQ(expected, Image::Capture()) << "inset " << inset;
        // The window layer's own pel reader agrees on the orientation.
        EXPECT_EQ(static_cast<LONG>(host::test::PelAt(Client(), 9, 20) & 0xFFFFFF), first);
        EXPECT_EQ(static_cast<LONG>(host::test::PelAt(Client(), 31, 19) & 0xFFFFFF), second);
        EXPECT_EQ(LineColorLeftSet(hps()), second) << "the second colour stays set";
    }
}

TEST_F(Panels, PanelFillsBothCornersThenBordersInset) {
    colorTable[0].rgb = 0x445566;
    const RECTL rcl{10, 20, 30, 40};
    DrawPanel(hps(), &rcl);
    Image expected;
    expected.Fill(10, 20, 30, 40, 0x445566);
    expected.Border(10, 20, 30, 40, HiBack(), HiFore());
    EXPECT_IMAGE_EQ(expected, Image::Capture());
    EXPECT_EQ(AreaColorLeftSet(hps()), 0x445566);
}

// Bounding box of the text's pels (anything but the background, the glyphs
// being smoothed) inside a rectangle, as (l, b, r, t).
RECTL InkBox(const Image &image, const RECTL &within) {
    RECTL ink{within.xRight, within.yTop, within.xLeft - 1, within.yBottom - 1};
    for (LONG y = within.yBottom; y <= within.yTop; ++y)
        for (LONG x = within.xLeft; x <= within.xRight; ++x)
            if (image.At(x, y) != BG) {
                ink = {std::min(ink.xLeft, x), std::min(ink.yBottom, y), std::max(ink.xRight, x),
                       std::max(ink.yTop, y)};
            }
    return ink;
}

TEST_F(Panels, LabelErasesItsRectangleAndCentresBlackText) {
    RECTL rcl{100, 100, 200, 130};
    DrawLabel(hps(), &rcl, "100", FALSE);
    EXPECT_EQ(rcl.xLeft, 100) << "without a border the rectangle is left as it was";
    EXPECT_EQ(rcl.yTop, 130);

    const Image image = Image::Capture();
    const RECTL ink = InkBox(image, {100, 100, 199, 129});
    ASSERT_LE(ink.xLeft, ink.xRight) << "no text drawn";
    bool black = false;
    for (LONG y = ink.yBottom; y <= ink.yTop; ++y)
        for (LONG x = ink.xLeft; x <= ink.xRight; ++x)
            black = black || image.At(x, y) == BLACK;
    EXPECT_TRUE(black) << "the text colour is black";
    // Centred: as much room on either side, give or take the rounding and
    // the glyphs' own side bearings.
    EXPECT_NEAR(ink.xLeft - 100, 199 - ink.xRight, 3);
    EXPECT_NEAR(ink.yBottom - 100, 129 - ink.yTop, 4);
    // The rest of the window rectangle is the character background; outside
    // it nothing changed.
    EXPECT_EQ(image.At(100, 100), BG);
    EXPECT_EQ(image.At(199, 129), BG);
    EXPECT_EQ(image.At(99, 110), MARK);
    EXPECT_EQ(image.At(200, 110), MARK);
    EXPECT_EQ(image.At(150, 99), MARK);
    EXPECT_EQ(image.At(150, 130), MARK);
}

TEST_F(Panels, BorderedLabelShrinksToTheExtentAndStaysThereWhenRepeated) {
    RECTL rcl{100, 100, 200, 130};
    DrawLabel(hps(), &rcl, "100", TRUE);
    const RECTL first = rcl;
    EXPECT_EQ(first.xRight - first.xLeft, 21);
    EXPECT_EQ(first.yTop - first.yBottom, 13);
    EXPECT_NEAR((first.xLeft + first.xRight) / 2, 150, 1);
    EXPECT_NEAR((first.yBottom + first.yTop) / 2, 115, 1);

    const Image image = Image::Capture();
    const LONG mid = (first.yBottom + first.yTop) / 2;
    EXPECT_EQ(image.At(first.xLeft - 1, mid), HiBack());
    EXPECT_EQ(image.At(first.xRight + 1, mid), HiFore());
    EXPECT_EQ(image.At(first.xLeft, first.yTop + 1), HiBack());
    EXPECT_EQ(image.At(first.xLeft, first.yBottom - 1), HiFore());
    EXPECT_EQ(image.At(first.xLeft - 2, mid), MARK) << "the rest of the first rectangle is not erased";

    DrawLabel(hps(), &rcl, "100", TRUE);
    EXPECT_EQ(rcl.xLeft, first.xLeft);
    EXPECT_EQ(rcl.yBottom, first.yBottom);
    EXPECT_EQ(rcl.xRight, first.xRight);
    EXPECT_EQ(rcl.yTop, first.yTop);
    EXPECT_IMAGE_EQ(image, Image::Capture());
}

}  // namespace
}  // namespace rendertest
