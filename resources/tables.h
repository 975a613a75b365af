// The resource tables that make up the program's module, defined one kind
// per file and gathered into veldrakeModule by module.cpp.
#pragma once

#include "host/window/resource.h"
#include "resources/identifiers.h"

// The 16 named colours in menu order: the "Background Color" entries, the
// colour list of the graph colour dialog and strings IDS_COLORNAME + k.
inline constexpr PCSZ colorNames[NAMED_COLORS] = {
    "Pale Gray", "Brown",  "Blue",      "Red",      "Green",      "Pink",      "Cyan",      "Black",
    "Dark Gray", "Yellow", "Dark Blue", "Dark Red", "Dark Green", "Dark Pink", "Dark Cyan", "White",
};

extern const MENUTEMPLATE mainMenu;  // action bar, ID_MAINWND
extern const MENUTEMPLATE popupMenu;  // IDM_POPUP
extern const ACCELTABLE mainAccelTable;

inline constexpr ULONG STRING_COUNT = 28;
extern const STRINGRESOURCE stringTable[STRING_COUNT];

extern const DLGTEMPLATE procStatusDialog;
extern const DLGTEMPLATE sampleRateDialog;
extern const DLGTEMPLATE productInfoDialog;
extern const DLGTEMPLATE graphColorDialog;

extern const HELPTABLE mainHelpTable;
extern const HELPSUBTABLE mainHelpSubtable;

extern const ICONRESOURCE programIcon;
