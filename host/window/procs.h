// The host's own window procedures: the default frame procedure and the
// menu procedure. Application procedures end in WinDefWindowProc.
#pragma once

#include "host/window/window.h"

namespace host::win {

MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace host::win
