// Help table ID_MAINWND and its subtable: the help panel of every window and
// menu item that F1 can reach. The help submenu and the dialogs other than
// the processor-status dialog have no row; those dialogs ask for their
// panels themselves.
#include "resources/tables.h"

#include <array>
#include <iterator>

namespace {

constexpr HELPSUBTABLEROW fixedHelpRows[] = {
    {.id = IDM_GRAPHMODE, .panel = IDM_GRAPHMODE},
    {.id = IDM_BAR, .panel = IDM_BAR},
    {.id = IDM_LINE, .panel = IDM_LINE},
    {.id = IDM_STATUS, .panel = IDM_STATUS},
    {.id = IDD_PROCSTATUS, .panel = IDM_STATUS},
    {.id = IDM_OPTIONS, .panel = IDM_OPTIONS},
    {.id = IDM_BGCOLOR, .panel = IDM_BGCOLOR},
    {.id = IDM_BGCOLOR + 1, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 2, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 3, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 4, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 5, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 6, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 7, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 8, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 9, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 10, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 11, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 12, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 13, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 14, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 15, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_BGCOLOR + 16, .panel = IDH_BGCOLORENTRY},
    {.id = IDM_CPUCOLOR, .panel = IDM_CPUCOLOR},
    {.id = IDM_CPUCOLOR + 1, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 2, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 3, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 4, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 5, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 6, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 7, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 8, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 9, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 10, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 11, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 12, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 13, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 14, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 15, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_CPUCOLOR + 16, .panel = IDH_CPUCOLORENTRY},
    {.id = IDM_HLABELS, .panel = IDM_HLABELS},
    {.id = IDM_VLABELS, .panel = IDM_VLABELS},
    {.id = IDM_FREEZE, .panel = IDM_FREEZE},
    {.id = IDM_GRID, .panel = IDM_GRID},
    {.id = IDM_SAMPLERATE, .panel = IDM_SAMPLERATE},
};
static_assert(std::size(fixedHelpRows) == 45);

// After the 45 rows of the items every machine has, those that exist only above 16
// processors: the heat map item, every group submenu of "Processor Graph
// Color" (its panel) and every entry from 17 on (the entry panel).
constexpr ULONG COLOR_GROUPS = MAX_CPU_COLOR_ENTRIES / CPU_COLOR_GROUP;
constexpr ULONG WIDE_ENTRIES = MAX_CPU_COLOR_ENTRIES - CPU_COLOR_GROUP;
constexpr auto mainHelpRows = [] {
    std::array<HELPSUBTABLEROW, std::size(fixedHelpRows) + 1 + COLOR_GROUPS + WIDE_ENTRIES> rows{};
    ULONG i = 0;
    for (const HELPSUBTABLEROW &row : fixedHelpRows)
        rows[i++] = row;
    rows[i++] = {.id = IDM_HEAT, .panel = IDM_HEAT};
    for (ULONG g = 1; g <= COLOR_GROUPS; ++g)
        rows[i++] = {.id = static_cast<USHORT>(IDM_CPUCOLORGROUP + g), .panel = IDM_CPUCOLOR};
    for (ULONG n = CPU_COLOR_GROUP + 1; n <= MAX_CPU_COLOR_ENTRIES; ++n)
        rows[i++] = {.id = static_cast<USHORT>(IDM_CPUCOLORWIDE + n), .panel = IDH_CPUCOLORENTRY};
    return rows;
}();

constexpr HELPTABLEENTRY mainHelpEntries[] = {
    {.idAppWindow = ID_MAINWND, .idSubtable = ID_HELPSUBTABLE, .idExtPanel = IDH_EXTENDED},
};

}  // namespace

// Each row is a window or item id and a panel id: item size 2.
constexpr HELPSUBTABLE mainHelpSubtable = {
    .id = ID_HELPSUBTABLE, .itemSize = 2, .rows = mainHelpRows.data(), .count = mainHelpRows.size()};

constexpr HELPTABLE mainHelpTable = {.id = ID_MAINWND, .entries = mainHelpEntries, .count = std::size(mainHelpEntries)};
