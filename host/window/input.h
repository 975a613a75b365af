// Keyboard input that the window layer handles for the whole application:
// the frames' accelerator tables, F1 for the help manager, and the keys of
// dialogs.
#pragma once

#include "host/window/help_hook.h"

class QKeyEvent;

namespace host::win {

void InstallInputFilter();
HelpHook CurrentHelpHook();

}  // namespace host::win
