// Accelerator table ID_MAINWND, code page 437: each shortcut is a character
// typed with Ctrl held, listed once in upper case and once in lower case so
// that it works whatever the shift state.
#include "host/window/window.h"
#include "resources/tables.h"

#include <iterator>

namespace {

constexpr USHORT CTRL_CHAR = AF_CHAR | AF_CONTROL;

constexpr ACCEL mainAccels[] = {
    {.fs = CTRL_CHAR, .key = 'B', .cmd = IDM_BAR},
    {.fs = CTRL_CHAR, .key = 'L', .cmd = IDM_LINE},
    {.fs = CTRL_CHAR, .key = 'S', .cmd = IDM_STATUS},
    {.fs = CTRL_CHAR, .key = 'R', .cmd = IDM_HLABELS},
    {.fs = CTRL_CHAR, .key = 'V', .cmd = IDM_VLABELS},
    {.fs = CTRL_CHAR, .key = 'F', .cmd = IDM_FREEZE},
    {.fs = CTRL_CHAR, .key = 'G', .cmd = IDM_GRID},
    {.fs = CTRL_CHAR, .key = 'A', .cmd = IDM_SAMPLERATE},
    {.fs = CTRL_CHAR, .key = 'b', .cmd = IDM_BAR},
    {.fs = CTRL_CHAR, .key = 'l', .cmd = IDM_LINE},
    {.fs = CTRL_CHAR, .key = 's', .cmd = IDM_STATUS},
    {.fs = CTRL_CHAR, .key = 'r', .cmd = IDM_HLABELS},
    {.fs = CTRL_CHAR, .key = 'v', .cmd = IDM_VLABELS},
    {.fs = CTRL_CHAR, .key = 'f', .cmd = IDM_FREEZE},
    {.fs = CTRL_CHAR, .key = 'g', .cmd = IDM_GRID},
    {.fs = CTRL_CHAR, .key = 'a', .cmd = IDM_SAMPLERATE},
    // The heat map, answered above 16 processors only.
    {.fs = CTRL_CHAR, .key = 'H', .cmd = IDM_HEAT},
    {.fs = CTRL_CHAR, .key = 'h', .cmd = IDM_HEAT},
};

}  // namespace

constexpr ACCELTABLE mainAccelTable = {
    .id = ID_MAINWND, .codepage = 437, .entries = mainAccels, .count = std::size(mainAccels)};
