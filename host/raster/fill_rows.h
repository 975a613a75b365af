// Filling rows of a 32-bit image: the inner loops the rasterizer and the
// held fills share.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

namespace host::gfx::detail {

// Four pixels, stored with one 16-byte write.
using Quad = QRgb __attribute__((vector_size(16)));

// Rows narrower than this get the rows ahead of them prefetched: a band of
// a large store has each row on a page of its own, which the processor's
// own prefetcher does not follow.
inline constexpr qsizetype NARROW_BYTES = 1024;
inline constexpr int ROWS_AHEAD = 8;
inline constexpr qsizetype CACHE_LINE = 64;

inline void FillRow(QRgb *p, int width, QRgb color, Quad quad) {
    QRgb *const end = p + width;
    for (; end - p >= 4; p += 4) {
        __builtin_memcpy(p, &quad, sizeof quad);
    }
    for (; p != end; ++p) {
        *p = color;
    }
}

// The bytes from `from` up to `bytes` of the row ROWS_AHEAD below, when
// the fill is narrow and that row is still to be filled.
inline void PrefetchAhead(const uchar *row, qsizetype stride, qsizetype bytes) {
    const uchar *ahead = row + ROWS_AHEAD * stride;
    for (qsizetype b = 0; b < bytes + CACHE_LINE - 1; b += CACHE_LINE) {
        __builtin_prefetch(ahead + std::min(b, bytes - 1), 1);
    }
}

// r (inside the image) in a 32-bit image's pixels.
inline void FillRows(uchar *bits, qsizetype stride, const QRect &r, QRgb color) {
    const int width = r.width();
    const qsizetype bytes = qsizetype{width} * 4;
    const Quad quad = {color, color, color, color};
    uchar *row = bits + r.top() * stride + qsizetype{r.left()} * 4;
    for (int y = r.top(); y <= r.bottom(); ++y, row += stride) {
        if (bytes < NARROW_BYTES && y + ROWS_AHEAD <= r.bottom()) {
            PrefetchAhead(row, stride, bytes);
        }
        FillRow(reinterpret_cast<QRgb *>(row), width, color, quad);
    }
}

}  // namespace host::gfx::detail
