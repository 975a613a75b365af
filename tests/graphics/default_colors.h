// The default logical colour table by its rule: for indices 1 to 6 bit 0 is
// blue, bit 1 red and bit 2 green, each channel 0xFF when set; indices 9 to
// 14 are the same bits of index - 8 at half strength (0x80). The indices
// outside the rule are given one by one.
#pragma once

#include <vector>

#include "host/graphics/graphics.h"

namespace gfxtest {

struct DefaultColor {
    LONG index;
    LONG rgb;
};

inline LONG ByBits(LONG bits, LONG level) {
    return ((bits & 2) != 0 ? level << 16 : 0) | ((bits & 4) != 0 ? level << 8 : 0) | ((bits & 1) != 0 ? level : 0);
}

// Every index of the default table, CLR_WHITE (-2) to 16, with its colour.
inline std::vector<DefaultColor> DefaultColors() {
    std::vector<DefaultColor> colors = {
        {CLR_WHITE, 0xFFFFFF},   {CLR_BLACK, 0x000000},    {CLR_BACKGROUND, 0xFFFFFF},
        {CLR_NEUTRAL, 0x000000}, {CLR_DARKGRAY, 0x808080}, {CLR_PALEGRAY, 0xCCCCCC},
        {16, 0xFF8000},
    };
    for (LONG bits = 1; bits <= 6; ++bits) {
        colors.push_back({bits, ByBits(bits, 0xFF)});
        colors.push_back({bits + 8, ByBits(bits, 0x80)});
    }
    return colors;
}

}  // namespace gfxtest
