// WinDrawText through a presentation space in the window's font ("8.Helv",
// DejaVu Sans under the test fontconfig): extents, centring, erasing, the
// character attributes, grey-scale antialiasing and clipping.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "window_fixture.h"

namespace gfxtest {
namespace {

constexpr LONG BACK = 0xCCCCCC;

class Text : public ClientWindow {
protected:
    void SetUp() override {
        ClientWindow::SetUp();
        UseRgbMode(0, 0);
        CHARBUNDLE cb{};
        cb.lColor = 0x000000;
        cb.lBackColor = BACK;
        ASSERT_TRUE(GpiSetAttrs(hps_, PRIM_CHAR, CBB_COLOR | CBB_BACK_COLOR, 0, &cb));
    }
    RECTL Extent(PCSZ text, RECTL rcl, ULONG flags, LONG cch = -1) {
        EXPECT_EQ(WinDrawText(hps_, cch, text, &rcl, 0, 0, DT_QUERYEXTENT | flags),
                  cch < 0 ? static_cast<LONG>(std::strlen(text)) : cch);
        return rcl;
    }
    // Checks every pel: PAPER outside `rect`, BACK inside it but outside
    // `extent`, grey (r = g = b) inside the extent. Returns the number of
    // pels darker than BACK.
    int CheckLabel(const RECTL &rect, const RECTL &extent) {
        const QImage image = host::test::BackingStoreImage(client_);
        int inked = 0;
        for (LONG y = 0; y < CY; ++y) {
            for (LONG x = 0; x < CX; ++x) {
                const QRgb c = image.pixel(x, CY - 1 - y) & 0xFFFFFF;
                const bool inRect = x >= rect.xLeft && x < rect.xRight && y >= rect.yBottom && y < rect.yTop;
                const bool inExtent = x >= extent.xLeft && x < extent.xRight && y >= extent.yBottom && y < extent.yTop;
                if (!inRect) {
                    EXPECT_EQ(c, static_cast<QRgb>(PAPER)) << x << "," << y;
                } else if (!inExtent) {
                    EXPECT_EQ(c, static_cast<QRgb>(BACK)) << x << "," << y;
                } else {
                    EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y << " " << std::hex << c;
                    inked += c != static_cast<QRgb>(BACK);
                }
            }
        }
        return inked;
    }
};

TEST_F(Text, ExtentsAreFontHeightAndAdvance) {
    const RECTL e = Extent("100", {0, 0, CX, CY}, 0);
    EXPECT_EQ(e.yTop - e.yBottom, 13);
    EXPECT_EQ(e.xRight - e.xLeft, 21);
    EXPECT_EQ(e.xLeft, 0);
    EXPECT_EQ(e.yTop, CY);
    const RECTL zero = Extent("0", {0, 0, 10, 10}, 0);
    EXPECT_EQ(zero.xRight - zero.xLeft, 7);
    const RECTL two = Extent("100", {0, 0, 10, 10}, 0, 2);  // "10"
    EXPECT_EQ(two.xRight - two.xLeft, 14);
    const RECTL none = Extent("", {5, 5, 10, 10}, 0);
    EXPECT_EQ(none.xRight - none.xLeft, 0);
    EXPECT_EQ(none.yTop - none.yBottom, 13);
}

// The layout's title strip and a label rectangle: halves truncate.
TEST_F(Text, CentredExtents) {
    const RECTL title = Extent("100", {36, 280, 388, 293}, DT_CENTER | DT_VCENTER);
    EXPECT_EQ(title.xLeft, 36 + (352 - 21) / 2);
    EXPECT_EQ(title.yBottom, 280);
    EXPECT_EQ(title.xRight, title.xLeft + 21);
    EXPECT_EQ(title.yTop, 293);
    const RECTL tall = Extent("0", {0, 0, 20, 30}, DT_CENTER | DT_VCENTER);
    EXPECT_EQ(tall.xLeft, 6);
    EXPECT_EQ(tall.yBottom, 8);
    EXPECT_EQ(tall.xRight, 13);
    EXPECT_EQ(tall.yTop, 21);
}

TEST_F(Text, EraseAndDrawWithTheCharacterAttributes) {
    RECTL rect{10, 20, 70, 50};
    const RECTL extent = Extent("100", rect, DT_CENTER | DT_VCENTER);
    EXPECT_EQ(
        WinDrawText(hps_, -1, "100", &rect, 0x00FF00, 0x00FF00, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS),
        3);
    EXPECT_EQ(rect.xLeft, 10);  // drawing leaves the rectangle as it was
    EXPECT_GT(CheckLabel(rect, extent), 20);
    // The same text again gives the same pels.
    const QImage first = host::test::BackingStoreImage(client_);
    WinDrawText(hps_, -1, "100", &rect, 0, 0, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS);
    EXPECT_EQ(host::test::BackingStoreImage(client_), first);
}

// Without DT_TEXTATTRS the colours of the call are used.
TEST_F(Text, ColoursOfTheCall) {
    RECTL rect{0, 0, 40, 20};
    WinDrawText(hps_, -1, "0", &rect, 0x000000, BACK, DT_ERASERECT);
    EXPECT_EQ(Pel(39, 0), static_cast<QRgb>(BACK));
    EXPECT_EQ(Pel(40, 0), static_cast<QRgb>(PAPER));
    EXPECT_EQ(WinDrawText(hps_, -1, "0", &rect, 0x1000000, BACK, DT_ERASERECT), 0);
    EXPECT_EQ(WinGetLastError(hab_), PMERR_INV_COLOR_ATTR);
}

// Text wider than its rectangle is cut at the rectangle's edges.
TEST_F(Text, TextIsClippedToItsRectangle) {
    RECTL rect{30, 30, 40, 36};
    const RECTL extent = Extent("100100", rect, DT_CENTER | DT_VCENTER);
    WinDrawText(hps_, -1, "100100", &rect, 0, 0, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS);
    EXPECT_GT(CheckLabel(rect, extent), 0);
}

TEST_F(Text, PaintClipsTextToTheUpdateRegion) {
    const RECTL invalid{0, 0, 25, CY};
    RECTL rect{5, 30, 45, 50};
    PaintWith(
        [&](HPS hps) {
            WinDrawText(hps, -1, "100", &rect, 0, 0, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS);
        },
        &invalid);
    const RECTL visible{5, 30, 25, 50};
    const RECTL extent = Extent("100", rect, DT_CENTER | DT_VCENTER);
    EXPECT_GT(CheckLabel(visible, extent), 0);
}

TEST_F(Text, BadArgumentsFail) {
    EXPECT_EQ(WinDrawText(hps_, -1, "x", nullptr, 0, 0, 0), 0);
    RECTL rect{0, 0, 10, 10};
    EXPECT_EQ(WinDrawText(hps_, 3, nullptr, &rect, 0, 0, 0), 0);
    EXPECT_EQ(WinDrawText(hps_, -1, "x", &rect, 0, 0, DT_WORDBREAK), 0);
    EXPECT_EQ(WinGetLastError(hab_), PMERR_NOT_IMPLEMENTED);
    EXPECT_EQ(Inked(0), Pels{});
}

}  // namespace
}  // namespace gfxtest
