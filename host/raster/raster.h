// The rasterizer: pel-exact lines and filled boxes in an image, clipped to
// the image and to an optional region. It knows nothing about windows or
// presentation spaces; its coordinates are the image's pels (Qt orientation:
// origin top left, y growing downward), held in 64 bits so that any 32-bit
// application coordinate converts without overflow. Each pel is written as
// the device pixels it covers at the image's device pixel ratio (pels.h),
// so a line one pel wide is r device pixels wide at ratio r.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>

namespace host::gfx {

struct PelPoint {
    int64_t x;
    int64_t y;
};

class Rasterizer {
public:
    // clip nullptr: the whole image. The region is in the image's pels.
    Rasterizer(QImage &image, const QRegion *clip);

    // Both corners included, in either order. Returns the bounding box of
    // the pels written (empty when nothing was written).
    QRect FillBox(PelPoint a, PelPoint b, QRgb color);

    // Both end points included. Each pel is the one Bresenham's rule gives;
    // a line and its reverse cover the same pels. Returns the bounding box
    // of the pels written.
    QRect DrawLine(PelPoint a, PelPoint b, QRgb color);

private:
    template <typename Visit>
    void ForEachClipRect(Visit visit) const;
    void FillClipped(const QRect &r, QRgb color);
    void FillDevice(const QRect &device, QRgb color);
    template <typename Plot>
    void PlotRun(const QRect &clip, PelPoint from, int64_t major, int64_t minor, bool xMajor, QRect &drawn, Plot plot);

    QImage &image_;
    const QRegion *clip_;
    QRect bounds_;  // the image in pels
    qreal ratio_;  // device pixels per pel
};

}  // namespace host::gfx
