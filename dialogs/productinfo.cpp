// Product information dialog: the icon, the product name, the version line
// and the notices, with one "~OK" button. It changes nothing. Esc closes it
// as OK does, so that keyboard users are never trapped in it.
#include "dialogs/dialogs.h"
#include "dialogs/help.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"

MRESULT ProductInfoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        WinSetFocus(HWND_DESKTOP, hwnd);
        return MRFROMLONG(TRUE);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_OK);
            break;
        case IDM_INFOHELP:
            DisplayHelpPanel(IDH_PRODUCTINFO);
            break;
        }
        return nullptr;
    case WM_HELP:
        PostHelpCommand(hwnd, IDM_INFOHELP);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
