// Painting: the background fill of the update area, the freeze rule, and
// the erase of the frame's background.
#include <QImage>

#include "client/client.h"
#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "render/graph.h"
#include "render/layout.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"

namespace {

constexpr ULONG kCpus = 3;
constexpr LONG kGreen = 0x00FF00;

class PaintTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        CreateClient(kCpus);
        // An empty area of the plot, away from the lines (all at 0 %) and the cursor.
        probe_ = {(rclGraph.xLeft + rclGraph.xRight) / 2, (rclGraph.yBottom + rclGraph.yTop) / 2 + 5};
    }

    // A new sample in slot 5 with values that differ from everything before.
    void NewSample(ULONG base) {
        ShowSample(5);
        SetSample(5, base);
    }

    POINTL probe_{};
};

TEST_F(PaintTest, PartialPaintFillsOnlyItsArea) {
    colorTable[0].rgb = kGreen;
    const QImage before = Snapshot();
    const RECTL area = {probe_.x - 10, probe_.y - 10, probe_.x + 10, probe_.y + 10};
    WinInvalidateRect(hwndClient, &area, FALSE);
    UpdateNow();
    const QImage after = Snapshot();
    EXPECT_EQ(Pel(after, probe_.x, probe_.y), static_cast<QRgb>(kGreen));
    const auto changed = Changed(before, after);
    ASSERT_TRUE(changed);
    EXPECT_GE(changed->xLeft, area.xLeft);
    EXPECT_GE(changed->yBottom, area.yBottom);
    EXPECT_LT(changed->xRight, area.xRight);
    EXPECT_LT(changed->yTop, area.yTop);
}

// Outside every panel (the client's corners and the margin left of the
// plot) only the paint's own fill puts the background down.
TEST_F(PaintTest, FillsTheUpdateAreaOutsideThePanels) {
    colorTable[0].rgb = kGreen;
    const RECTL client = ClientRect();
    const RECTL area = {0, 0, 4, 4};
    WinInvalidateRect(hwndClient, &area, FALSE);
    UpdateNow();
    EXPECT_EQ(Pel(Snapshot(), 0, 0), static_cast<QRgb>(kGreen));
    EXPECT_EQ(Pel(Snapshot(), 3, 3), static_cast<QRgb>(kGreen));
    EXPECT_NE(Pel(Snapshot(), 4, 4), static_cast<QRgb>(kGreen)) << "beyond the update area";

    WinInvalidateRect(hwndClient, nullptr, FALSE);
    UpdateNow();
    const QImage image = Snapshot();
    for (const POINTL at :
         {POINTL{client.xRight - 1, client.yTop - 1}, POINTL{client.xRight - 1, 0}, POINTL{0, client.yTop - 1},
          POINTL{rclGraph.xLeft - 2, (rclGraph.yBottom + rclGraph.yTop) / 2 + 3}}) {
        EXPECT_EQ(Pel(image, at.x, at.y), static_cast<QRgb>(kGreen)) << at.x << ", " << at.y;
    }
}

// The label strip is a panel: the background inside, the inset border one
// pel outside.
TEST_F(PaintTest, DrawsTheLabelStripsPanel) {
    colorTable[0].rgb = kGreen;
    // Drawn outside a paint, so only the drawing itself can put the colours down.
    DrawGraph(hpsClient, FALSE);
    const QImage image = Snapshot();
    const QRgb shade = static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    // The light shade all but vanishes on green: black, the text colour there,
    // takes its place.
    const QRgb light = 0x000000;
    const LONG midY = (rclHLabels.yBottom + rclHLabels.yTop) / 2;
    EXPECT_EQ(Pel(image, rclHLabels.xLeft - 1, midY), shade);
    EXPECT_EQ(Pel(image, rclHLabels.xRight + 1, midY), light);
    EXPECT_EQ(Pel(image, rclHLabels.xLeft + 1, rclHLabels.yTop + 1), shade);
    EXPECT_EQ(Pel(image, rclHLabels.xLeft + 1, rclHLabels.yBottom - 1), light);
    EXPECT_EQ(Pel(image, rclHLabels.xLeft, rclHLabels.yTop), static_cast<QRgb>(kGreen));
    EXPECT_EQ(Pel(image, rclHLabels.xRight, rclHLabels.yBottom), static_cast<QRgb>(kGreen));
}

TEST_F(PaintTest, FrozenWholePaintCapturesNewestAndPaints) {
    displayFlags |= DF_FREEZE;
    NewSample(40);
    frozenUtil[kCpus + 1] = 77;  // above cpuCount: never captured
    colorTable[0].rgb = kGreen;
    WinInvalidateRect(hwndClient, nullptr, FALSE);
    UpdateNow();
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], utilHistory[SeriesRow(j) * HISTORY_SLOTS + 5].load()) << "series " << j;
    }
    EXPECT_EQ(frozenUtil[kCpus + 1], 77u);
    EXPECT_EQ(Pel(Snapshot(), probe_.x, probe_.y), static_cast<QRgb>(kGreen));
}

TEST_F(PaintTest, FrozenPartialPaintDrawsNothingAndAsksForAWholePaint) {
    displayFlags |= DF_FREEZE;
    NewSample(60);
    colorTable[0].rgb = kGreen;
    const QImage before = Snapshot();
    const RECTL area = {probe_.x - 10, probe_.y - 10, probe_.x + 10, probe_.y + 10};
    WinInvalidateRect(hwndClient, &area, FALSE);

    host::test::StartRecording();
    WinSendMsg(hwndClient, WM_PAINT, nullptr, nullptr);
    host::test::StopRecording();
    EXPECT_FALSE(Changed(before, Snapshot())) << "a partial paint while frozen changed the picture";
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], 0u) << "series " << j << " captured by a partial paint";
    }

    // The paint that follows covers the whole client: it captures the sample
    // and repaints everything, far from the small area too.
    host::test::StartRecording();
    UpdateNow();
    const auto messages = host::test::StopRecording();
    const auto paints = std::count_if(messages.begin(), messages.end(),
                                      [](const auto &m) { return m.hwnd == hwndClient && m.msg == WM_PAINT; });
    EXPECT_EQ(paints, 1) << host::test::Describe(messages);
    for (ULONG j = 0; j <= kCpus; j++) {
        EXPECT_EQ(frozenUtil[SeriesRow(j)], utilHistory[SeriesRow(j) * HISTORY_SLOTS + 5].load()) << "series " << j;
    }
    const QImage after = Snapshot();
    EXPECT_EQ(Pel(after, probe_.x, probe_.y), static_cast<QRgb>(kGreen));
    EXPECT_EQ(Pel(after, rclGraph.xLeft + 2, rclGraph.yTop - 2), static_cast<QRgb>(kGreen));
}

TEST_F(PaintTest, EraseFillsWithTheDesktopColour) {
    const QImage before = Snapshot();
    const RECTL area = {10, 10, 30, 20};  // right column and top row excluded
    const MRESULT answer =
        WinSendMsg(hwndClient, WM_ERASEBACKGROUND, MPFROMLONG(static_cast<LONG>(hpsClient)), MPFROMP(&area));
    EXPECT_EQ(LONGFROMMR(answer), 0);
    const QRgb desktop = static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0)) & 0xFFFFFF;
    const QImage after = Snapshot();
    EXPECT_EQ(Pel(after, 10, 10), desktop);
    EXPECT_EQ(Pel(after, 29, 19), desktop);
    const auto changed = Changed(before, after);
    if (changed) {
        EXPECT_GE(changed->xLeft, 10);
        EXPECT_GE(changed->yBottom, 10);
        EXPECT_LE(changed->xRight, 29);
        EXPECT_LE(changed->yTop, 19);
    }
}

}  // namespace
