#include "render/colors.h"

#include <algorithm>

#include "render/display_state.h"
#include "render/palette.h"
#include "render/ring.h"

namespace {

// A wide entry the user has set holds its RGB with this bit; untouched
// entries stay 0, so the array costs no memory until it is written.
constexpr ULONG COLOR_SET = 0x01000000;
ULONG wideColor[AVERAGE_ENTRY + 1];

LONG DefaultWideColor(ULONG e) {
    return static_cast<LONG>(e == AVERAGE_ENTRY ? averageWideRgb
                                                : extraSeriesRgb[(e - FEW_CPUS - 1) % EXTRA_SERIES_COLORS]);
}

}  // namespace

bool ManyCpus() { return shownCount > FEW_CPUS; }

ULONG SeriesColorEntry(ULONG s) {
    if (!ManyCpus())
        return (s & 15) + 1;
    return s >= shownCount ? AVERAGE_ENTRY : s + 1;
}

LONG SeriesColor(ULONG s) { return EntryColor(SeriesColorEntry(s)); }

LONG EntryColor(ULONG e) {
    if (e <= FEW_CPUS)
        return colorTable[e].rgb;
    if (e > AVERAGE_ENTRY)
        return 0;
    return (wideColor[e] & COLOR_SET) ? static_cast<LONG>(wideColor[e] & 0xFFFFFF) : DefaultWideColor(e);
}

void SetEntryColor(ULONG e, LONG rgb) {
    if (e <= FEW_CPUS)
        colorTable[e].rgb = rgb;
    else if (e <= AVERAGE_ENTRY)
        wideColor[e] = (static_cast<ULONG>(rgb) & 0xFFFFFF) | COLOR_SET;
}

void ResetWideColors() { std::fill(std::begin(wideColor), std::end(wideColor), 0); }
