// The frame subclass: the main window has a minimum width of three times the
// icon width plus 300 pels; its height is free.
#include "app/app.h"

PFNWP pfnFrameProc = nullptr;
LONG cxIcon = 0, cyIcon = 0;

// Every size change goes through here before the frame applies it. The
// previous procedure never sees one, so this answer is the frame's answer.
MRESULT FrameSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_ADJUSTWINDOWPOS) {
        SWP *pswp = static_cast<SWP *>(PVOIDFROMMP(mp1));
        if (pswp->fl & SWP_SIZE) {
            const ULONG minimum = static_cast<ULONG>((cxIcon + 100) * 3);
            if (minimum > static_cast<ULONG>(pswp->cx)) {
                pswp->cx = static_cast<LONG>(minimum);
                // Narrowing from the left border moves the frame too; keep
                // its left edge where it is instead of pushing it sideways.
                SWP swp;
                if ((pswp->fl & SWP_MOVE) && WinQueryWindowPos(hwnd, &swp)) {
                    pswp->x = swp.x;
                }
            }
            return MRFROMLONG(static_cast<LONG>(AWP_ACTIVATE));
        }
    }
    return pfnFrameProc(hwnd, msg, mp1, mp2);
}
