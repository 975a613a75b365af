#include "host/window/dispatching_wait.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "host/window/queue.h"

namespace host::win {
namespace {

// A child's exit does not wake Qt: done() is looked at this often.
constexpr int kPollMs = 20;

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

class InputHold final : public QObject {
protected:
    bool eventFilter(QObject *target, QEvent *event) override {
        return target->isWidgetType() && IsInput(event->type());
    }
};

}  // namespace

void WaitDispatching(const std::function<bool()> &done) {
    if (QCoreApplication::instance() == nullptr || !CurrentQueue())
        return;
    InputHold hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    QTimer poll;
    poll.start(kPollMs);
    RunModalLoop(done);
    QCoreApplication::instance()->removeEventFilter(&hold);
}

}  // namespace host::win
