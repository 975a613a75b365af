// Presentation spaces on a window device context: creation, association,
// destruction, invalid handles, and the colour table as the client window
// uses it (default indices, index 16, RGB mode).
#include <gtest/gtest.h>

#include "default_colors.h"
#include "window_fixture.h"

namespace gfxtest {
namespace {

using PresentationSpace = ClientWindow;

constexpr ULONG PS_OPTIONS = PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC;

TEST_F(PresentationSpace, InvalidHandlesFailCleanly) {
    const HPS bad = 0x7777;
    const POINTL pt{1, 1};
    RECTL rcl{0, 0, 10, 10};
    LINEBUNDLE line{};
    EXPECT_EQ(GpiQueryRGBColor(bad, LCOLOPT_REALIZED, CLR_RED), GPI_ALTERROR);
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_HPS);
    EXPECT_FALSE(GpiCreateLogColorTable(bad, 0, LCOLF_RGB, 0, 0, nullptr));
    EXPECT_EQ(GpiQueryColorIndex(bad, 0, 0xFF0000), GPI_ALTERROR);
    EXPECT_FALSE(GpiSetAttrs(bad, PRIM_LINE, LBB_COLOR, 0, &line));
    EXPECT_FALSE(GpiMove(bad, &pt));
    EXPECT_EQ(GpiLine(bad, &pt), GPI_ERROR);
    EXPECT_EQ(GpiPolyLine(bad, 1, &pt), GPI_ERROR);
    EXPECT_EQ(GpiBox(bad, DRO_FILL, &pt, 0, 0), GPI_ERROR);
    EXPECT_FALSE(WinFillRect(bad, &rcl, CLR_RED));
    EXPECT_EQ(WinDrawText(bad, -1, "x", &rcl, 0, 0, 0), 0);
    EXPECT_FALSE(GpiAssociate(bad, hdc_));
    EXPECT_FALSE(GpiDestroyPS(bad));
    EXPECT_FALSE(GpiDestroyPS(NULLHANDLE));
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_HPS);

    SIZEL size{0, 0};
    EXPECT_EQ(GpiCreatePS(hab_, 0x6666, &size, PS_OPTIONS), NULLHANDLE);
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_HDC);
    // A destroyed handle is invalid from then on.
    const HPS second = GpiCreatePS(hab_, hdc_, &size, PS_OPTIONS);
    ASSERT_NE(second, NULLHANDLE);
    EXPECT_NE(second, hps_);
    EXPECT_TRUE(GpiDestroyPS(second));
    EXPECT_FALSE(GpiDestroyPS(second));
    EXPECT_EQ(Inked(0), Pels{});
}

TEST_F(PresentationSpace, DetachedSpaceDrawsNothingUntilAssociatedAgain) {
    ASSERT_TRUE(GpiAssociate(hps_, NULLHANDLE));
    const POINTL origin{0, 0}, corner{CX - 1, CY - 1};
    RECTL rcl{0, 0, CX, CY};
    EXPECT_TRUE(GpiMove(hps_, &origin));
    EXPECT_EQ(GpiLine(hps_, &corner), GPI_OK);
    EXPECT_EQ(GpiBox(hps_, DRO_FILL, &origin, 0, 0), GPI_OK);
    EXPECT_TRUE(WinFillRect(hps_, &rcl, CLR_RED));
    EXPECT_EQ(WinDrawText(hps_, -1, "100", &rcl, CLR_RED, CLR_BLUE, DT_ERASERECT), 3);
    EXPECT_EQ(Inked(0xFF0000), Pels{});

    ASSERT_TRUE(GpiAssociate(hps_, hdc_));
    EXPECT_FALSE(GpiAssociate(hps_, hdc_));  // already associated
    const RECTL one{3, 4, 4, 5};
    EXPECT_TRUE(WinFillRect(hps_, &one, CLR_RED));
    EXPECT_EQ(Inked(0xFF0000), (Pels{{3, 4}}));
}

// What the client window does at creation: read every colour of its table
// through the default indices, then switch to RGB mode.
TEST_F(PresentationSpace, DefaultTableThenRgbMode) {
    for (const auto &[index, rgb] : DefaultColors()) {
        EXPECT_EQ(GpiQueryRGBColor(hps_, LCOLOPT_REALIZED, index), rgb) << "index " << index;
    }
    EXPECT_EQ(GpiQueryRGBColor(hps_, LCOLOPT_REALIZED, 17), GPI_ALTERROR);
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_COLOR_ATTR);
    EXPECT_EQ(GpiQueryColorIndex(hps_, 0, 0x0000FF), CLR_BLUE);
    RECTL one{0, 0, 1, 1};
    EXPECT_FALSE(WinFillRect(hps_, &one, 0x123456));  // no index in index mode

    ASSERT_TRUE(GpiCreateLogColorTable(hps_, 0, LCOLF_RGB, 0, 0, nullptr));
    EXPECT_EQ(GpiQueryColorIndex(hps_, 0, 0x123456), 0x123456);
    EXPECT_EQ(GpiQueryRGBColor(hps_, LCOLOPT_REALIZED, 0x123456), 0x123456);
    EXPECT_TRUE(WinFillRect(hps_, &one, 0x123456));
    EXPECT_EQ(Pel(0, 0), 0x123456u);
    EXPECT_FALSE(GpiCreateLogColorTable(hps_, 0, LCOLF_INDRGB, 0, 0, nullptr));
}

}  // namespace
}  // namespace gfxtest
