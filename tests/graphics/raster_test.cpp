// The rasterizer alone: pel-exact lines and boxes in an image, clipped to
// the image and to a region, and the device pixels each pel covers in an
// image with a device pixel ratio. Every test fills the image, draws, and
// checks every pel.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include "host/raster/raster.h"
#include "pels.h"

namespace {

using host::gfx::PelPoint;
using host::gfx::Rasterizer;

constexpr QRgb PAPER = 0xFF102030;
constexpr QRgb INK = 0xFFFF8000;

using PelSet = gfxtest::Pels;

QImage Paper(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(PAPER);
    return image;
}

// Every pel that is not paper; fails on any other colour.
PelSet Inked(const QImage &image) {
    PelSet pels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == INK) {
                pels.insert({x, y});
            } else {
                EXPECT_EQ(c, PAPER) << "at " << x << "," << y;
            }
        }
    }
    return pels;
}

QRect BoundsOf(const PelSet &pels) {
    QRect r;
    for (const auto &[x, y] : pels) {
        r |= QRect(x, y, 1, 1);
    }
    return r;
}

PelSet Line(PelPoint a, PelPoint b, int w = 64, int h = 64, const QRegion *clip = nullptr) {
    QImage image = Paper(w, h);
    const QRect drawn = Rasterizer(image, clip).DrawLine(a, b, INK);
    PelSet pels = Inked(image);
    EXPECT_EQ(drawn, BoundsOf(pels));
    return pels;
}

struct LineCase {
    const char *name;
    int dx, dy;
};

class LineOctants : public testing::TestWithParam<LineCase> {};

// Both end points, one pel per step along the major axis, 8-connected, each
// pel within half a pel of the ideal line, and the reverse line identical.
TEST_P(LineOctants, CoversEndPointsOnePelPerStepCloseToTheIdealLine) {
    const LineCase c = GetParam();
    const PelPoint a{30, 30};
    const PelPoint b{30 + c.dx, 30 + c.dy};
    const PelSet pels = Line(a, b);
    const int steps = std::max(std::abs(c.dx), std::abs(c.dy));
    EXPECT_EQ(pels.size(), static_cast<size_t>(steps + 1));
    EXPECT_TRUE(pels.count({30, 30}));
    EXPECT_TRUE(pels.count({static_cast<int>(b.x), static_cast<int>(b.y)}));
    const bool xMajor = std::abs(c.dx) >= std::abs(c.dy);
    std::set<int> majors;
    for (const auto &[x, y] : pels) {
        majors.insert(xMajor ? x : y);
        // Distance from the ideal line along the minor axis, times steps.
        const long long t = xMajor ? x - 30 : y - 30;
        const long long minor = xMajor ? y - 30 : x - 30;
        const long long majorLen = xMajor ? c.dx : c.dy;
        const long long minorLen = xMajor ? c.dy : c.dx;
        if (majorLen != 0) {
            EXPECT_LE(std::llabs(2 * (minor * majorLen - t * minorLen)), std::llabs(majorLen))
                << "pel " << x << "," << y;
        }
    }
    EXPECT_EQ(majors.size(), pels.size());
    EXPECT_EQ(Line(b, a), pels);
}

INSTANTIATE_TEST_SUITE_P(Raster, LineOctants,
                         testing::Values(LineCase{"ENE", 25, 7}, LineCase{"NNE", 7, 25}, LineCase{"NNW", -7, 25},
                                         LineCase{"WNW", -25, 7}, LineCase{"WSW", -25, -7}, LineCase{"SSW", -7, -25},
                                         LineCase{"SSE", 7, -25}, LineCase{"ESE", 25, -7},
                                         LineCase{"Diagonal", 20, -20}, LineCase{"Horizontal", -25, 0},
                                         LineCase{"Vertical", 0, 25}, LineCase{"Point", 0, 0},
                                         LineCase{"Shallow", 29, 1}),
                         [](const testing::TestParamInfo<LineCase> &row) { return row.param.name; });

TEST(Raster, LineHalvesRoundAwayFromTheStartOfTheMajorAxis) {
    EXPECT_EQ(Line({0, 0}, {4, 2}), (PelSet{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(Line({2, 0}, {0, 4}), (PelSet{{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}));
}

// Clipping only removes pels: the clipped line is the unclipped one
// restricted to the clip, whatever the region's shape.
TEST(Raster, ClippedLineIsTheUnclippedLineInsideTheRegion) {
    const QRegion clip = QRegion(5, 5, 20, 10) | QRegion(30, 20, 10, 30);
    const std::pair<PelPoint, PelPoint> lines[] = {
        {{-10, -3}, {70, 50}}, {{0, 63}, {63, 0}}, {{35, -20}, {38, 80}}, {{-5, 12}, {80, 12}}, {{33, 0}, {33, 63}}};
    for (const auto &[a, b] : lines) {
        PelSet expected;
        for (const auto &pel : Line(a, b)) {
            if (clip.contains(QPoint(pel.first, pel.second))) {
                expected.insert(pel);
            }
        }
        EXPECT_EQ(Line(a, b, 64, 64, &clip), expected) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
}

// End points far outside the 32-bit range of the image still give the pels
// of the same line, with no overflow on the way.
TEST(Raster, HugeCoordinatesDrawTheVisiblePartExactly) {
    constexpr int64_t big = 2'000'000'000;
    // Slope 1/2 through the origin: pel x lies at row floor((x + 1) / 2).
    PelSet expected;
    for (int x = 0; x < 64; ++x) {
        if ((x + 1) / 2 < 32) {
            expected.insert({x, (x + 1) / 2});
        }
    }
    EXPECT_EQ(Line({-2 * big, -big}, {2 * big, big}, 64, 32), expected);

    const int64_t lo = std::numeric_limits<int32_t>::min();
    const int64_t hi = std::numeric_limits<int32_t>::max();
    PelSet row;
    for (int x = 0; x < 64; ++x) {
        row.insert({x, 7});
    }
    EXPECT_EQ(Line({lo, 7}, {hi, 7}), row);
    EXPECT_TRUE(Line({lo, lo}, {lo + 5, hi}).empty());
}

PelSet Box(PelPoint a, PelPoint b, const QRegion *clip = nullptr) {
    QImage image = Paper(40, 30);
    const QRect drawn = Rasterizer(image, clip).FillBox(a, b, INK);
    PelSet pels = Inked(image);
    EXPECT_EQ(drawn, BoundsOf(pels));
    return pels;
}

// Image coordinates: y grows downward here.
PelSet Rect(int left, int top, int right, int bottom) { return gfxtest::RectPels(left, top, right, bottom); }

TEST(Raster, BoxCoversBothCornersInAnyOrder) {
    const PelSet expected = Rect(3, 4, 9, 20);
    EXPECT_EQ(Box({3, 4}, {9, 20}), expected);
    EXPECT_EQ(Box({9, 20}, {3, 4}), expected);
    EXPECT_EQ(Box({3, 20}, {9, 4}), expected);
    EXPECT_EQ(Box({9, 4}, {3, 20}), expected);
    EXPECT_EQ(Box({5, 5}, {5, 5}), Rect(5, 5, 5, 5));
}

TEST(Raster, BoxIsDrawnAsFarAsItLiesInside) {
    EXPECT_EQ(Box({-5, 25}, {3, 40}), Rect(0, 25, 3, 29));
    EXPECT_EQ(Box({-5, -5}, {-1, 10}), PelSet{});
    EXPECT_EQ(Box({40, 0}, {50, 10}), PelSet{});
    const int64_t lo = std::numeric_limits<int64_t>::min() / 4;
    const int64_t hi = std::numeric_limits<int64_t>::max() / 4;
    EXPECT_EQ(Box({hi, hi}, {lo, lo}), Rect(0, 0, 39, 29));
}

TEST(Raster, BoxIsClippedToTheRegion) {
    const QRegion clip = QRegion(0, 0, 10, 10) | QRegion(20, 15, 5, 5);
    PelSet expected = Rect(5, 5, 9, 9);
    const PelSet second = Rect(20, 15, 24, 17);
    expected.insert(second.begin(), second.end());
    EXPECT_EQ(Box({5, 5}, {30, 17}, &clip), expected);
    const QRegion empty;
    EXPECT_EQ(Box({0, 0}, {39, 29}, &empty), PelSet{});
}

// Formats without direct 32-bit access take the slow path with the same pels.
TEST(Raster, OtherImageFormatsGetTheSamePels) {
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(PAPER);
    Rasterizer raster(image, nullptr);
    raster.FillBox({2, 2}, {4, 3}, INK);
    raster.DrawLine({0, 15}, {15, 10}, INK);
    QImage reference = Paper(16, 16);
    Rasterizer(reference, nullptr).FillBox({2, 2}, {4, 3}, INK);
    Rasterizer(reference, nullptr).DrawLine({0, 15}, {15, 10}, INK);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), reference);
}

// At a device pixel ratio r the same calls draw the same pels, each as the
// device pixels whose centres lie in its span [x * r, (x + 1) * r): r x r
// of them at an integer ratio, a gapless tiling at a fractional one.
class RasterRatio : public testing::TestWithParam<double> {};

// The scene of pels: a clipped line, a steep line, a box, a 1-pel box.
QRect DrawScene(QImage &image) {
    const QRegion clip = QRegion(0, 0, 30, 40) | QRegion(30, 10, 10, 5);
    Rasterizer raster(image, &clip);
    QRect drawn = raster.DrawLine({-3, 2}, {37, 13}, INK);
    drawn |= raster.DrawLine({5, 28}, {9, 3}, INK);
    drawn |= raster.FillBox({12, 20}, {20, 24}, INK);
    drawn |= raster.FillBox({25, 30}, {25, 30}, INK);
    return drawn;
}

TEST_P(RasterRatio, EveryDevicePixelTakesThePelItsCentreLiesIn) {
    const double r = GetParam();
    constexpr int W = 40, H = 32;
    QImage pels = Paper(W, H);
    const QRect drawnPels = DrawScene(pels);

    QImage device = Paper(qRound(W * r), qRound(H * r));
    device.setDevicePixelRatio(r);
    EXPECT_EQ(DrawScene(device), drawnPels) << "the bounding box is in pels";
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) {
            const int px = static_cast<int>((x + 0.5) / r);
            const int py = static_cast<int>((y + 0.5) / r);
            ASSERT_EQ(device.pixel(x, y), pels.pixel(px, py))
                << "device pixel " << x << "," << y << " of pel " << px << "," << py;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterRatio, testing::Values(2.0, 3.0, 1.5, 1.25));

}  // namespace
