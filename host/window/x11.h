// The X11 side of the window layer, kept apart because Xlib's headers
// define macros that clash with Qt's.
#pragma once

#include <string>

#include "host/types.h"

namespace host::win::x11 {

// Whether an X display can be opened; otherwise a readable reason.
bool CanOpenDisplay(std::string &reason);
// The beep sink: rings the X bell at this pitch (Hz) for this long (ms)
// through Qt's X11 connection, then puts the server-wide bell settings
// back. Does nothing without an X display (the offscreen platform).
void RingBell(ULONG frequency, ULONG duration);
// Asks the window manager to move a top-level with the pointer, button 1
// held, as from a press at (x, y) on the screen (device pixels), so that the
// pel pressed stays under the pointer however far it has gone since. False
// without an X display or a window manager that moves windows this way
// (_NET_WM_MOVERESIZE).
bool StartManagerMove(unsigned long window, int x, int y);

}  // namespace host::win::x11
