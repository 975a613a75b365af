// Help manager: help instances bound to a help table and a help library,
// and the help requests sent to them as messages.
#pragma once

#include "host/types.h"

struct HELPTABLE;
using PHELPTABLE = HELPTABLE *;

// A help table named by resource id: high 16 bits 0xFFFF, low 16 bits the id.
inline PHELPTABLE PHELPTABLEFROMID(USHORT id) {
    return reinterpret_cast<PHELPTABLE>(static_cast<uintptr_t>(0xFFFF0000u | id));
}

struct HELPINIT {
    ULONG cb;
    ULONG ulReturnCode;
    PSZ pszTutorialName;
    PHELPTABLE phtHelpTable;
    HMODULE hmodHelpTableModule;
    HMODULE hmodAccelActionBarModule;
    ULONG idAccelTable;
    ULONG idActionBar;
    PSZ pszHelpWindowTitle;
    ULONG fShowPanelId;
    PSZ pszHelpLibraryName;
};
using PHELPINIT = HELPINIT *;

inline constexpr ULONG CMIC_HIDE_PANEL_ID = 0x0000;
inline constexpr ULONG CMIC_SHOW_PANEL_ID = 0x0001;

// Requests; each answers 0 on success.
inline constexpr ULONG HM_DISPLAY_HELP = 0x0222;  // mp1 panel, mp2 HM_RESOURCEID; 0/0: using help
inline constexpr ULONG HM_EXT_HELP = 0x0223;
inline constexpr ULONG HM_HELP_INDEX = 0x022A;
inline constexpr ULONG HM_KEYS_HELP = 0x022C;
inline constexpr ULONG HM_QUERY_KEYS_HELP = 0x0230;  // sent to the associated client
inline constexpr ULONG HM_ERROR = 0x022E;
inline constexpr USHORT HM_RESOURCEID = 0;
inline constexpr USHORT HM_PANELNAME = 1;

// Non-zero answers of a failed request.
inline constexpr ULONG HMERR_LOAD_DLL = 0x1002;
inline constexpr ULONG HMERR_NO_HELP_LIBRARY = 0x1003;
inline constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x1004;
inline constexpr ULONG HMERR_NO_FRAME_WND_IN_CHAIN = 0x1005;

// Creates an instance even when the library is missing or damaged; requests
// on such an instance answer non-zero. Returns 0 only for invalid arguments.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
