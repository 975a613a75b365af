#include "render/display_state.h"

#include "host/graphics/graphics.h"
#include "render/ring.h"

// Initial colour indices in named-colour order; the RGB values are filled
// when the client is created. Index 16 names no standard colour; the
// graphics layer answers a fixed RGB for it.
ColorEntry colorTable[17] = {
    {CLR_PALEGRAY, 0},  {CLR_BROWN, 0},    {CLR_BLUE, 0},     {CLR_RED, 0},    {CLR_GREEN, 0},    {CLR_PINK, 0},
    {CLR_CYAN, 0},      {CLR_BLACK, 0},    {CLR_DARKGRAY, 0}, {CLR_YELLOW, 0}, {CLR_DARKBLUE, 0}, {CLR_DARKRED, 0},
    {CLR_DARKGREEN, 0}, {CLR_DARKPINK, 0}, {CLR_DARKCYAN, 0}, {CLR_WHITE, 0},  {16, 0},
};
ULONG namedColorRgb[16];
ULONG displayFlags;
ULONG frozenUtil[HISTORY_ROWS];
ULONG completeSlot;
ULONG shownCount;
ULONG shownCpu[MAX_CPUS];
HPS hpsClient;
HDC hdcClient;
