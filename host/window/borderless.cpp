#include "host/window/borderless.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include "host/window/x11.h"

namespace host::win {
namespace {

constexpr int BORDER = 4;  // logical pixels, the width of a classic sizing border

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
    // The window manager takes the pointer from here on, and Qt may never
    // see the release. It is told where the press was, so the pel pressed
    // stays under the pointer; without a manager that moves windows, the
    // frame follows the pointer itself.
    const QWindow *handle = top->windowHandle();
    const qreal r = handle != nullptr ? handle->devicePixelRatio() : 1.0;
    byWindowManager_ = handle != nullptr && x11::StartManagerMove(handle->winId(), qRound(pressGlobal_.x() * r),
                                                                  qRound(pressGlobal_.y() * r));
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
