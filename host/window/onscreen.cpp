#include "host/window/onscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace host::win {
namespace {

QMargins FrameOf(const QWidget *window) {
    const QWindow *handle = window != nullptr ? window->windowHandle() : nullptr;
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QRect AvailableAround(QPoint point) {
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

QPoint OnScreenTopLeft(QPoint wanted, QSize inner, QMargins frame, const QRect &area) {
    const QSize outer = inner.grownBy(frame);
    const int x = std::clamp(wanted.x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1));
    const int y = std::clamp(wanted.y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1));
    return {x, y};
}

QMargins EstimatedFrame(const QWidget *window, const QWidget *reference) {
    const QMargins own = FrameOf(window);
    return own.isNull() ? FrameOf(reference) : own;
}

// Qt's move() places the outer corner only once it knows the frame, so the
// client area is placed, inside the frame as it is or is estimated to be.
void PlaceOnScreen(QWidget *window, QPoint wanted, QMargins frame) {
    const QSize outer = window->size().grownBy(frame);
    const QRect area = AvailableAround(wanted + QPoint(outer.width() / 2, outer.height() / 2));
    const QPoint at = OnScreenTopLeft(wanted, window->size(), frame, area);
    window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

}  // namespace host::win
