// Colour and font presentation parameters set on the graph window, most
// often by a drop: a colour recolours the bar under the drop point in bar
// mode, otherwise the background; a font gives a new layout. Every change
// repaints the whole client.
#include "client/handlers.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/hittest.h"

namespace {

// Entry 0 (the background) beside the bars and in the line view and heat map;
// in bar mode the entry the bar under the point is drawn with.
ULONG ColorEntryAt(POINTL ptl) {
    if (!(displayFlags & DF_BAR)) {
        return 0;
    }
    const ULONG n = HitTestSeries(ptl);
    return n == 0 ? 0 : SeriesColorEntry(n - 1);
}

}  // namespace

void ApplyPresParam(HWND hwnd, ULONG id) {
    // For a drop, the pointer reads as the drop point.
    POINTL ptl = {0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &ptl, 1);

    switch (id) {
    case PP_FOREGROUNDCOLOR:
    case PP_BACKGROUNDCOLOR: {
        // The client's own value; black when it is no longer set.
        LONG rgb = 0;
        WinQueryPresParam(hwnd, id, 0, nullptr, sizeof rgb, &rgb, QPF_NOINHERIT);
        SetEntryColor(ColorEntryAt(ptl), rgb);
        break;
    }
    case PP_FONTNAMESIZE:
        LayoutClient(hwnd);
        break;
    default:
        break;
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}
