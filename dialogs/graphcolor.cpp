// Graph colour dialog: the 16 named colours for one processor's series. OK
// with a colour selected stores its RGB value in that processor's
// colorTable entry; OK without a selection is a Cancel. The list's own
// notifications do nothing.
#include "dialogs/dialogs.h"
#include "dialogs/help.h"
#include "host/window/resource.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "resources/identifiers.h"
#include "winstate/handles.h"

namespace {

constexpr LONG NAME_SIZE = 30;

void FillColorList(HWND hwnd) {
    CHAR name[NAME_SIZE];
    const HWND list = WinWindowFromID(hwnd, IDC_COLORLIST);
    for (ULONG k = 0; k < NAMED_COLORS; k++) {
        WinLoadString(hab, NULLHANDLE, IDS_COLORNAME + k, NAME_SIZE, name);
        WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(name));
    }
}

// The entry of the command id that the parameter points to (IDM_CPUCOLOR +
// n, or IDM_CPUCOLORWIDE + n above 16 processors). Any other id gives 0,
// which OK never writes.
ULONG EntryOfCommand(MPARAM mp2) {
    const auto *command = static_cast<const SHORT *>(PVOIDFROMMP(mp2));
    const LONG entry = command != nullptr ? *command - IDM_CPUCOLOR : 0;
    if (entry >= 1 && entry <= 16)
        return static_cast<ULONG>(entry);
    const LONG wide = command != nullptr ? *command - IDM_CPUCOLORWIDE : 0;
    return wide > 16 && wide <= static_cast<LONG>(MAX_CPUS) ? static_cast<ULONG>(wide) : 0;
}

void StoreSelectedColor(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_COLORLIST);
    const LONG k = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), nullptr));
    if (k == LIT_NONE || colorDlgEntry == 0) {
        WinDismissDlg(hwnd, DID_CANCEL);
        return;
    }
    SetEntryColor(colorDlgEntry, static_cast<LONG>(namedColorRgb[k]));
    WinDismissDlg(hwnd, DID_OK);
}

}  // namespace

MRESULT GraphColorDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        FillColorList(hwnd);
        colorDlgEntry = EntryOfCommand(mp2);
        return MRFROMLONG(TRUE);  // the focus goes to no control, no colour is selected
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            StoreSelectedColor(hwnd);
            break;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            break;
        case IDM_COLORHELP:
            DisplayHelpPanel(IDH_GRAPHCOLOR);
            break;
        }
        return nullptr;
    case WM_HELP:
        PostHelpCommand(hwnd, IDM_COLORHELP);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
