// The layout arithmetic for a known extent of "100", and the layout and
// title rectangle through the real label font.
#include <gmock/gmock.h>

#include <ostream>

#include "host/graphics/graphics.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "tests/render/render_fixture.h"

// RECTL is a plain C struct without comparison. The operator stands in the global namespace,
// beside the type, because GoogleTest's templates find it there by argument-dependent lookup;
// inside rendertest they would not.
inline bool operator==(const RECTL &a, const RECTL &b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}
// Prints the fields in the order of the initialisers in LAYOUT_CASES, so a failure can be held
// against the table directly.
inline std::ostream &operator<<(std::ostream &out, const RECTL &r) {
    return out << "(" << r.xLeft << ", " << r.yBottom << ", " << r.xRight << ", " << r.yTop << ")";
}

namespace rendertest {
namespace {

// Fields that a cleared flag leaves alone keep this value.
constexpr RECTL UNWRITTEN{-7, -7, -7, -7};

// The expected rectangles for one set of flags. A -7 marks a field the layout must not write, and
// it can stand beside written ones: without DF_HLABELS the strip still gets its xLeft.
struct LayoutCase {
    const char *name;
    ULONG flags;
    RECTL graph, vlabels, hlabels, titleStrip;
};

// th = 13, tw = 18 (u = 6, half 6), client 400 x 300.
const LayoutCase LAYOUT_CASES[] = {
    {"AllFlags",
     DF_VLABELS | DF_HLABELS | DF_TITLE,
     {36, 39, 388, 274},
     {6, 33, 24, 280},
     {36, 6, 388, 33},
     {36, 280, 388, 293}},
    {"TitleOnly", DF_TITLE, {18, 13, 388, 274}, {-7, 7, -7, -7}, {18, -7, -7, -7}, {18, 280, 388, 293}},
    {"NoHLabels", DF_VLABELS | DF_TITLE, {36, 13, 388, 274}, {6, 7, 24, 280}, {36, -7, -7, -7}, {36, 280, 388, 293}},
    {"NoVLabels", DF_HLABELS | DF_TITLE, {18, 39, 388, 274}, {-7, 33, -7, -7}, {18, 6, 388, 33}, {18, 280, 388, 293}},
    {"NoTitle", DF_VLABELS | DF_HLABELS, {36, 39, 388, 287}, {6, 33, 24, 293}, {36, 6, 388, 33}, UNWRITTEN},
};

// Has no RenderTest set-up behind it, so the test sets the state it depends on itself.
class LayoutArithmetic : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutArithmetic, FollowsTheFlagTable) {
    const LayoutCase &c = GetParam();
    displayFlags = c.flags | DF_LINE;
    RenderTest::ShowCpus(2);  // the legend of a few processors: one row
    // Resets all four rectangles first; otherwise values from an earlier case could pass for
    // fields this one should leave alone.
    rclGraph = rclVLabels = rclHLabels = rclTitle = UNWRITTEN;
    LayoutForTextSize(13, 18, 400, 300);
    EXPECT_EQ(textHeight, 13u);
    EXPECT_EQ(textWidth, 18u);
    EXPECT_EQ(labelUnit, 6u);
    EXPECT_EQ(rclGraph, c.graph);
    EXPECT_EQ(rclVLabels, c.vlabels);
    EXPECT_EQ(rclHLabels, c.hlabels);
    EXPECT_EQ(rclTitle, c.titleStrip);
}

INSTANTIATE_TEST_SUITE_P(Flags, LayoutArithmetic, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const auto &tpi) { return std::string(tpi.param.name); });

// 13 / 2 gives 6, not 7. The strip therefore ends at 39 - 6 = 33, and the percent label column
// reaches six pels past the plot at both ends, where the labels 0 and 100 are centred on the
// edges.
TEST(LayoutArithmeticEdges, OddTextHeightHalvesDownward) {
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
    LayoutForTextSize(13, 18, 400, 300);
    // The strip runs from 6 to 33 and the plot starts six above its top.
    EXPECT_EQ(rclHLabels.yBottom, 6);
    EXPECT_EQ(rclHLabels.yTop, 33);
    EXPECT_EQ(rclGraph.yBottom - rclHLabels.yTop, 6);
    EXPECT_EQ(rclVLabels.yBottom, rclGraph.yBottom - 6);
    EXPECT_EQ(rclVLabels.yTop, rclGraph.yTop + 6);
}

// The unit is a third of the text width in integer division, so widths 1 and 2 both give 0.
// Margins built from it vanish: the plot ends at the client's edge, 400, and starts right after
// the label text.
TEST(LayoutArithmeticEdges, NarrowTextGivesZeroUnit) {
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
    for (ULONG tw : {1u, 2u}) {
        LayoutForTextSize(13, tw, 400, 300);
        EXPECT_EQ(labelUnit, 0u);
        EXPECT_EQ(rclGraph.xRight, 400) << "no right margin";
        EXPECT_EQ(rclVLabels.xLeft, 0);
        EXPECT_EQ(rclGraph.xLeft, static_cast<LONG>(tw));
    }
}

// With a unit of 7 the plot would run from x = 42 to 30 - 14 = 16 and from y = 39 to 20 - 26 = -6.
// The layout keeps such inverted edges instead of clamping them, and the drawing and hit test code
// has to cope with them.
TEST(LayoutArithmeticEdges, ClientSmallerThanMarginsInvertsThePlot) {
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
    LayoutForTextSize(13, 21, 30, 20);
    EXPECT_LT(rclGraph.xRight, rclGraph.xLeft);
    EXPECT_LT(rclGraph.yTop, rclGraph.yBottom);
}

class LayoutWithFont : public RenderTest {};

// DT_QUERYEXTENT draws nothing and writes the text's bounding rectangle into rcl. Taking rcl by
// value keeps the caller's rectangle unchanged.
RECTL Extent(PCSZ text, RECTL rcl, ULONG flags) {
    WinDrawText(ClientPS(), -1, text, &rcl, 0, 0, DT_QUERYEXTENT | flags);
    return rcl;
}

TEST_F(LayoutWithFont, MeasuresHundredInTheLabelFont) {
    ComputeLayout(hps(), Client(), 400, 300);
    // The rectangles below follow from this text size, so a different font stops the test here:
    // the unit is 21 / 3 = 7, the plot's left edge 21 + 3 * 7 = 42 and its right edge 400 - 14 =
    // 386.
    ASSERT_EQ(textHeight, 13u);
    ASSERT_EQ(textWidth, 21u);
    EXPECT_EQ(labelUnit, 7u);
    EXPECT_EQ(rclGraph, (RECTL{42, 39, 386, 274}));
    EXPECT_EQ(rclVLabels, (RECTL{7, 33, 28, 280}));
    EXPECT_EQ(rclHLabels, (RECTL{42, 6, 386, 33}));
    // Unlike LayoutForTextSize, which leaves the whole strip, ComputeLayout ends with the extent
    // of "TITLE" centred in that strip.
    EXPECT_EQ(rclTitle, Extent("TITLE", RECTL{42, 280, 386, 293}, DT_CENTER | DT_VCENTER));
}

TEST_F(LayoutWithFont, FullRedrawNarrowsTitleToItsTextAndLayoutResetsIt) {
    ComputeLayout(hps(), Client(), 400, 300);
    const RECTL afterLayout = rclTitle;

    DrawGraph(hps(), FALSE);
    // The caption is centred in the rectangle the layout left, so the middle stays put while the
    // width becomes that of the longer text.
    const RECTL expected = Extent("% Processor Utilization", afterLayout, DT_CENTER | DT_VCENTER);
    EXPECT_EQ(rclTitle, expected);
    EXPECT_EQ(rclTitle.yTop - rclTitle.yBottom, 13);
    EXPECT_GT(rclTitle.xRight - rclTitle.xLeft, afterLayout.xRight - afterLayout.xLeft);

    // The rectangle is both input and output of a full redraw; centring the same text in its own
    // extent must not make it drift.
    DrawGraph(hps(), FALSE);
    EXPECT_EQ(rclTitle, expected) << "a second full redraw puts the title in the same place";

    ComputeLayout(hps(), Client(), 400, 300);
    EXPECT_EQ(rclTitle, afterLayout);
}

}  // namespace
}  // namespace rendertest
