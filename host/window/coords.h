// The one place where application coordinates meet Qt's. The application
// sees device pixels with the origin at the bottom left, y growing upward;
// Qt has logical pixels with the origin at the top left. Desktop coordinates
// are those of the primary screen.
#pragma once

#include <QPoint>
#include <QRect>

#include "host/types.h"

namespace host::win {

qreal ScreenRatio();      // device pixels per logical pixel
QRect ScreenRectPx();     // the primary screen in device pixels
LONG ScreenHeightPx();

// A pel of the desktop and the global Qt point of its top-left corner.
POINTL ToDesktopPoint(QPoint global);
QPoint FromDesktopPoint(POINTL ptl);

// An outer window rectangle: desktop (x, y, cx, cy) and Qt global logical.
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

inline LONG ToPx(int logical, qreal ratio) { return static_cast<LONG>(qRound(logical * ratio)); }
inline int ToLogical(LONG px, qreal ratio) { return qRound(px / ratio); }

}  // namespace host::win
