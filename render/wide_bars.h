// Bar geometry above 16 shown processors: every processor has a bar down
// to one pel wide; below that one bar stands for a group of consecutive
// processors at the group's highest load. The average bar keeps a
// twentieth of the plot.
#pragma once

#include "host/types.h"

struct WideBars {
    ULONG groupSize;  // processors per bar
    ULONG groups;  // processor bars
    LONG left;  // slot start of bar 0
    ULONG pitch;  // pels from one bar's slot start to the next
    LONG averageLeft;  // slot start of the average bar
    ULONG averageWidth;
};

WideBars WideBarGeometry();
// Series of processor bar i: first .. first + count - 1.
void GroupSeries(const WideBars &b, ULONG i, ULONG *first, ULONG *count);
// The highest load of the group's online processors at the slot (the
// frozen capture while frozen when fFrozen), or WIDE_BAR_OFFLINE when all
// are offline.
inline constexpr ULONG WIDE_BAR_OFFLINE = 0xFFFFFFFF;
ULONG GroupValue(ULONG first, ULONG count, ULONG slot, bool fFrozen);
