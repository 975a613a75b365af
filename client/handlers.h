// The handlers ClientWndProc calls for the user's input, and the few steps
// they share with creation and painting. Only client/ includes this.
#pragma once

#include "host/types.h"

// WM_COMMAND: every menu, popup and accelerator command; other ids do nothing.
void ExecuteCommand(HWND hwnd, USHORT id);
// The four commands that run a modal dialog.
void RunProcessorStatus();
void RunSampleRate(HWND hwnd);
void RunGraphColor(HWND hwnd, USHORT id);
void RunProductInfo();

// WM_BUTTON2UP: the popup menu at the pointer (client coordinates).
void ShowPopupMenu(HWND hwnd, POINTL ptl);
// WM_CONTEXTMENU from the keyboard: the popup at the sweep cursor (line
// view) or the middle of the plot.
void ShowPopupByKeyboard(HWND hwnd);
// WM_QUERYTIP: the readout under the point, TRUE when there is one.
MRESULT AnswerTipQuery(MPARAM mp1, MPARAM mp2);
// The graph's accessible role and name, at creation.
void NameGraph(HWND hwnd);
// After each sample tick: the resting tip and the accessible description.
void FollowReadouts(HWND hwnd);
// WM_PRESPARAMCHANGED: a colour or font dropped on the window, or any other
// presentation parameter.
void ApplyPresParam(HWND hwnd, ULONG id);

// MM_SETITEMATTR with MIA_CHECKED on the item, submenus included.
void SetMenuCheck(HWND hwndMenu, USHORT id, BOOL fChecked);
// A layout rectangle (inclusive corners) as an invalid area: one more column
// and row, so that every filled pel is covered and nothing of the border
// drawn outside it.
void InvalidateGrown(HWND hwnd, const RECTL &rcl);
// ComputeLayout for the client's current size.
void LayoutClient(HWND hwnd);
// frozenUtil = the newest value of every series, the average included.
void CaptureFrozenValues();
// The full DrawGraph at once, outside a paint (the grid toggle, a confirmed
// sample rate). It shows the newest sample also while frozen, so the
// capture is taken again: the hit test reads what is on the screen.
void RedrawGraphNow();
