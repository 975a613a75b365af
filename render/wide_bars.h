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
    ULONG room;  // pels the processor bars share, each 1 pel at least
    ULONG pitch;  // the narrowest bar's slot: room / groups
    LONG averageLeft;  // slot start of the average bar
    ULONG averageWidth;
};

WideBars WideBarGeometry();
// Slot start of processor bar i (i == groups: the end of the last); the
// slots share the room evenly, so they differ by a pel at most.
inline LONG BarStart(const WideBars &b, ULONG i) {
    return b.left + static_cast<LONG>(static_cast<unsigned long long>(b.room) * i / b.groups);
}
// The bar whose slot holds column x: i < groups for processor bar i,
// groups for the average bar, above groups for none.
ULONG WideBarAt(const WideBars &b, LONG x);
// Series of processor bar i: first .. first + count - 1.
void GroupSeries(const WideBars &b, ULONG i, ULONG *first, ULONG *count);
// The highest load of the group's online processors at the slot (the
// frozen capture while frozen when fFrozen), or GROUP_OFFLINE when all
// are offline: how the bar view and the heat map draw a group.
inline constexpr ULONG GROUP_OFFLINE = 0xFFFFFFFF;
ULONG GroupValue(ULONG first, ULONG count, ULONG slot, bool fFrozen);
