// The client (graph) window: its procedure, the frame controls and menus it
// finds or loads at creation, and the double-click that detaches the frame
// controls and attaches them again.
#pragma once

#include "host/types.h"

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

extern HWND hwndTitleBar, hwndSysMenu, hwndMinMax, hwndMainMenu, hwndPopupMenu;

// TRUE while the title bar, system menu, min/max control and menu bar are
// detached from the frame.
extern BOOL frameControlsHidden;
// Moves the four controls under the object window; the frame lays itself out
// without them and the client grows into their space.
void HideFrameControls(HWND hwnd);
// Puts them back in the same order and repaints the whole frame.
void ShowFrameControls(HWND hwnd);
