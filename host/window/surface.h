// Host-internal glue between the window layer and the graphics layer. The
// window layer owns every window's backing store (a QImage of the window's
// size in device pixels, top-left origin as Qt has it, its device pixel
// ratio the number of device pixels per pel) and the update region of a
// paint in progress; the graphics layer draws into the store. Every
// rectangle and region here is in pels (raster/pels.h).
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include "host/types.h"

namespace host {

// Window of a window device context (WinOpenWindowDC), 0 when hdc is not one.
HWND WindowFromDC(HDC hdc);

// The window's backing store, nullptr when the window has none.
QImage *BackingStore(HWND hwnd);

// Inside WinBeginPaint ... WinEndPaint: the update region in the store's
// pels (Qt orientation); nullptr outside a paint.
const QRegion *PaintClip(HWND hwnd);

// Drawing changed these pels of the backing store (Qt orientation); the
// window layer copies them to the screen.
void MarkDirty(HWND hwnd, const QRect &rect);

// The window's font: its PP_FONTNAMESIZE, or the nearest owner's, mapped to
// the desktop's sans-serif face at the screen's DPI.
QFont WindowFont(HWND hwnd);

// Implemented by the graphics layer: a presentation space for WinBeginPaint
// with hps NULLHANDLE, released by WinEndPaint.
HPS CreateCachedPS(HWND hwnd);
void ReleaseCachedPS(HPS hps);

// Conversions between the application's rectangles (bottom-left origin,
// right column and top row exclusive) and Qt's, for a store this many pels
// high.
inline QRect ToQtRect(const RECTL &r, int height) {
    return QRect(QPoint(r.xLeft, height - r.yTop), QPoint(r.xRight - 1, height - 1 - r.yBottom));
}
inline RECTL FromQtRect(const QRect &r, int height) {
    return RECTL{r.left(), height - 1 - r.bottom(), r.right() + 1, height - r.top()};
}

}  // namespace host
