#include "host/window/dispatching_wait.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "host/window/queue.h"
#include "host/window/records.h"
#include "host/window/widgets.h"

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

bool IsFrame(const QObject *target) {
    const Window *w = Find(HwndOfWidget(static_cast<const QWidget *>(target)));
    return w != nullptr && w->kind == Kind::Frame;
}

// Closing the main window ends the program as always; the close of any
// other window waits, refused, so Qt does not hide it meanwhile.
class InputHold final : public QObject {
protected:
    bool eventFilter(QObject *target, QEvent *event) override {
        if (!target->isWidgetType() || !IsInput(event->type())) {
            return false;
        }
        if (event->type() == QEvent::Close) {
            if (IsFrame(target)) {
                return false;
            }
            event->ignore();
        }
        return true;
    }
};

}  // namespace

bool WaitDispatching(const std::function<bool()> &done) {
    if (QCoreApplication::instance() == nullptr || !CurrentQueue())
        return false;
    InputHold hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    QTimer poll;
    poll.start(kPollMs);
    RunModalLoop(done);
    QCoreApplication::instance()->removeEventFilter(&hold);
    return QuitPending();
}

}  // namespace host::win
