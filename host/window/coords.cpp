#include "host/window/coords.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace host::win {

qreal StoreRatio() {
    const QScreen *s = QGuiApplication::primaryScreen();
    return std::max<qreal>(s != nullptr ? s->devicePixelRatio() : 1.0, 1.0);
}

QRect ScreenRect() {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry() : QRect(0, 0, 0, 0);
}

LONG ScreenHeight() { return ScreenRect().height(); }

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

void NotePointerPos(QPoint global) { lastPoint = global; }

POINTL ToDesktopPoint(QPoint global) { return POINTL{global.x(), ScreenHeight() - 1 - global.y()}; }

QPoint FromDesktopPoint(POINTL ptl) { return QPoint(ptl.x, ScreenHeight() - 1 - ptl.y); }

QRect DesktopToQt(LONG x, LONG y, LONG cx, LONG cy) { return QRect(x, ScreenHeight() - (y + cy), cx, cy); }

void QtToDesktop(const QRect &q, LONG &x, LONG &y, LONG &cx, LONG &cy) {
    x = q.x();
    cx = q.width();
    cy = q.height();
    y = ScreenHeight() - q.y() - cy;
}

}  // namespace host::win
