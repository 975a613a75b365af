// Detaching the frame's title bar, system menu, min/max control and menu bar
// and attaching them again. The sizing border stays, and the accelerators
// (the frame's) and the popup menu keep every command in reach meanwhile.
#include <initializer_list>

#include "client/client.h"
#include "host/window/window.h"

BOOL frameControlsHidden = FALSE;

namespace {

// The frame updates itself for all four at once.
constexpr ULONG DETACHED_CONTROLS = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINMAX;
static_assert(DETACHED_CONTROLS == 55);

// Always in this order; nothing is redrawn while they move.
void SetControlsParent(HWND hwndParent) {
    for (HWND hwndControl : {hwndTitleBar, hwndSysMenu, hwndMinMax, hwndMainMenu}) {
        WinSetParent(hwndControl, hwndParent, FALSE);
    }
}

}  // namespace

// The controls live on, hidden, under the object window.
void HideFrameControls(HWND hwnd) {
    SetControlsParent(HWND_OBJECT);
    WinSendMsg(hwnd, WM_UPDATEFRAME, MPFROMLONG(DETACHED_CONTROLS), nullptr);
    frameControlsHidden = TRUE;
}

void ShowFrameControls(HWND hwnd) {
    SetControlsParent(hwnd);
    WinSendMsg(hwnd, WM_UPDATEFRAME, MPFROMLONG(DETACHED_CONTROLS), nullptr);
    WinInvalidateRect(hwnd, nullptr, TRUE);
    frameControlsHidden = FALSE;
}
