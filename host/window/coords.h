// The one place where application coordinates meet Qt's. The application
// sees pels, which are Qt's logical pixels, with the origin at the bottom
// left and y growing upward; Qt has the origin at the top left. Desktop
// coordinates are those of the primary screen. Device pixels appear only in
// the backing stores (paint.cpp, raster/pels.h).
#pragma once

#include <QPoint>
#include <QRect>

#include "host/types.h"

namespace host::win {

// Device pixels per pel of the backing stores: the primary screen's ratio,
// at least 1 (below that a store keeps one pixel per pel and Qt scales it
// down on the way to the screen).
qreal StoreRatio();
QRect ScreenRect();  // the primary screen in pels
LONG ScreenHeight();

// A pel of the desktop and the global Qt point of its top-left corner.
POINTL ToDesktopPoint(QPoint global);
QPoint FromDesktopPoint(POINTL ptl);

// An outer window rectangle: desktop (x, y, cx, cy) and Qt global.
QRect DesktopToQt(LONG x, LONG y, LONG cx, LONG cy);
void QtToDesktop(const QRect &r, LONG &x, LONG &y, LONG &cx, LONG &cy);

// The pointer on the desktop (Qt global); while a drop is handled, the drop
// point, so that the window reads where the drop landed.
QPoint PointerPos();
void SetPointerOverride(QPoint global);
void ClearPointerOverride();
// The pointer as the last input event saw it (or the drop point during a
// drop), for the position carried by every message. Asking the X server
// costs a synchronous round trip, which messages must not pay.
QPoint LastPointerPos();
void NotePointerPos(QPoint global);
// Keeps LastPointerPos() current from the application's input events.
void InstallPointerTracker();

}  // namespace host::win
