// The shapes the commands share, as data: the two graph modes and the four
// option toggles with their display bits, and the ranges of the colour ids.
#pragma once

#include "host/types.h"
#include "render/display_state.h"
#include "resources/identifiers.h"

struct FlagItem {
    USHORT id;
    ULONG flag;
};

inline constexpr FlagItem graphModes[] = {{IDM_BAR, DF_BAR}, {IDM_LINE, DF_LINE}, {IDM_HEAT, DF_HEAT}};

// In the order the popup menu's check marks are set each time it opens.
inline constexpr FlagItem optionToggles[] = {
    {IDM_VLABELS, DF_VLABELS}, {IDM_HLABELS, DF_HLABELS}, {IDM_FREEZE, DF_FREEZE}, {IDM_GRID, DF_GRID}};

// The display bit of a mode or toggle command; 0 for any other id.
template <size_t N>
constexpr ULONG FlagOf(const FlagItem (&items)[N], USHORT id) {
    for (const FlagItem &item : items) {
        if (item.id == id) {
            return item.flag;
        }
    }
    return 0;
}

// n for the colour command base + n (n = 1..16), else 0.
constexpr ULONG ColorEntryOf(USHORT id, USHORT base) {
    return id > base && id <= base + NAMED_COLORS ? static_cast<ULONG>(id - base) : 0;
}
