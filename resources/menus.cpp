// Menus: the action bar (ID_MAINWND) and the graph window's popup
// (IDM_POPUP), code page 437. Submenus come first so that each menu reads
// from the top down as the user sees it. No item is checked here; the
// client window sets the marks at run time.
#include "host/window/window.h"
#include "resources/tables.h"

#include <iterator>

namespace {

constexpr USHORT MENU_CODEPAGE = 437;
constexpr USHORT NO_ID = 0xFFFF;

constexpr MENUITEMTEMPLATE SEPARATOR = {.style = MIS_SEPARATOR, .attr = MIA_DISABLED, .id = NO_ID, .text = nullptr};

// Both menus share the graph-mode submenu and its id, under other captions.
constexpr MENUITEMTEMPLATE graphModeItems[] = {
    {.style = MIS_TEXT, .id = IDM_BAR, .text = "~Bar\tCtrl+B"},
    {.style = MIS_TEXT, .id = IDM_LINE, .text = "~Line\tCtrl+L"},
};
constexpr MENUTEMPLATE graphModeMenu = {
    .id = IDM_GRAPHMODE, .codepage = MENU_CODEPAGE, .items = graphModeItems, .count = std::size(graphModeItems)};

// Two columns of eight: the ninth entry starts the second column.
constexpr USHORT SECOND_COLUMN = MIS_TEXT | MIS_BREAKSEPARATOR;

constexpr MENUITEMTEMPLATE backgroundColorItems[] = {
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 1, .text = colorNames[0]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 2, .text = colorNames[1]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 3, .text = colorNames[2]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 4, .text = colorNames[3]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 5, .text = colorNames[4]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 6, .text = colorNames[5]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 7, .text = colorNames[6]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 8, .text = colorNames[7]},
    {.style = SECOND_COLUMN, .id = IDM_BGCOLOR + 9, .text = colorNames[8]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 10, .text = colorNames[9]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 11, .text = colorNames[10]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 12, .text = colorNames[11]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 13, .text = colorNames[12]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 14, .text = colorNames[13]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 15, .text = colorNames[14]},
    {.style = MIS_TEXT, .id = IDM_BGCOLOR + 16, .text = colorNames[15]},
};
static_assert(std::size(backgroundColorItems) == NAMED_COLORS);
constexpr MENUTEMPLATE backgroundColorMenu = {.id = IDM_BGCOLOR,
                                              .codepage = MENU_CODEPAGE,
                                              .items = backgroundColorItems,
                                              .count = std::size(backgroundColorItems)};

// One entry per possible processor; the client removes those above cpuCount.
constexpr MENUITEMTEMPLATE cpuColorItems[] = {
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 1, .text = "CPU 1"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 2, .text = "CPU 2"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 3, .text = "CPU 3"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 4, .text = "CPU 4"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 5, .text = "CPU 5"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 6, .text = "CPU 6"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 7, .text = "CPU 7"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 8, .text = "CPU 8"},
    {.style = SECOND_COLUMN, .id = IDM_CPUCOLOR + 9, .text = "CPU 9"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 10, .text = "CPU 10"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 11, .text = "CPU 11"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 12, .text = "CPU 12"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 13, .text = "CPU 13"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 14, .text = "CPU 14"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 15, .text = "CPU 15"},
    {.style = MIS_TEXT, .id = IDM_CPUCOLOR + 16, .text = "CPU 16"},
};
constexpr MENUTEMPLATE cpuColorMenu = {
    .id = IDM_CPUCOLOR, .codepage = MENU_CODEPAGE, .items = cpuColorItems, .count = std::size(cpuColorItems)};

constexpr MENUITEMTEMPLATE optionsItems[] = {
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_BGCOLOR, .text = "Background Color", .submenu = &backgroundColorMenu},
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_CPUCOLOR, .text = "Processor Graph Color", .submenu = &cpuColorMenu},
    SEPARATOR,
    {.style = MIS_TEXT | MIS_SINGLE, .id = IDM_HLABELS, .text = "Ho~rizontal Labels\tCtrl+R"},
    {.style = MIS_TEXT | MIS_SINGLE, .id = IDM_VLABELS, .text = "~Vertical Labels\tCtrl+V"},
    SEPARATOR,
    {.style = MIS_TEXT | MIS_SINGLE, .id = IDM_FREEZE, .text = "~Freeze Screen\tCtrl+F"},
    {.style = MIS_TEXT | MIS_SINGLE, .id = IDM_GRID, .text = "~Grid\tCtrl+G"},
    SEPARATOR,
    {.style = MIS_TEXT, .id = IDM_SAMPLERATE, .text = "S~ample Rate\tCtrl+A"},
};
constexpr MENUTEMPLATE optionsMenu = {
    .id = IDM_OPTIONS, .codepage = MENU_CODEPAGE, .items = optionsItems, .count = std::size(optionsItems)};

constexpr MENUITEMTEMPLATE helpItems[] = {
    {.style = MIS_TEXT, .id = IDM_HELPINDEX, .text = "Help Index"},
    {.style = MIS_TEXT, .id = IDM_HELPGENERAL, .text = "General Help"},
    {.style = MIS_TEXT, .id = IDM_HELPUSING, .text = "Using Help"},
    {.style = MIS_TEXT, .id = IDM_HELPKEYS, .text = "Keys Help"},
    SEPARATOR,
    {.style = MIS_TEXT, .id = IDM_PRODUCTINFO, .text = "Product Information"},
};
constexpr MENUTEMPLATE helpMenu = {
    .id = IDM_HELP, .codepage = MENU_CODEPAGE, .items = helpItems, .count = std::size(helpItems)};

// "~Status" is a command on the action bar itself: it opens no submenu.
constexpr MENUITEMTEMPLATE mainMenuItems[] = {
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_GRAPHMODE, .text = "~Graph Mode", .submenu = &graphModeMenu},
    {.style = MIS_TEXT, .id = IDM_STATUS, .text = "~Status"},
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_OPTIONS, .text = "~Options", .submenu = &optionsMenu},
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_HELP, .text = "~Help", .submenu = &helpMenu},
};

// The popup has no label entries, no colour submenus and no help submenu.
constexpr MENUITEMTEMPLATE popupMenuItems[] = {
    {.style = MIS_TEXT | MIS_SUBMENU, .id = IDM_GRAPHMODE, .text = "~Processor Time", .submenu = &graphModeMenu},
    {.style = MIS_TEXT, .id = IDM_STATUS, .text = "Processor ~Status\tCtrl+S"},
    SEPARATOR,
    {.style = MIS_TEXT, .id = IDM_FREEZE, .text = "~Freeze Screen\tCtrl+F"},
    {.style = MIS_TEXT, .id = IDM_GRID, .text = "~Grid\tCtrl+G"},
    SEPARATOR,
    {.style = MIS_TEXT, .id = IDM_SAMPLERATE, .text = "S~ample Rate\tCtrl+A"},
};

}  // namespace

constexpr MENUTEMPLATE mainMenu = {
    .id = ID_MAINWND, .codepage = MENU_CODEPAGE, .items = mainMenuItems, .count = std::size(mainMenuItems)};

constexpr MENUTEMPLATE popupMenu = {
    .id = IDM_POPUP, .codepage = MENU_CODEPAGE, .items = popupMenuItems, .count = std::size(popupMenuItems)};
