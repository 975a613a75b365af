// The menu items that depend on how many processors are shown: the heat
// map's Graph Mode item (above 16 processors only) and the entries of
// "Processor Graph Color", which above 16 processors are grouped in
// submenus of 16 built when they first open.
#pragma once

#include "host/types.h"

// At creation and whenever shownCount changes: adds or removes the heat map
// item (leaving the heat map for the line view when it goes) and makes the
// colour submenu match the count. fNewMenus: the menus were just loaded.
void SyncProcessorMenus(HWND hwnd, BOOL fNewMenus);
// WM_INITMENU: fills an empty colour submenu or group as it opens.
void FillProcessorMenu(USHORT id, HWND hwndMenu);
// The colour entry (1..16, or 17..MAX_CPUS for the wide ids) of a processor
// colour command, else 0.
ULONG CpuColorEntryOf(USHORT id);
