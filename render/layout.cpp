#include "render/layout.h"

#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "render/display_state.h"

ULONG textHeight, textWidth, labelUnit;
RECTL rclGraph, rclVLabels, rclHLabels, rclTitle;

void LayoutForTextSize(ULONG th, ULONG tw, LONG cx, LONG cy) {
    textHeight = th;
    textWidth = tw;
    labelUnit = tw / 3;
    const LONG h = static_cast<LONG>(th), w = static_cast<LONG>(tw);
    const LONG u = static_cast<LONG>(labelUnit), half = static_cast<LONG>(th / 2);

    rclGraph.xRight = cx - 2 * u;
    rclGraph.yTop = cy - h;
    if (displayFlags & DF_TITLE)
        rclGraph.yTop -= h;

    if (displayFlags & DF_HLABELS) {
        rclGraph.yBottom = 3 * h;
        rclHLabels.yBottom = half;
        rclHLabels.xRight = rclGraph.xRight;
        rclHLabels.yTop = 3 * h - half;
        rclVLabels.yBottom = rclHLabels.yTop;
    } else {
        rclGraph.yBottom = h;
        rclVLabels.yBottom = h - half;
    }

    if (displayFlags & DF_VLABELS) {
        rclVLabels.xLeft = u;
        rclVLabels.yTop = rclGraph.yTop + half;
        rclVLabels.xRight = u + w;
        rclGraph.xLeft = rclVLabels.xRight + 2 * u;
    } else {
        rclGraph.xLeft = w;
    }
    rclHLabels.xLeft = rclGraph.xLeft;

    if (displayFlags & DF_TITLE)
        rclTitle = {rclGraph.xLeft, rclGraph.yTop + half, rclGraph.xRight, rclGraph.yTop + half + h};
}

void ComputeLayout(HPS hps, HWND hwnd, LONG cx, LONG cy) {
    RECTL extent{};
    WinQueryWindowRect(hwnd, &extent);
    WinDrawText(hps, -1, "100", &extent, 0, 0, DT_QUERYEXTENT);
    // A failed measurement must not turn into a huge unsigned metric.
    const LONG th = extent.yTop - extent.yBottom, tw = extent.xRight - extent.xLeft;
    LayoutForTextSize(th > 0 ? static_cast<ULONG>(th) : 0, tw > 0 ? static_cast<ULONG>(tw) : 0, cx, cy);

    // The title rectangle becomes the extent of a stand-in text centred in
    // the strip; each full redraw then centres the real title inside it.
    if (displayFlags & DF_TITLE)
        WinDrawText(hps, -1, "TITLE", &rclTitle, 0, 0, DT_QUERYEXTENT | DT_CENTER | DT_VCENTER);
}
