/*
 * Collects filled boxes for one image per thread and writes them in a single pass over the rows.
 * HoldFill appends to the thread's pending list and flushes first when the image changes or the
 * list is full. FlushHeldFills empties the list, sending a lone box to FillRows and several to
 * WriteRowMajor. The image is kept by address, so it must stay alive until the flush.
 */
#include "host/raster/held_fills.h"

#include "host/raster/fill_rows.h"

#include <algorithm>
#include <climits>

namespace host::gfx {
namespace {

// More than a step holds (a band, a grid, a cursor); one more box writes
// those held first.
constexpr int MAX_HELD = 32;

struct Held {
    QRect rect;
    QRgb color;
};

struct Pending {
    QImage *image = nullptr;
    int count = 0;
    Held boxes[MAX_HELD];
};

thread_local Pending pending;

// The boxes in the rows where the same of them lie, those rows one by one.
void WriteRowMajor(QImage &image, const Held *boxes, int count) {
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    int edges[2 * MAX_HELD];
    detail::Quad quads[MAX_HELD];
    for (int j = 0; j < count; ++j) {
        edges[2 * j] = boxes[j].rect.top();
        edges[2 * j + 1] = boxes[j].rect.bottom() + 1;
        const QRgb c = boxes[j].color;
        quads[j] = detail::Quad{c, c, c, c};
    }
    // Sorted distinct edges cut the rows into bands in which the set of boxes is constant: rows
    // 0-9 and 5-19 give edges 0, 5, 10, 20 and bands 0-4, 5-9, 10-19.
    std::sort(edges, edges + 2 * count);
    const int edgeCount = static_cast<int>(std::unique(edges, edges + 2 * count) - edges);
    for (int e = 0; e + 1 < edgeCount; ++e) {
        const int top = edges[e], end = edges[e + 1];
        int active[MAX_HELD];
        int n = 0, left = INT_MAX, right = INT_MIN;
        for (int j = 0; j < count; ++j) {
            // No box starts or ends inside a band, so testing its top row is enough. Ascending j
            // keeps arrival order, so later boxes overwrite earlier ones.
            if (boxes[j].rect.top() <= top && boxes[j].rect.bottom() >= top) {
                active[n++] = j;
                left = std::min(left, boxes[j].rect.left());
                right = std::max(right, boxes[j].rect.right());
            }
        }
        // A vertical gap between boxes leaves a band with nothing to fill.
        if (n == 0) {
            continue;
        }
        const qsizetype spanBytes = qsizetype{right - left + 1} * 4;
        uchar *row = bits + top * stride;
        for (int y = top; y < end; ++y, row += stride) {
            if (spanBytes < detail::NARROW_BYTES && y + detail::ROWS_AHEAD < end) {
                detail::PrefetchAhead(row + qsizetype{left} * 4, stride, spanBytes);
            }
            QRgb *const pixels = reinterpret_cast<QRgb *>(row);
            for (int k = 0; k < n; ++k) {
                const Held &h = boxes[active[k]];
                detail::FillRow(pixels + h.rect.left(), h.rect.width(), h.color, quads[active[k]]);
            }
        }
    }
}

}  // namespace

void HoldFill(QImage &image, const QRect &device, QRgb color) {
    if (device.isEmpty()) {
        return;
    }
    if (pending.image != &image || pending.count == MAX_HELD) {
        FlushHeldFills();
    }
    // After a flush count is 0, so the index below stays under MAX_HELD.
    pending.image = &image;
    pending.boxes[pending.count++] = Held{device, color};
}

void FlushHeldFills() {
    QImage *const image = pending.image;
    const int count = pending.count;
    pending.image = nullptr;
    pending.count = 0;
    if (image == nullptr || count == 0) {
        return;
    }
    if (count == 1) {
        detail::FillRows(image->bits(), image->bytesPerLine(), pending.boxes[0].rect, pending.boxes[0].color);
        return;
    }
    WriteRowMajor(*image, pending.boxes, count);
}

}  // namespace host::gfx
