// The benchmarks run TakeSample without a window system; nothing is posted.
#include "host/window/window.h"

BOOL WinPostMsg(HWND, ULONG, MPARAM, MPARAM) { return TRUE; }
