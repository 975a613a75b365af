// The popup menu on mouse button 2, opened at the pointer, or from the
// keyboard at the graph, with its check marks set from the display flags
// each time: the commands keep only the action bar's marks.
#include "client/client.h"
#include "client/handlers.h"
#include "client/options.h"
#include "host/window/window.h"
#include "render/bands.h"
#include "render/display_state.h"
#include "render/primitives.h"
#include "render/readout.h"

namespace {

// At the point, no item preselected, kept on the screen both ways, chosen
// with mouse button 1 or the keyboard.
constexpr ULONG POPUP_FLAGS = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;
static_assert(POPUP_FLAGS == 582);

}  // namespace

// The popup holds only the freeze and grid items; the label updates find
// nothing there.
void ShowPopupMenu(HWND hwnd, POINTL ptl) {
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &ptl, 1);
    for (const FlagItem &toggle : optionToggles) {
        SetMenuCheck(hwndPopupMenu, toggle.id, (displayFlags & toggle.flag) != 0);
    }
    WinPopupMenu(HWND_DESKTOP, hwnd, hwndPopupMenu, ptl.x, ptl.y, 0, POPUP_FLAGS);
}

// The keyboard has no pointer to open at: the sweep cursor's column at half
// the plot's height in the line view, the middle of the plot otherwise.
void ShowPopupByKeyboard(HWND hwnd) {
    const LONG midY = rclGraph.yBottom + static_cast<LONG>(GraphHeight() / 2);
    const LONG x =
        (displayFlags & DF_LINE) ? SlotX(DrawnNewestSlot()) : rclGraph.xLeft + static_cast<LONG>(GraphWidth() / 2);
    ShowPopupMenu(hwnd, POINTL{x, midY});
}
