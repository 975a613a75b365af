/*
 * Converts between Qt's global coordinates, whose origin is the top left, and desktop coordinates
 * scaled by the primary screen's ratio, whose origin is the bottom left, and answers where the
 * pointer is. The conversions read the screen anew on each call, so nothing goes stale when its
 * ratio or height changes. An override, while set, hides both the live cursor and the last noted
 * position.
 */
#include "host/window/coords.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace host::win {

qreal ScreenRatio() {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->devicePixelRatio() : 1.0;
}

QRect ScreenRectPx() {
    const QScreen *s = QGuiApplication::primaryScreen();
    if (s == nullptr) {
        return QRect(0, 0, 0, 0);
    }
    const qreal r = s->devicePixelRatio();
    const QRect g = s->geometry();
    return QRect(ToPx(g.x(), r), ToPx(g.y(), r), ToPx(g.width(), r), ToPx(g.height(), r));
}

LONG ScreenHeightPx() { return ScreenRectPx().height(); }

namespace {
bool overridden = false;
QPoint overridePoint;
}  // namespace

QPoint PointerPos() { return overridden ? overridePoint : QCursor::pos(); }

void SetPointerOverride(QPoint global) {
    overridden = true;
    overridePoint = global;
}

void ClearPointerOverride() { overridden = false; }

namespace {
QPoint lastPoint;
}  // namespace

QPoint LastPointerPos() { return overridden ? overridePoint : lastPoint; }

// Noted during an override too, so clearing it uncovers the newest position.
void NotePointerPos(QPoint global) { lastPoint = global; }

// Rows run from 0 to height - 1: at height 1080, a scaled y of 0 becomes 1079.
POINTL ToDesktopPoint(QPoint global) {
    const qreal r = ScreenRatio();
    return POINTL{ToPx(global.x(), r), ScreenHeightPx() - 1 - ToPx(global.y(), r)};
}

QPoint FromDesktopPoint(POINTL ptl) {
    const qreal r = ScreenRatio();
    return QPoint(ToLogical(ptl.x, r), ToLogical(ScreenHeightPx() - 1 - ptl.y, r));
}

// A rectangle flips by its edges, hence no - 1: at height 1080, y 100 and cy 200 put the top at
// 780.
QRect DesktopToQt(LONG x, LONG y, LONG cx, LONG cy) {
    const qreal r = ScreenRatio();
    const LONG top = ScreenHeightPx() - (y + cy);
    return QRect(ToLogical(x, r), ToLogical(top, r), ToLogical(cx, r), ToLogical(cy, r));
}

// y comes last because it needs the scaled cy.
void QtToDesktop(const QRect &q, LONG &x, LONG &y, LONG &cx, LONG &cy) {
    const qreal r = ScreenRatio();
    x = ToPx(q.x(), r);
    cx = ToPx(q.width(), r);
    cy = ToPx(q.height(), r);
    y = ScreenHeightPx() - ToPx(q.y(), r) - cy;
}

}  // namespace host::win
