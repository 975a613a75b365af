// The logical colour table of a presentation space: either the default
// table of colour indices, or RGB mode, where every colour value is itself a
// 24-bit 0xRRGGBB.
#pragma once

#include <QColor>

#include <optional>

#include "host/types.h"

namespace host::gfx {

// RGB shown for colour index 16, which names no standard colour: orange,
// distinct from the sixteen standard colours and readable on pale grey.
inline constexpr LONG INDEX16_RGB = 0xFF8000;

// RGB of a colour index of the default table (CLR_WHITE ... 16), or nothing.
std::optional<LONG> DefaultTableRgb(LONG index);

enum class ColorRole { Foreground, Background };

class ColorTable {
public:
    bool RgbMode() const { return rgbMode_; }
    void SetRgbMode() { rgbMode_ = true; }

    // The RGB that a colour value of this table shows. CLR_DEFAULT gives the
    // role's default: neutral (black) for foregrounds, the background
    // colour (white) for backgrounds. Nothing for an invalid value.
    std::optional<LONG> Resolve(LONG value, ColorRole role) const;

    // The colour value of this table that shows rgb: rgb itself in RGB mode,
    // otherwise the nearest colour of the default table.
    LONG IndexOf(LONG rgb) const;

private:
    bool rgbMode_ = false;
};

inline QRgb ToQRgb(LONG rgb) { return 0xFF000000u | (static_cast<ULONG>(rgb) & 0xFFFFFFu); }

}  // namespace host::gfx
