/*
 * Defines the handles once, with the help handle starting as null.
 */
#include "winstate/handles.h"

HAB hab;
HWND hwndFrame, hwndClient;
HWND hwndHelp = NULLHANDLE;
