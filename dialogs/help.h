// The dialogs' help requests: each posts itself a command on WM_HELP, so the
// panel appears after WM_HELP has been answered.
#pragma once

#include "host/window/window.h"

// WM_HELP: posts WM_COMMAND with the dialog's help command to the dialog.
void PostHelpCommand(HWND hwnd, USHORT command);
// The help command: shows the panel through the help instance.
void DisplayHelpPanel(USHORT panel);
