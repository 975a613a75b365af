// The graph at a device pixel ratio of 2 is the 1x graph at twice the
// pels: the layout worked example of the render tests (plot (36, 39, 388,
// 274), axis in column 33, plot border in column 35) drawn in the same pels,
// every pel outside the text a 2 x 2 block of device pixels, the text drawn
// at device resolution, and the screen showing the store pixel for pixel.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

constexpr int R = 2;
constexpr LONG Y = WORKED_Y, T = WORKED_T, LEFT = 36, RIGHT = 387;

bool IsGridRow(LONG y) {
    return std::find(std::begin(WORKED_TICKS), std::end(WORKED_TICKS), y - Y) != std::end(WORKED_TICKS);
}

class Graph2x : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseWorkedExample();
        for (ULONG slot = 0; slot <= 50; ++slot) {
            SetValue(0, slot, (slot * 37) % 101);
            SetValue(1, slot, (slot * 53) % 101);
        }
        SetNewest(50);
        DrawGraph(hps(), FALSE);
        device_ = host::test::BackingStoreImage(Client());
    }
    // Device pixel (x, y), bottom-left origin like the pels.
    LONG Device(int x, int y) const { return static_cast<LONG>(device_.pixel(x, device_.height() - 1 - y) & 0xFFFFFF); }
    bool Uniform(LONG x, LONG y) const {
        const LONG c = Device(R * x, R * y);
        return Device(R * x + 1, R * y) == c && Device(R * x, R * y + 1) == c && Device(R * x + 1, R * y + 1) == c;
    }
    QImage device_;
};

TEST_F(Graph2x, WindowAndTextAreMeasuredInPelsAsAt1x) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    RECTL rcl{};
    ASSERT_TRUE(WinQueryWindowRect(Client(), &rcl));
    EXPECT_EQ(rcl.xRight, CLIENT_CX);
    EXPECT_EQ(rcl.yTop, CLIENT_CY);
    EXPECT_EQ(device_.size(), QSize(R * CLIENT_CX, R * CLIENT_CY));
    EXPECT_EQ(device_.devicePixelRatio(), 2.0);
    RECTL extent{0, 0, 100, 100};
    WinDrawText(hps(), -1, "0", &extent, 0, 0, DT_QUERYEXTENT);
    EXPECT_EQ(extent.xRight - extent.xLeft, 7) << "8 points at 96 DPI per pel, as at 1x";
    EXPECT_EQ(extent.yTop - extent.yBottom, 13);
}

TEST_F(Graph2x, BordersAxisTicksAndCursorAreTwiceAsWide) {
    for (LONG y = R * Y; y <= R * T + 1; ++y) {
        EXPECT_EQ(Device(66, y), HiBack()) << "axis, device row " << y;
        EXPECT_EQ(Device(67, y), HiBack()) << "axis, device row " << y;
        EXPECT_EQ(Device(68, y), MARK) << "between axis and plot, device row " << y;
        EXPECT_EQ(Device(69, y), MARK) << "between axis and plot, device row " << y;
        EXPECT_EQ(Device(70, y), HiBack()) << "plot border, device row " << y;
        EXPECT_EQ(Device(71, y), HiBack()) << "plot border, device row " << y;
        if (!IsGridRow(y / R)) {
            EXPECT_NE(Device(72, y), HiBack()) << "inside the plot, device row " << y;
        }
    }
    // Tick 5 (row Y + 117) runs from column 27 to the axis: device rows 312
    // and 313, columns 54 to 67.
    for (int x = 54; x <= 67; ++x) {
        EXPECT_EQ(Device(x, R * (Y + 117)), HiBack()) << "tick, device column " << x;
        EXPECT_EQ(Device(x, R * (Y + 117) + 1), HiBack()) << "tick, device column " << x;
    }
    EXPECT_EQ(Device(52, R * (Y + 117)), MARK) << "the tick starts at pel 27";
    // The cursor at x(50) = 212: device columns 424 and 425.
    EXPECT_EQ(Device(424, R * (Y + 100)), RED);
    EXPECT_EQ(Device(425, R * (Y + 100)), RED);
}

TEST_F(Graph2x, EveryPelOutsideTheTextIsATwoByTwoBlock) {
    // From the axis rightwards, between the plot's bottom and top borders
    // (the legend and the caption below, the title above are text): plot,
    // series, grid, cursor, borders, ticks.
    for (LONG y = Y - 1; y <= T + 1; ++y) {
        for (LONG x = 26; x < CLIENT_CX; ++x) {
            ASSERT_TRUE(Uniform(x, y)) << "pel " << x << "," << y;
        }
    }
    int seriesPels = 0;
    for (LONG y = Y; y <= T; ++y) {
        for (LONG x = LEFT; x <= RIGHT; ++x) {
            seriesPels += Device(R * x, R * y) == SeriesRgb(1) || Device(R * x, R * y) == SeriesRgb(2);
        }
    }
    EXPECT_GT(seriesPels, 100) << "the series are drawn";
}

TEST_F(Graph2x, TextIsDrawnAtDeviceResolution) {
    // The percent labels, left of the label column's border: text pixels
    // that are not 2 x 2 blocks show glyphs drawn at the device's resolution
    // rather than pels doubled.
    int dark = 0, split = 0;
    LONG top = -1, bottom = -1;
    for (LONG y = Y - 10; y <= T + 10; ++y) {
        for (LONG x = 0; x < 24; ++x) {
            dark += Device(R * x, R * y) == BLACK;
            split += !Uniform(x, y);
        }
    }
    EXPECT_GT(dark, 50);
    EXPECT_GT(split, 50);
    // "100" sits on the top tick: its dark device rows span as many pels as
    // its digits are tall at 1x (8 pels, ascent 10, at 8 points).
    for (int y = R * (T - 12); y <= R * (T + 12); ++y) {
        for (int x = 0; x < R * 24; ++x) {
            if (Device(x, y) == BLACK) {
                top = std::max<LONG>(top, y);
                bottom = bottom < 0 ? y : std::min<LONG>(bottom, y);
            }
        }
    }
    EXPECT_NEAR(top - bottom + 1, R * 8, 2) << "device rows " << bottom << ".." << top;
}

TEST_F(Graph2x, TheScreenShowsTheStorePixelForPixel) {
    QWidget *widget = host::test::WidgetOf(Client());
    ASSERT_NE(widget, nullptr);
    const QImage shown = widget->grab().toImage();
    ASSERT_EQ(shown.size(), device_.size());
    const QRect plot(R * (LEFT - 4), device_.height() - R * (T + 2), R * (RIGHT - LEFT + 8), R * (T - Y + 4));
    EXPECT_EQ(shown.copy(plot).convertToFormat(QImage::Format_RGB32), device_.copy(plot));
}

}  // namespace
}  // namespace rendertest
