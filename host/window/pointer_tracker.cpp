// Follows the pointer through the input events Qt already delivers (mouse,
// wheel, hover, drag), so that a message's pointer position never needs a
// QueryPointer round trip to the X server.
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "host/window/coords.h"

namespace host::win {
namespace {

// Drag and drop events carry widget-local positions only.
QPoint GlobalOf(QObject *watched, QPointF local) {
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget != nullptr ? widget->mapToGlobal(local.toPoint()) : local.toPoint();
}

class PointerTracker : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            NotePointerPos(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::Enter:
            NotePointerPos(static_cast<QEnterEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::Wheel:
            NotePointerPos(static_cast<QWheelEvent *>(event)->globalPosition().toPoint());
            break;
        case QEvent::DragMove:
        case QEvent::Drop:
            NotePointerPos(GlobalOf(watched, static_cast<QDropEvent *>(event)->position()));
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void InstallPointerTracker() {
    static PointerTracker *tracker = nullptr;
    if (tracker == nullptr) {
        tracker = new PointerTracker;
        qApp->installEventFilter(tracker);
    }
}

}  // namespace host::win
