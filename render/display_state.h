// Display state that the client window owns and the drawing code reads: the
// colour table, the display option bits, the values captured for a frozen
// display, and the client's device context and presentation space.
#pragma once

#include "host/types.h"
#include "sampling/sampler.h"

// A colour as a colour index of the default table and as the RGB value that
// the device shows for it; after client creation only the RGB is used.
struct ColorEntry {
    LONG index;
    LONG rgb;
};

inline constexpr ULONG DF_VLABELS = 0x001, DF_HLABELS = 0x002, DF_TITLE = 0x004, DF_GRID = 0x008, DF_FREEZE = 0x010,
                       DF_BAR = 0x100, DF_LINE = 0x200, DF_HEAT = 0x400;

// Entry 0 is the graph background; entry (s & 15) + 1 colours series s.
extern ColorEntry colorTable[17];
// RGB values of the 16 named colours in menu order.
extern ULONG namedColorRgb[16];
extern ULONG displayFlags;
// Newest value of each ring row in the frozen picture, taken when it was
// frozen and again whenever it is drawn anew (hit test only).
extern ULONG frozenUtil[HISTORY_ROWS];
// Slot of the newest complete sample: sampleIndex as the last sample tick
// found it. Between ticks the sampler has already moved sampleIndex on to
// the slot it is refilling, which still holds the sample of 100 cycles
// earlier, so everything drawn or read outside the tick reads this slot.
extern ULONG completeSlot;
extern HPS hpsClient;
extern HDC hdcClient;
