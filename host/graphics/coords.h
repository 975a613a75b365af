// The one place where the application's coordinates meet the image's.
// Application: pels, origin at the bottom-left pel, y growing upward.
// Image (Qt): origin at the top-left pel, y growing downward. Pel (x, y) of
// the application is pel (x, height - 1 - y) of an image that many pels
// high (its device pixels are the rasterizer's business, pels.h).
#pragma once

#include <algorithm>

#include "host/raster/raster.h"
#include "host/types.h"

namespace host::gfx {

inline PelPoint ToImage(const POINTL &p, int height) { return PelPoint{p.x, int64_t{height} - 1 - p.y}; }

// The part of a window rectangle (right column and top row exclusive) that
// lies in an image of this size, in image coordinates; empty when none.
inline QRect ToImageRect(const RECTL &r, const QSize &size) {
    const int64_t left = std::max<int64_t>(r.xLeft, 0);
    const int64_t right = std::min<int64_t>(r.xRight, size.width());
    const int64_t bottom = std::max<int64_t>(r.yBottom, 0);
    const int64_t top = std::min<int64_t>(r.yTop, size.height());
    if (left >= right || bottom >= top) {
        return {};
    }
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(size.height() - top)),
                 QPoint(static_cast<int>(right - 1), static_cast<int>(size.height() - 1 - bottom)));
}

}  // namespace host::gfx
