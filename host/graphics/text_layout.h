// Text extents and their placement in a rectangle. The extent of a text is
// QFontMetrics::horizontalAdvance wide and QFontMetrics::height high (ascent
// plus descent, no leading); it is placed in the given window rectangle
// (right column and top row exclusive) by the alignment flags, centring with
// truncating integer arithmetic.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <optional>

#include "host/types.h"

namespace host::gfx {

// The extent of a text of this size aligned in rcl by the DT_ flags.
// Coordinates saturate at the 32-bit range.
RECTL PlaceExtent(const RECTL &rcl, LONG width, LONG height, ULONG flags);

// Font and metrics of one presentation space for the device it draws on
// (nullptr: the screen), rebuilt only when the font that the window asks for
// or the device's resolution changes.
class FontCache {
public:
    const QFont &Font(const QFont &requested, const QPaintDevice *device);
    const QFontMetrics &Metrics(const QFont &requested, const QPaintDevice *device);

private:
    void Update(const QFont &requested, const QPaintDevice *device);

    std::optional<QFont> requested_;
    int dpiX_ = 0;
    int dpiY_ = 0;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
};

}  // namespace host::gfx
