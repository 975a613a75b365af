// Handles that the window thread creates at start-up and that several
// subsystems read: the anchor block, the main frame and its client window,
// and the help instance. The sampler thread reads the two window handles to
// post to them; they are set before it starts and never change while it runs.
#pragma once

#include "host/types.h"

extern HAB hab;
extern HWND hwndFrame, hwndClient;
extern HWND hwndHelp;  // the help instance; 0 when its creation failed
