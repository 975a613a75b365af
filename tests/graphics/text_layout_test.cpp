// Placement of a text extent in a rectangle, and the metrics of the pinned
// test font (DejaVu Sans only, see tests/fonts/fonts.conf).
#include <gtest/gtest.h>

#include <QFont>

#include <limits>

#include "host/graphics/graphics.h"
#include "host/graphics/text_layout.h"

namespace {

using host::gfx::PlaceExtent;

struct PlaceCase {
    const char *name;
    RECTL rcl;
    ULONG flags;
    RECTL expected;
};

class Placement : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, AlignsTheExtentInTheRectangle) {
    const PlaceCase c = GetParam();
    const RECTL r = PlaceExtent(c.rcl, 21, 13, c.flags);
    EXPECT_EQ(r.xLeft, c.expected.xLeft);
    EXPECT_EQ(r.yBottom, c.expected.yBottom);
    EXPECT_EQ(r.xRight, c.expected.xRight);
    EXPECT_EQ(r.yTop, c.expected.yTop);
}

constexpr LONG MAXL = std::numeric_limits<LONG>::max();
constexpr LONG MINL = std::numeric_limits<LONG>::min();

INSTANTIATE_TEST_SUITE_P(
    TextLayout, Placement,
    testing::Values(
        // Left and top: the extent hangs from the top-left corner.
        PlaceCase{"LeftTop", {0, 0, 400, 300}, DT_QUERYEXTENT, {0, 287, 21, 300}},
        // Centred both ways: (400 - 21) / 2 = 189, (300 - 13) / 2 = 143.
        PlaceCase{"Centred", {0, 0, 400, 300}, DT_CENTER | DT_VCENTER, {189, 143, 210, 156}},
        // The title strip of the layout, exactly one text high.
        PlaceCase{"TitleStrip", {36, 280, 388, 293}, DT_CENTER | DT_VCENTER, {201, 280, 222, 293}},
        PlaceCase{"RightBottom", {10, 20, 100, 200}, DT_RIGHT | DT_BOTTOM, {79, 20, 100, 33}},
        // Narrower than the text: the halves truncate toward zero.
        PlaceCase{"TooNarrow", {0, 0, 10, 10}, DT_CENTER | DT_VCENTER, {-5, -1, 16, 12}},
        PlaceCase{"Inverted", {50, 50, 40, 40}, DT_CENTER | DT_VCENTER, {35, 39, 56, 52}},
        PlaceCase{"Saturates", {MAXL - 5, MINL, MAXL, MINL + 3}, DT_LEFT, {MAXL - 5, MINL, MAXL, MINL + 3}}),
    [](const testing::TestParamInfo<PlaceCase> &row) { return row.param.name; });

// 8 pt at 96 DPI in the pinned font: 13 pels high, "0" 7 wide, "100" 21.
TEST(TextLayout, PinnedFontHasTheDocumentedMetrics) {
    host::gfx::FontCache cache;
    QFont font(QStringLiteral("Helv"));
    font.setPointSize(8);
    const QFontMetrics &metrics = cache.Metrics(font, nullptr);
    EXPECT_EQ(metrics.height(), 13);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("0")), 7);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("100")), 21);
    EXPECT_TRUE(cache.Font(font, nullptr).styleStrategy() & QFont::NoSubpixelAntialias);
    // Another font rebuilds the metrics.
    font.setPointSize(16);
    EXPECT_GT(cache.Metrics(font, nullptr).height(), 20);
}

}  // namespace
