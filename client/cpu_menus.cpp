/*
 * Keeps the menu items that depend on shownCount in step with it. SyncProcessorMenus compares the
 * count with menuCount and heatItemShown, the record of what the menus hold, and changes items on
 * a difference. Above 16 processors it leaves the colour submenu empty, and FillProcessorMenu adds
 * first the groups, then a group's entries, as each opens. CpuColorEntryOf turns the entries'
 * commands back into entry numbers, so it and EntryCommand must agree on the two id ranges.
 * ClearColorMenu needs the old count, so menuCount is overwritten after it has run.
 */
#include "client/cpu_menus.h"

#include <algorithm>
#include <cstdio>

#include "client/client.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/counters.h"

static_assert(IDM_CPUCOLORWIDE + MAX_CPUS <= 0x7FFF, "the colour dialog reads the command as a signed 16-bit id");
static_assert(MAX_CPUS <= MAX_CPU_COLOR_ENTRIES);
// A group id that reached the wide range could be taken for a processor's colour command.
static_assert(IDM_CPUCOLORGROUP + MAX_CPUS / CPU_COLOR_GROUP < IDM_CPUCOLORWIDE);

namespace {

constexpr size_t ITEM_CHARS = 40;

// The count the menus were last made for; 0 before the first sync, when
// the templates still hold all 16 entries less those creation removed.
ULONG menuCount;
bool heatItemShown;

// Entry 16 becomes IDM_CPUCOLOR + 16 and entry 17 becomes IDM_CPUCOLORWIDE + 17: n is added whole
// to either base.
USHORT EntryCommand(ULONG n) { return static_cast<USHORT>(n <= FEW_CPUS ? IDM_CPUCOLOR + n : IDM_CPUCOLORWIDE + n); }

// Rounds up, so that a partly filled last group counts: with groups of 16, 32 processors give 2
// and 33 give 3.
ULONG GroupCount(ULONG count) { return (count + CPU_COLOR_GROUP - 1) / CPU_COLOR_GROUP; }

HWND SubmenuOf(HWND hwndMenu, USHORT id) {
    MENUITEM item{};
    if (!LONGFROMMR(WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item))))
        return NULLHANDLE;
    return item.hwndSubMenu;
}

void InsertItem(HWND hwndMenu, USHORT style, USHORT id, PCSZ text) {
    MENUITEM item{};
    item.iPosition = MIT_ERROR;  // -1: at the end
    item.afStyle = style;
    item.id = id;
    WinSendMsg(hwndMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(text));
}

void SetHeatItem(HWND hwnd, bool fShown) {
    // Without this check a second sync in the same state would insert the item twice.
    if (fShown == heatItemShown)
        return;
    heatItemShown = fShown;
    for (HWND hwndMenu : {hwndMainMenu, hwndPopupMenu}) {
        if (fShown) {
            if (HWND hwndModes = SubmenuOf(hwndMenu, IDM_GRAPHMODE))
                InsertItem(hwndModes, MIS_TEXT, IDM_HEAT, "~Heat Map\tCtrl+H");
        } else {
            // TRUE extends the search to submenus, so the Graph Mode handle is not needed here.
            WinSendMsg(hwndMenu, MM_REMOVEITEM, MPFROM2SHORT(IDM_HEAT, TRUE), nullptr);
        }
    }
    if (!fShown && (displayFlags & DF_HEAT))
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_LINE), nullptr);
}

// Everything the colour submenu held for the count it was made for.
void ClearColorMenu(ULONG count) {
    const HWND hwndColors = SubmenuOf(hwndMainMenu, IDM_CPUCOLOR);
    if (hwndColors == NULLHANDLE)
        return;
    const ULONG groups = count > FEW_CPUS ? GroupCount(count) : 0;
    for (ULONG g = 1; g <= groups; ++g)
        WinSendMsg(hwndColors, MM_REMOVEITEM, MPFROM2SHORT(static_cast<USHORT>(IDM_CPUCOLORGROUP + g), FALSE), nullptr);
    // Covers all 16 ids whatever the count was, since the loaded template may hold any of them.
    // Wide entries lie inside the group submenus, not directly in this one.
    for (ULONG n = 1; n <= FEW_CPUS; ++n)
        WinSendMsg(hwndColors, MM_REMOVEITEM, MPFROM2SHORT(static_cast<USHORT>(IDM_CPUCOLOR + n), FALSE), nullptr);
}

// The label takes the processor's number from shownCpu while the command carries n: with the
// second processor absent, entry 2 reads "CPU 3".
void EntryText(char *text, ULONG n) {
    std::snprintf(text, ITEM_CHARS, "CPU %lu", static_cast<unsigned long>(shownCpu[n - 1] + 1));
}

// Up to 16: "CPU 1" .. in two columns of eight, as the template has them.
void InsertTemplateEntries(ULONG count) {
    const HWND hwndColors = SubmenuOf(hwndMainMenu, IDM_CPUCOLOR);
    char text[ITEM_CHARS];
    for (ULONG n = 1; n <= count && hwndColors != NULLHANDLE; ++n) {
        EntryText(text, n);
        InsertItem(hwndColors, n == 9 ? MIS_TEXT | MIS_BREAKSEPARATOR : MIS_TEXT, EntryCommand(n), text);
    }
}

}  // namespace

void SyncProcessorMenus(HWND hwnd, BOOL fNewMenus) {
    if (fNewMenus) {
        menuCount = 0;
        heatItemShown = false;
    }
    const ULONG count = shownCount;
    SetHeatItem(hwnd, ManyCpus());
    if (menuCount == 0 && count <= FEW_CPUS) {
        // The template's entries, less those creation removed, are right.
        menuCount = count;
        return;
    }
    if (count == menuCount)
        return;
    // Zero means the template's own entries are still in place, so they are cleared as for a menu
    // of 16.
    ClearColorMenu(menuCount == 0 ? FEW_CPUS : menuCount);
    if (count <= FEW_CPUS)
        InsertTemplateEntries(count);
    // Above 16 the submenu stays empty until it first opens.
    menuCount = count;
}

void FillProcessorMenu(USHORT id, HWND hwndMenu) {
    if (!ManyCpus() || hwndMenu == NULLHANDLE)
        return;
    // A submenu that has items is left alone; the colour submenu is filled afresh once
    // ClearColorMenu has emptied it.
    if (LONGFROMMR(WinSendMsg(hwndMenu, MM_QUERYITEMCOUNT, nullptr, nullptr)) != 0)
        return;
    const ULONG count = shownCount;
    char text[ITEM_CHARS];
    if (id == IDM_CPUCOLOR) {
        for (ULONG g = 1; g <= GroupCount(count); ++g) {
            // For 40 processors in groups of 16, group 3 runs from 33 to min(48, 40) = 40.
            const ULONG first = (g - 1) * CPU_COLOR_GROUP + 1, last = std::min(g * CPU_COLOR_GROUP, count);
            // A last group of one processor is named as that processor.
            if (first == last)
                std::snprintf(text, sizeof text, "CPU %lu", static_cast<unsigned long>(shownCpu[first - 1] + 1));
            else
                std::snprintf(text, sizeof text, "CPU %lu\u2013%lu",
                              static_cast<unsigned long>(shownCpu[first - 1] + 1),
                              static_cast<unsigned long>(shownCpu[last - 1] + 1));
            InsertItem(hwndMenu, MIS_TEXT | MIS_SUBMENU, static_cast<USHORT>(IDM_CPUCOLORGROUP + g), text);
        }
        return;
    }
    if (id <= IDM_CPUCOLORGROUP || id > IDM_CPUCOLORGROUP + GroupCount(count))
        return;
    const ULONG g = id - IDM_CPUCOLORGROUP;
    for (ULONG n = (g - 1) * CPU_COLOR_GROUP + 1; n <= std::min(g * CPU_COLOR_GROUP, count); ++n) {
        EntryText(text, n);
        InsertItem(hwndMenu, MIS_TEXT, EntryCommand(n), text);
    }
}

ULONG CpuColorEntryOf(USHORT id) {
    ULONG n = 0;
    // The wide ids for 1 to 16 give 0, because EntryCommand does not issue them.
    if (id > IDM_CPUCOLOR && id <= IDM_CPUCOLOR + FEW_CPUS)
        n = id - IDM_CPUCOLOR;
    else if (id > IDM_CPUCOLORWIDE + FEW_CPUS && id <= IDM_CPUCOLORWIDE + MAX_CPUS)
        n = id - IDM_CPUCOLORWIDE;
    return n;
}
