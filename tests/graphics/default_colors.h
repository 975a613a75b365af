// The colours the default logical colour table must show, by index.
#pragma once

#include <utility>

#include "host/graphics/graphics.h"

namespace gfxtest {

inline constexpr std::pair<LONG, LONG> CLASSIC_COLORS[] = {
    {CLR_WHITE, 0xFFFFFF},    {CLR_BLACK, 0x000000},    {CLR_BACKGROUND, 0xFFFFFF},
    {CLR_BLUE, 0x0000FF},     {CLR_RED, 0xFF0000},      {CLR_PINK, 0xFF00FF},
    {CLR_GREEN, 0x00FF00},    {CLR_CYAN, 0x00FFFF},     {CLR_YELLOW, 0xFFFF00},
    {CLR_NEUTRAL, 0x000000},  {CLR_DARKGRAY, 0x808080}, {CLR_DARKBLUE, 0x000080},
    {CLR_DARKRED, 0x800000},  {CLR_DARKPINK, 0x800080}, {CLR_DARKGREEN, 0x008000},
    {CLR_DARKCYAN, 0x008080}, {CLR_BROWN, 0x808000},    {CLR_PALEGRAY, 0xCCCCCC},
    {16, 0xFF8000},
};

}  // namespace gfxtest
