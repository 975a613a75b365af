// Pels and the device pixels of the image that holds them. A pel is a
// logical pixel; an image's device pixel ratio r (at least 1) says how many
// device pixels a pel spans. Pel x spans [x * r, (x + 1) * r) in device
// units and covers the device pixels whose centres lie in that span, the
// columns from DeviceEdge(x) up to DeviceEdge(x + 1): at an integer ratio
// every pel is r x r device pixels; at a fractional one the pels tile the
// image without gap or overlap, 1 or 2 device pixels each at r = 1.5 (the
// rule Qt fills its own aliased rectangles by). Rows are the same.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cmath>

namespace host::gfx {

inline int DeviceEdge(int pel, qreal ratio) { return static_cast<int>(std::ceil(pel * ratio - 0.5)); }

// The image's size in pels (exact for a ratio of at least 1).
inline QSize PelSize(const QImage &image) {
    const qreal r = image.devicePixelRatio();
    return QSize(qRound(image.width() / r), qRound(image.height() / r));
}

inline QRect PelRect(const QImage &image) { return QRect(QPoint(0, 0), PelSize(image)); }

// The device pixels that the pels of r cover.
inline QRect DeviceRect(const QRect &r, qreal ratio) {
    return QRect(QPoint(DeviceEdge(r.left(), ratio), DeviceEdge(r.top(), ratio)),
                 QPoint(DeviceEdge(r.right() + 1, ratio) - 1, DeviceEdge(r.bottom() + 1, ratio) - 1));
}

}  // namespace host::gfx
