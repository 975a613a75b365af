// A client-like window with an RGB-mode presentation space for the render
// tests, the display state they set directly, and expected images built
// from the geometry the tests reason out.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "host/types.h"

namespace rendertest {

// Large enough for a plot 1000 pels wide and one 300 pels high with margins.
inline constexpr LONG CLIENT_CX = 1100;
inline constexpr LONG CLIENT_CY = 360;

// Colours chosen to be told apart from each other and from the system
// colours: the graph background, the fill put down before a step so that
// every pel it touches shows, and the red of the sweep cursor.
inline constexpr LONG BG = 0xC8C8C8;
inline constexpr LONG MARK = 0x3C5A78;
inline constexpr LONG RED = 0xFF0000;
inline constexpr LONG BLACK = 0x000000;
// Colour of colorTable entry e (1..16) in the tests.
constexpr LONG SeriesRgb(ULONG e) { return 0x204000 + static_cast<LONG>(e) * 0x000C03; }

HWND Client();
HPS ClientPS();
LONG HiBack();  // SYSCLR_HILITEBACKGROUND
LONG HiFore();  // SYSCLR_HILITEFOREGROUND

// An image of the client in application coordinates (bottom-left origin).
class Image {
public:
    Image();  // filled with MARK
    explicit Image(QImage qtImage);  // a copy of a backing store (Qt orientation)
    static Image Capture();  // the client's backing store now

    LONG At(LONG x, LONG y) const;
    void Set(LONG x, LONG y, LONG rgb);
    // Both corners included, in either order; clipped to the image.
    void Fill(LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb);
    // The 3-D border one pel outside (l, b, r, t): left edge from b up to
    // t + 1 and top edge in the first colour, then bottom edge from l - 1
    // and right edge up to t in the second.
    void Border(LONG l, LONG b, LONG r, LONG t, LONG first, LONG second);
    // The pels of this image that differ from another, described.
    std::string Diff(const Image &other, int maxReported = 8) const;
    LONG Width() const;
    LONG Height() const;

private:
    QImage image_;
};

// The layout worked example (text 13 x 18, graph 400 x 300, line view with
// title, labels and grid, two processors): plot (36, 39, 388, 274), u = 6,
// H = 235, the levels' rows WORKED_Y + WORKED_TICKS[i].
inline constexpr LONG WORKED_Y = 39, WORKED_T = 274;
inline constexpr LONG WORKED_TICKS[11] = {0, 23, 47, 70, 94, 117, 141, 164, 188, 211, 235};

// Every pel equal; on a mismatch the differing pels are listed.
#define EXPECT_IMAGE_EQ(expected, actual) EXPECT_EQ("", (expected).Diff(actual))

// Resets the display state and the ring, fills the client with MARK, sets
// colorTable to BG and the SeriesRgb colours, binds the program's resources.
class RenderTest : public ::testing::Test {
public:
    // n processors bound and shown, numbered 0 .. n - 1.
    static void ShowCpus(ULONG n);

protected:
    void SetUp() override;
    static void FillClient(LONG rgb);
    static void UseWorkedExample();
    static void SetGraph(LONG x, LONG y, LONG w, LONG h);
    // Series s's value (s == shownCount: the average) at a ring slot.
    static void SetValue(ULONG series, ULONG slot, ULONG value);
    static void SetNewest(ULONG slot);
    static HPS hps() { return ClientPS(); }
};

}  // namespace rendertest
