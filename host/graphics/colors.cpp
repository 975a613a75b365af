/*
 * Translates between colour values and 24-bit RGB, in one of two modes. Until RGB mode is set,
 * values are indices into a fixed table, and the reverse lookup picks the nearest entry. In RGB
 * mode a value is its own colour both ways, except for the special negative values, which Resolve
 * handles before it looks at the mode.
 */
#include "host/graphics/colors.h"

#include <array>
#include <limits>

#include "host/graphics/graphics.h"

namespace host::gfx {

namespace {

// Indices CLR_WHITE (-2) ... 16, in that order.
constexpr LONG FIRST_INDEX = CLR_WHITE;
// Position carries the meaning: the slot is the index minus FIRST_INDEX, so entries can't be
// reordered or dropped.
constexpr std::array<LONG, 19> DEFAULT_TABLE = {
    0xFFFFFF,  // CLR_WHITE
    0x000000,  // CLR_BLACK
    0xFFFFFF,  // CLR_BACKGROUND
    0x0000FF,  // CLR_BLUE
    0xFF0000,  // CLR_RED
    0xFF00FF,  // CLR_PINK
    0x00FF00,  // CLR_GREEN
    0x00FFFF,  // CLR_CYAN
    0xFFFF00,  // CLR_YELLOW
    0x000000,  // CLR_NEUTRAL
    0x808080,  // CLR_DARKGRAY
    0x000080,  // CLR_DARKBLUE
    0x800000,  // CLR_DARKRED
    0x800080,  // CLR_DARKPINK
    0x008000,  // CLR_DARKGREEN
    0x008080,  // CLR_DARKCYAN
    0x808000,  // CLR_BROWN
    0xCCCCCC,  // CLR_PALEGRAY
    INDEX16_RGB,  // 16
};

// Sum of squared channel differences, at most 3 * 255 * 255 = 195075, so it can't overflow a LONG.
LONG Distance(LONG a, LONG b) {
    const auto channel = [](LONG v, int shift) { return (v >> shift) & 0xFF; };
    LONG sum = 0;
    for (int shift : {0, 8, 16}) {
        const LONG diff = channel(a, shift) - channel(b, shift);
        sum += diff * diff;
    }
    return sum;
}

}  // namespace

std::optional<LONG> DefaultTableRgb(LONG index) {
    // Index 4 gives slot 4 - (-2) = 6, which holds 0x00FF00.
    const LONG slot = index - FIRST_INDEX;
    if (slot < 0 || slot >= static_cast<LONG>(DEFAULT_TABLE.size())) {
        return std::nullopt;
    }
    return DEFAULT_TABLE[static_cast<size_t>(slot)];
}

std::optional<LONG> ColorTable::Resolve(LONG value, ColorRole role) const {
    if (value == CLR_DEFAULT) {
        return role == ColorRole::Foreground ? 0x000000 : 0xFFFFFF;
    }
    // Both are negative, so the range check of RGB mode would reject them if they weren't answered
    // first.
    if (value == CLR_WHITE || value == CLR_BLACK) {
        return DefaultTableRgb(value);
    }
    if (rgbMode_) {
        if (value < 0 || value > 0xFFFFFF) {
            return std::nullopt;
        }
        return value;
    }
    return DefaultTableRgb(value);
}

LONG ColorTable::IndexOf(LONG rgb) const {
    rgb &= 0xFFFFFF;
    if (rgbMode_) {
        return rgb;
    }
    LONG best = CLR_NEUTRAL;
    LONG bestDistance = std::numeric_limits<LONG>::max();
    for (size_t slot = 0; slot < DEFAULT_TABLE.size(); ++slot) {
        const LONG distance = Distance(DEFAULT_TABLE[slot], rgb);
        // The strict comparison keeps the lowest index on a tie: 0xFFFFFF gives CLR_WHITE, not
        // CLR_BACKGROUND, and 0 gives CLR_BLACK, not CLR_NEUTRAL.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = FIRST_INDEX + static_cast<LONG>(slot);
        }
    }
    return best;
}

}  // namespace host::gfx
