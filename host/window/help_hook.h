// Host-internal seam through which the window layer hands F1 to the help
// manager, which installs the hook when an instance is associated.
#pragma once

#include "host/types.h"

namespace host {

// frame: the top-level frame window that has the focus (or owns the open
// menu). itemId: the highlighted menu item or submenu, 0 when no menu item is
// highlighted. Answers TRUE when the help manager handled the key.
using HelpHook = BOOL (*)(HWND frame, ULONG itemId);

// Installs the hook and returns the previous one.
HelpHook SetHelpHook(HelpHook hook);

}  // namespace host
