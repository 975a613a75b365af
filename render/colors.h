// Series colours at any processor count. Up to 16 shown processors series s
// takes colorTable entry (s & 15) + 1, as it always did. Above 16 every
// processor series has a colour entry of its own: entry s + 1, which for
// s >= 16 lies beyond colorTable and starts as a colour of the checked-in
// palette; the average takes AVERAGE_ENTRY, one fixed colour.
#pragma once

#include "host/types.h"
#include "sampling/counters.h"

// Up to this many shown processors every view is drawn as it always was.
inline constexpr ULONG FEW_CPUS = 16;
inline constexpr ULONG AVERAGE_ENTRY = MAX_CPUS + 1;

// More than 16 processors shown.
bool ManyCpus();
// The colour entry and the colour of series s (s == shownCount: the average).
ULONG SeriesColorEntry(ULONG s);
LONG SeriesColor(ULONG s);
// Colour entry e: 0 the background, 1..16 colorTable, 17..MAX_CPUS and
// AVERAGE_ENTRY the wide entries; SetEntryColor ignores any other e.
LONG EntryColor(ULONG e);
void SetEntryColor(ULONG e, LONG rgb);
// Every wide entry back to its palette colour.
void ResetWideColors();
