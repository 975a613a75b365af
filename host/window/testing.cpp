// Test hooks that read window state (the recorder, responder and system
// value overrides live next to what they hook into).
#include "host/window/testing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "host/raster/pels.h"
#include "host/window/queue.h"
#include "host/window/records.h"
#include "host/window/tip_window.h"

namespace host::test {

// Reads window state for tests and runs a message loop for them. The readers look the handle up on
// each call and answer null, empty or 0 when nothing is found. ProcessEventsUntil dispatches one
// queued message per pass, testing done() before each, and turns to Qt's events once the queue has
// nothing to dispatch.
QImage BackingStoreImage(HWND hwnd) {
    const win::Window *w = win::Find(hwnd);
    return w != nullptr && w->store ? w->store->copy() : QImage();
}

QRgb PelAt(HWND hwnd, LONG x, LONG y) {
    const win::Window *w = win::Find(hwnd);
    if (w == nullptr || !w->store) {
        return 0;
    }
    const QSize pels = gfx::PelSize(*w->store);
    // Flips y to the store's top-left origin: in a store 100 pels high, y = 0 reads row 99 and y =
    // 99 reads row 0.
    const int qy = pels.height() - 1 - y;
    if (x < 0 || qy < 0 || x >= pels.width() || qy >= pels.height()) {
        return 0;
    }
    const qreal r = w->store->devicePixelRatio();
    return w->store->pixel(gfx::DeviceEdge(x, r), gfx::DeviceEdge(qy, r)) & 0xFFFFFF;
}

QWidget *WidgetOf(HWND hwnd) {
    const win::Window *w = win::Find(hwnd);
    return w != nullptr ? w->widget.data() : nullptr;
}

QWidget *ShownTip() { return win::TipWindow::Shown(); }

QString ShownTipText() {
    const win::TipWindow *tip = win::TipWindow::Shown();
    return tip != nullptr ? tip->Text() : QString();
}

void HideTip() { win::TipWindow::HideText(); }

bool ProcessEventsUntil(const std::function<bool()> &done, int timeoutMs) {
    std::shared_ptr<win::MessageQueue> queue = win::CurrentQueue();
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait below now and then, so that the time-out is noticed.
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QMSG msg{};
        if (queue && win::PeekNext(*queue, msg, 0, 0, 0)) {
            if (msg.msg != WM_QUIT) {
                WinDispatchMsg(queue->hab(), &msg);
                continue;
            }
            // No continue here: the same WM_QUIT would be taken again at once and Qt's events
            // would not run.
            queue->PutBackFront(msg);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents leaves deleteLater deletions pending, so they are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool QueueIsIdle() {
    std::shared_ptr<win::MessageQueue> queue = win::CurrentQueue();
    // A thread without a queue counts as idle.
    return !queue || (!queue->HasPosted() && queue->NextPaint(0) == 0);
}

void DestroyAllWindows() {
    for (HWND hwnd : win::AllWindows()) {
        // Looked up afresh, since destroying an earlier window may have taken this one with it.
        const win::Window *w = win::Find(hwnd);
        if (w != nullptr && (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT)) {
            WinDestroyWindow(hwnd);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace host::test
