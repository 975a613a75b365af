// The client (graph) window: its procedure and the frame controls and menus
// it finds or loads at creation.
#pragma once

#include "host/types.h"

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

extern HWND hwndTitleBar, hwndSysMenu, hwndMinMax, hwndMainMenu, hwndPopupMenu;
