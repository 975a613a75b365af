#include "render/panels.h"

#include "host/window/window.h"
#include "render/contrast.h"
#include "render/display_state.h"
#include "render/primitives.h"

// Every shade drawn with it sits on the graph background, so one that would
// vanish there becomes the text colour.
LONG SysColor(HPS, LONG index) { return VisibleOnBackground(WinQuerySysColor(HWND_DESKTOP, index, 0)); }

// Left edge from B upward and the top edge in the first colour, then the
// bottom edge from L - 1 and the right edge up to T in the second, so the
// corner (R + 1, T + 1) takes the first colour and (L - 1, B - 1) the second.
void Draw3DBorder(HPS hps, const RECTL *rcl, BOOL fInset) {
    const LONG first = fInset ? SYSCLR_HILITEBACKGROUND : SYSCLR_HILITEFOREGROUND;
    const LONG second = fInset ? SYSCLR_HILITEFOREGROUND : SYSCLR_HILITEBACKGROUND;
    const LONG l = rcl->xLeft - 1, b = rcl->yBottom - 1, r = rcl->xRight + 1, t = rcl->yTop + 1;

    SetLineColor(hps, SysColor(hps, first));
    const POINTL topLeft[2] = {{l, t}, {r, t}};
    const POINTL start1{l, rcl->yBottom};
    GpiMove(hps, &start1);
    GpiPolyLine(hps, 2, topLeft);

    SetLineColor(hps, SysColor(hps, second));
    const POINTL bottomRight[2] = {{r, b}, {r, rcl->yTop}};
    const POINTL start2{l, b};
    GpiMove(hps, &start2);
    GpiPolyLine(hps, 2, bottomRight);
}

void DrawPanel(HPS hps, const RECTL *rcl) {
    SetAreaColor(hps, colorTable[0].rgb);
    FillBox(hps, rcl->xLeft, rcl->yBottom, rcl->xRight, rcl->yTop);
    Draw3DBorder(hps, rcl, TRUE);
}

void DrawLabel(HPS hps, RECTL *rcl, PCSZ text, BOOL fBorder) {
    CHARBUNDLE cb{};
    cb.lColor = TextColor();
    cb.lBackColor = colorTable[0].rgb;
    GpiSetAttrs(hps, PRIM_CHAR, CBB_COLOR | CBB_BACK_COLOR, 0, &cb);

    if (fBorder) {
        WinDrawText(hps, -1, text, rcl, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
        Draw3DBorder(hps, rcl, TRUE);
    }
    WinDrawText(hps, -1, text, rcl, 0, 0, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS);
}
