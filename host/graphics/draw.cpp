/*
 * Draws lines and filled boxes of a presentation space into its window's store. Both functions
 * hand their primitive as a lambda to one shared template, which finds the surface, sets up a
 * rasterizer with the surface's clip and marks the returned rectangle dirty.
 */
#include "host/graphics/draw.h"

#include "host/graphics/coords.h"
#include "host/raster/pels.h"
#include "host/raster/raster.h"
#include "host/window/surface.h"

namespace host::gfx {

namespace {

template <typename Primitive>
void DrawOnSurface(const PresentationSpace &ps, Primitive primitive) {
    const Surface surface = SurfaceOf(ps);
    if (surface.image == nullptr) {
        return;
    }
    Rasterizer raster(*surface.image, surface.clip);
    // The height is in pels because ToImage flips y with it: at height 100, y 0 becomes row 99.
    const QRect drawn = primitive(raster, PelSize(*surface.image).height());
    if (!drawn.isEmpty()) {
        MarkDirty(surface.hwnd, drawn);
    }
}

}  // namespace

void DrawLine(const PresentationSpace &ps, const POINTL &a, const POINTL &b, LONG rgb) {
    DrawOnSurface(ps, [&](Rasterizer &raster, int height) {
        return raster.DrawLine(ToImage(a, height), ToImage(b, height), ToQRgb(rgb));
    });
}

void FillBox(const PresentationSpace &ps, const POINTL &a, const POINTL &b, LONG rgb) {
    DrawOnSurface(ps, [&](Rasterizer &raster, int height) {
        return raster.FillBox(ToImage(a, height), ToImage(b, height), ToQRgb(rgb));
    });
}

}  // namespace host::gfx
