#include "host/window/borderless.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include "host/window/x11.h"

namespace host::win {
namespace {

constexpr int BORDER = 4;  // pels, the width of a usual sizing border

// The window manager takes the pointer from here on, and Qt may never see
// the release. On X11 it is told where the press was, so that the pel
// pressed stays under the pointer: Qt's own request names the pointer's
// position now, and the window would lag by the drag distance. Elsewhere
// (Wayland) Qt asks the compositor.
bool StartManagerMove(QWindow *handle, QPoint pressGlobal) {
    if (handle == nullptr) {
        return false;
    }
    const qreal r = handle->devicePixelRatio();
    return x11::StartManagerMove(handle->winId(), qRound(pressGlobal.x() * r), qRound(pressGlobal.y() * r)) ||
           (QGuiApplication::platformName() != QLatin1String("xcb") && handle->startSystemMove());
}

}  // namespace

bool IsFrameless(const QWidget *top) {
    return top != nullptr && top->isWindow() && (top->windowFlags() & Qt::FramelessWindowHint);
}

QMargins SizingMargins(const QWidget *top) {
    if (!IsFrameless(top) || (top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return {};
    }
    return {BORDER, BORDER, BORDER, BORDER};
}

Qt::Edges SizingEdgesAt(const QWidget *top, QPoint p) {
    const QMargins m = SizingMargins(top);
    if (m.isNull()) {
        return {};
    }
    Qt::Edges edges;
    if (p.x() < m.left()) {
        edges |= Qt::LeftEdge;
    } else if (p.x() >= top->width() - m.right()) {
        edges |= Qt::RightEdge;
    }
    if (p.y() < m.top()) {
        edges |= Qt::TopEdge;
    } else if (p.y() >= top->height() - m.bottom()) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

Qt::CursorShape SizingCursor(Qt::Edges edges) {
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        return Qt::SizeFDiagCursor;
    }
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        return Qt::SizeBDiagCursor;
    }
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        return Qt::SizeHorCursor;
    }
    return edges ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

void PaintSizingBorder(QWidget *top) {
    if (SizingMargins(top).isNull()) {
        return;
    }
    QPainter p(top);
    p.fillRect(top->rect(), top->palette().window());
    qDrawShadePanel(&p, top->rect(), top->palette(), false, 1);
}

void MoveDrag::Press(QWidget *client, QPoint local, QPoint global) {
    const QWidget *top = client->window();
    armed_ = top != client && IsFrameless(top) && !(top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    moving_ = false;
    byWindowManager_ = false;
    pressLocal_ = local;
    pressGlobal_ = global;
    startPos_ = top->pos();
}

bool MoveDrag::Motion(QWidget *client, QPoint global, Qt::MouseButtons buttons) {
    if (!armed_ || !(buttons & Qt::LeftButton)) {
        return false;
    }
    QWidget *top = client->window();
    if (moving_) {
        if (!byWindowManager_) {
            top->move(startPos_ + (global - pressGlobal_));
        }
        return false;
    }
    if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance()) {
        return false;
    }
    moving_ = true;
    byWindowManager_ = StartManagerMove(top->windowHandle(), pressGlobal_);
    if (!byWindowManager_) {
        top->move(startPos_ + (global - pressGlobal_));
    }
    return true;
}

bool MoveDrag::Release() {
    const bool ended = moving_;
    armed_ = false;
    moving_ = false;
    return ended;
}

}  // namespace host::win
