#include "host/raster/raster.h"

#include "host/raster/pels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace host::gfx {

namespace {

// A line's minor offset at step i needs 2 * i * d, up to 2^67 for 32-bit
// application coordinates.
__extension__ using Wide = __int128;

bool IsDirect32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

int64_t Sign(int64_t v) { return (v > 0) - (v < 0); }

// Four pixels, stored with one 16-byte write.
using Quad = QRgb __attribute__((vector_size(16)));

// Rows narrower than this get the rows ahead of them prefetched: a band of
// a large store has each row on a page of its own, which the processor's
// own prefetcher does not follow.
constexpr qsizetype NARROW_BYTES = 1024;
constexpr int ROWS_AHEAD = 8;
constexpr qsizetype CACHE_LINE = 64;

void FillRow(QRgb *p, int width, QRgb color, Quad quad) {
    QRgb *const end = p + width;
    for (; end - p >= 4; p += 4) {
        __builtin_memcpy(p, &quad, sizeof quad);
    }
    for (; p != end; ++p) {
        *p = color;
    }
}

// r (inside the image) in a 32-bit image's pixels.
void FillRows(uchar *bits, qsizetype stride, const QRect &r, QRgb color) {
    const int width = r.width();
    const qsizetype bytes = qsizetype{width} * 4;
    const Quad quad = {color, color, color, color};
    uchar *row = bits + r.top() * stride + qsizetype{r.left()} * 4;
    for (int y = r.top(); y <= r.bottom(); ++y, row += stride) {
        if (bytes < NARROW_BYTES && y + ROWS_AHEAD <= r.bottom()) {
            const uchar *ahead = row + ROWS_AHEAD * stride;
            for (qsizetype b = 0; b < bytes + CACHE_LINE - 1; b += CACHE_LINE) {
                __builtin_prefetch(ahead + std::min(b, bytes - 1), 1);
            }
        }
        FillRow(reinterpret_cast<QRgb *>(row), width, color, quad);
    }
}

}  // namespace

Rasterizer::Rasterizer(QImage &image, const QRegion *clip)
    : image_(image), clip_(clip), bounds_(PelRect(image)), ratio_(image.devicePixelRatio()) {}

template <typename Visit>
void Rasterizer::ForEachClipRect(Visit visit) const {
    const QRect bounds = bounds_;
    if (clip_ == nullptr) {
        visit(bounds);
        return;
    }
    for (const QRect &r : *clip_) {
        const QRect c = r & bounds;
        if (!c.isEmpty()) {
            visit(c);
        }
    }
}

void Rasterizer::FillClipped(const QRect &r, QRgb color) {
    FillDevice(ratio_ == 1.0 ? r : DeviceRect(r, ratio_) & image_.rect(), color);
}

void Rasterizer::FillDevice(const QRect &r, QRgb color) {
    if (!IsDirect32(image_.format())) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                image_.setPixel(x, y, color);
            }
        }
        return;
    }
    // One bits() call: each scanLine() call would check for sharing again.
    FillRows(image_.bits(), image_.bytesPerLine(), r, color);
}

QRect Rasterizer::FillBox(PelPoint a, PelPoint b, QRgb color) {
    const QRect bounds = bounds_;
    if (bounds.isEmpty()) {
        return {};
    }
    // Clamp to the image first: the corners may lie anywhere in 64 bits.
    const auto clampX = [&](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, bounds.width())); };
    const auto clampY = [&](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, bounds.height())); };
    const QRect box(QPoint(clampX(std::min(a.x, b.x)), clampY(std::min(a.y, b.y))),
                    QPoint(clampX(std::max(a.x, b.x)), clampY(std::max(a.y, b.y))));
    QRect drawn;
    ForEachClipRect([&](const QRect &clip) {
        const QRect part = box & clip;
        if (!part.isEmpty()) {
            FillClipped(part, color);
            drawn |= part;
        }
    });
    return drawn;
}

// Plots the pels of the line from `from` with `major` steps along its major
// axis (non-negative) and `minor` offset along the other, inside clip.
// Pel i lies at minor offset round(i * minor / major), halves away from
// `from`, computed exactly at the first visible step and then stepped.
// plot(x, y) writes one pel.
template <typename Plot>
void Rasterizer::PlotRun(const QRect &clip, PelPoint from, int64_t major, int64_t minor, bool xMajor, QRect &drawn,
                         Plot plot) {
    const int64_t origin = xMajor ? from.x : from.y;
    const int64_t base = xMajor ? from.y : from.x;
    const int64_t lo = xMajor ? clip.left() : clip.top();
    const int64_t hi = xMajor ? clip.right() : clip.bottom();
    const int64_t minorLo = xMajor ? clip.top() : clip.left();
    const int64_t minorHi = xMajor ? clip.bottom() : clip.right();
    const int64_t first = std::max<int64_t>(0, lo - origin);
    const int64_t last = std::min<int64_t>(major, hi - origin);
    if (first > last) {
        return;
    }
    const int64_t d = std::abs(minor);
    const int64_t s = Sign(minor);
    const int64_t den = 2 * major;
    const Wide num = Wide{2} * first * d + major;
    int64_t q = static_cast<int64_t>(num / den);
    int64_t r = static_cast<int64_t>(num % den);
    int64_t seenLo = std::numeric_limits<int64_t>::max();
    int64_t seenHi = std::numeric_limits<int64_t>::min();
    int64_t minorSeenLo = seenLo;
    int64_t minorSeenHi = seenHi;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t m = base + s * q;
        if (m >= minorLo && m <= minorHi) {
            const int64_t along = origin + i;
            const int x = static_cast<int>(xMajor ? along : m);
            const int y = static_cast<int>(xMajor ? m : along);
            plot(x, y);
            seenLo = std::min(seenLo, along);
            seenHi = std::max(seenHi, along);
            minorSeenLo = std::min(minorSeenLo, m);
            minorSeenHi = std::max(minorSeenHi, m);
        }
        r += 2 * d;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
    if (seenLo > seenHi) {
        return;
    }
    const auto toInt = [](int64_t v) { return static_cast<int>(v); };
    drawn |= xMajor ? QRect(QPoint(toInt(seenLo), toInt(minorSeenLo)), QPoint(toInt(seenHi), toInt(minorSeenHi)))
                    : QRect(QPoint(toInt(minorSeenLo), toInt(seenLo)), QPoint(toInt(minorSeenHi), toInt(seenHi)));
}

QRect Rasterizer::DrawLine(PelPoint a, PelPoint b, QRgb color) {
    if (a.x == b.x || a.y == b.y) {
        return FillBox(a, b, color);
    }
    const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    // Always step from the end with the smaller major coordinate, so a line
    // and its reverse round their halves the same way.
    if ((xMajor && b.x < a.x) || (!xMajor && b.y < a.y)) {
        std::swap(a, b);
    }
    const int64_t major = xMajor ? b.x - a.x : b.y - a.y;
    const int64_t minor = xMajor ? b.y - a.y : b.x - a.x;
    const auto line = [&](auto plot) {
        QRect drawn;
        ForEachClipRect([&](const QRect &clip) { PlotRun(clip, a, major, minor, xMajor, drawn, plot); });
        return drawn;
    };
    if (!IsDirect32(image_.format())) {
        return line([this, color](int x, int y) { FillClipped(QRect(x, y, 1, 1), color); });
    }
    uchar *const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    if (ratio_ == 1.0) {
        // A pel is one device pixel, written in place.
        return line([bits, stride, color](int x, int y) { reinterpret_cast<QRgb *>(bits + y * stride)[x] = color; });
    }
    // Each pel as the block of device pixels it covers.
    const QRect device = image_.rect();
    const qreal ratio = ratio_;
    if (const int n = static_cast<int>(ratio); n == ratio) {
        return line([=](int x, int y) { FillRows(bits, stride, QRect(x * n, y * n, n, n) & device, color); });
    }
    return line([=](int x, int y) { FillRows(bits, stride, DeviceRect(QRect(x, y, 1, 1), ratio) & device, color); });
}

}  // namespace host::gfx
