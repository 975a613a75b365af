#include "render/contrast.h"

#include <cmath>

#include "render/colors.h"
#include "render/display_state.h"

namespace {

constexpr LONG BLACK = 0x000000, WHITE = 0xFFFFFF;
// The palette's bevel shades contrast about 1.6 : 1 with the default pale
// grey; below 1.5 : 1 a one-pel line is lost on the background.
constexpr double MIN_SHADE_CONTRAST = 1.5;
// The closest pair of default colours (white on pale grey) lies 0.15 apart.
constexpr double MAX_OUTLINE_DISTANCE = 0.1;

// A channel's 8 bits made linear light, from a table of the 256 values
// computed once: a step asks for the contrast of every series and border,
// and the power function was most of what those questions cost.
struct LinearTable {
    double value[256];
    LinearTable() {
        for (int i = 0; i < 256; ++i) {
            const double c = static_cast<double>(i) / 255.0;
            value[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
    }
};

double Linear(LONG rgb, int shift) {
    static const LinearTable table;
    return table.value[(rgb >> shift) & 0xFF];
}

double Luminance(LONG rgb) { return 0.2126 * Linear(rgb, 16) + 0.7152 * Linear(rgb, 8) + 0.0722 * Linear(rgb, 0); }

struct Lab {
    double l, a, b;
};

Lab Oklab(LONG rgb) {
    const double r = Linear(rgb, 16), g = Linear(rgb, 8), b = Linear(rgb, 0);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

}  // namespace

double ContrastRatio(LONG rgb1, LONG rgb2) {
    const double y1 = Luminance(rgb1), y2 = Luminance(rgb2);
    return y1 > y2 ? (y1 + 0.05) / (y2 + 0.05) : (y2 + 0.05) / (y1 + 0.05);
}

double OklabDistance(LONG rgb1, LONG rgb2) {
    const Lab p = Oklab(rgb1), q = Oklab(rgb2);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

LONG TextColor() {
    const LONG bg = colorTable[0].rgb;
    return ContrastRatio(bg, BLACK) >= ContrastRatio(bg, WHITE) ? BLACK : WHITE;
}

LONG VisibleOnBackground(LONG rgb) {
    return ContrastRatio(rgb, colorTable[0].rgb) >= MIN_SHADE_CONTRAST ? rgb : TextColor();
}

bool SeriesNeedsOutline(ULONG s) { return OklabDistance(SeriesColor(s), colorTable[0].rgb) < MAX_OUTLINE_DISTANCE; }
