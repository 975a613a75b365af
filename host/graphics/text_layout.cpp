/*
 * Computes where a text's extent lies in a rectangle and caches the font and metrics used to
 * measure it. Placement runs in 64 bits and is cut to the LONG range at the end. Font and Metrics
 * both go through Update first, so what they return matches the same request.
 */
#include "host/graphics/text_layout.h"

#include <QPaintDevice>

#include <algorithm>
#include <limits>

#include "host/graphics/graphics.h"

namespace host::gfx {

namespace {

LONG Saturate(int64_t v) {
    return static_cast<LONG>(
        std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

}  // namespace

RECTL PlaceExtent(const RECTL &rcl, LONG width, LONG height, ULONG flags) {
    int64_t left = rcl.xLeft;
    if ((flags & DT_CENTER) != 0) {
        // In a rectangle from 0 to 101, a width of 50 gives left 25. Text that is too wide sticks
        // out on both sides: width 15 in 0 to 10 gives -5 / 2 = -2. DT_CENTER wins over DT_RIGHT.
        left = rcl.xLeft + (int64_t{rcl.xRight} - rcl.xLeft - width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
        left = int64_t{rcl.xRight} - width;
    }
    int64_t top = rcl.yTop;
    if ((flags & DT_VCENTER) != 0) {
        // Half the free height goes below the text, and adding the height gives its top: yBottom
        // 0, yTop 21 and height 10 give top 15.
        top = rcl.yBottom + (int64_t{rcl.yTop} - rcl.yBottom - height) / 2 + height;
    } else if ((flags & DT_BOTTOM) != 0) {
        top = int64_t{rcl.yBottom} + height;
    }
    return RECTL{Saturate(left), Saturate(top - height), Saturate(left + width), Saturate(top)};
}

void FontCache::Update(const QFont &requested, const QPaintDevice *device) {
    const int dpiX = device != nullptr ? device->logicalDpiX() : 0;
    const int dpiY = device != nullptr ? device->logicalDpiY() : 0;
    // Compares with the font as requested, since font_ has its style strategy changed below and
    // could differ from it each time. The resolution is compared, not the device, so a new store
    // of equal resolution keeps the cache.
    if (requested_ && *requested_ == requested && dpiX == dpiX_ && dpiY == dpiY_) {
        return;
    }
    requested_ = requested;
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    font_ = requested;
    // Grey-scale antialiasing only: subpixel rendering would make the pels
    // depend on the screen's subpixel order.
    font_.setStyleStrategy(QFont::StyleStrategy(font_.styleStrategy() | QFont::NoSubpixelAntialias));
    if (device != nullptr) {
        metrics_.emplace(font_, device);
    } else {
        metrics_.emplace(font_);
    }
}

const QFont &FontCache::Font(const QFont &requested, const QPaintDevice *device) {
    Update(requested, device);
    return font_;
}

const QFontMetrics &FontCache::Metrics(const QFont &requested, const QPaintDevice *device) {
    Update(requested, device);
    // Update has filled metrics_ by now. The reference shows other metrics once a call with a
    // different font or resolution rebuilds them.
    return *metrics_;
}

}  // namespace host::gfx
