/*
 * The post returns before the command is handled, whereas the send waits until the help instance
 * has answered.
 */
#include "dialogs/help.h"

#include "host/help/help.h"
#include "winstate/handles.h"

void PostHelpCommand(HWND hwnd, USHORT command) { WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(command), nullptr); }

void DisplayHelpPanel(USHORT panel) {
    WinSendMsg(hwndHelp, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
}
