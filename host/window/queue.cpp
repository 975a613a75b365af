#include "host/window/queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <system_error>

#include "host/window/coords.h"
#include "host/window/direct_paint.h"
#include "host/window/errors.h"
#include "host/window/recorder.h"
#include "host/window/records.h"
#include "host/window/testing.h"

namespace host::win {
namespace {

thread_local std::shared_ptr<MessageQueue> currentQueue;
std::function<void()> waitHook;  // host::test::SetQueueWaitHook
std::function<void()> wakeHook;  // host::test::SetQueueWakeHook

struct QueueTable {
    std::mutex lock;
    std::map<HMQ, std::shared_ptr<MessageQueue>> queues;
    HMQ next = 1;
};

QueueTable &Queues() {
    static QueueTable table;
    return table;
}

bool InRange(ULONG msg, ULONG first, ULONG last) { return (first == 0 && last == 0) || (msg >= first && msg <= last); }

ULONG Milliseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<ULONG>(clock.elapsed());
}

}  // namespace

// The wake-up: an eventfd the queue's thread polls through a socket
// notifier. A post from another thread is then one write, without an
// allocation or a lock of Qt's (QCoreApplication::postEvent takes both and
// writes the dispatcher's own eventfd as well), and only when the loop has
// not yet been woken since its last wake-up was taken.
MessageQueue::MessageQueue(HAB hab, HMQ hmq)
    : hab_(hab),
      hmq_(hmq),
      thread_(std::this_thread::get_id()),
      loop_(std::make_unique<QEventLoop>()),  // gives an adopted thread its dispatcher
      wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    waker_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    QObject::connect(waker_.get(), &QSocketNotifier::activated, [this] {
        // Drained before the flag is cleared: a post in between finds the
        // flag still set and does not write, and its message is taken by
        // the loop, which looks at the queue after every wake-up; a post
        // after the flag is cleared writes again. Cleared first, a post in
        // between would write and its write be drained, leaving the flag
        // set with nothing to read: no later post would wake the loop.
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = read(wakeFd_, &count, sizeof count);
        if (wakeHook) {
            wakeHook();
        }
        wakePending_.store(false);
    });
}

MessageQueue::~MessageQueue() {
    waker_.reset();
    close(wakeFd_);
}

void MessageQueue::Post(const QMSG &msg) {
    {
        std::lock_guard guard(lock_);
        posted_.push_back(msg);
    }
    if (!wakePending_.exchange(true)) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
    }
}

bool MessageQueue::TakePosted(QMSG &out, HWND filter, ULONG first, ULONG last) {
    std::lock_guard guard(lock_);
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if ((filter == 0 || it->hwnd == filter) && InRange(it->msg, first, last)) {
            out = *it;
            posted_.erase(it);
            return true;
        }
    }
    return false;
}

void MessageQueue::PutBackFront(const QMSG &msg) {
    std::lock_guard guard(lock_);
    posted_.push_front(msg);
}

bool MessageQueue::HasPosted() {
    std::lock_guard guard(lock_);
    return !posted_.empty();
}

bool MessageQueue::QuitFirst() {
    std::lock_guard guard(lock_);
    return !posted_.empty() && posted_.front().msg == WM_QUIT;
}

void MessageQueue::NeedsPaint(HWND hwnd) {
    for (HWND h : paints_) {
        if (h == hwnd) {
            return;
        }
    }
    paints_.push_back(hwnd);
}

HWND MessageQueue::NextPaint(HWND filter) {
    for (auto it = paints_.begin(); it != paints_.end();) {
        const Window *w = Find(*it);
        if (w == nullptr || w->invalid.isEmpty()) {
            it = paints_.erase(it);
            continue;
        }
        if (filter == 0 || *it == filter) {
            return *it;
        }
        ++it;
    }
    return 0;
}

void MessageQueue::Wait() {
    FlushDirectPaint();
    if (waitHook) {
        waitHook();
    }
    loop_->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<MessageQueue> CurrentQueue() { return currentQueue; }

MRESULT CallProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool sent) {
    const Window *w = Find(hwnd);
    PFNWP proc = w != nullptr ? w->proc : nullptr;
    const size_t entry = recorder::Enter(hwnd, msg, mp1, mp2, sent);
    MRESULT result = proc != nullptr ? proc(hwnd, msg, mp1, mp2) : nullptr;
    recorder::Leave(entry, result);
    return result;
}

bool PeekNext(MessageQueue &queue, QMSG &out, HWND filter, ULONG first, ULONG last) {
    if (queue.TakePosted(out, filter, first, last)) {
        return true;
    }
    if (InRange(WM_PAINT, first, last)) {
        if (HWND h = queue.NextPaint(filter)) {
            out = QMSG{h, WM_PAINT, nullptr, nullptr, 0, {0, 0}, 0};
            return true;
        }
    }
    return false;
}

bool RunModalLoop(const std::function<bool()> &done) {
    std::shared_ptr<MessageQueue> queue = CurrentQueue();
    if (!queue) {
        return done();
    }
    while (!done()) {
        QMSG msg{};
        if (PeekNext(*queue, msg, 0, 0, 0)) {
            if (msg.msg == WM_QUIT) {
                queue->PutBackFront(msg);
                return false;
            }
            WinDispatchMsg(queue->hab(), &msg);
            continue;
        }
        queue->Wait();
    }
    return true;
}

bool QuitPending() {
    std::shared_ptr<MessageQueue> queue = CurrentQueue();
    return queue && queue->QuitFirst();
}

}  // namespace host::win

void host::test::SetQueueWaitHook(std::function<void()> hook) { host::win::waitHook = std::move(hook); }
void host::test::SetQueueWakeHook(std::function<void()> hook) { host::win::wakeHook = std::move(hook); }

using host::win::CurrentQueue;
using host::win::MessageQueue;

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    return host::Guarded<HMQ>(0, [&]() -> HMQ {
        if (hab == 0 || QCoreApplication::instance() == nullptr) {
            host::SetError(PMERR_INVALID_HAB, "the window system is not initialized");
            return 0;
        }
        if (host::win::currentQueue) {
            return host::win::currentQueue->hmq();
        }
        auto &table = host::win::Queues();
        std::lock_guard guard(table.lock);
        const HMQ hmq = table.next++;
        auto queue = std::make_shared<MessageQueue>(hab, hmq);
        table.queues.emplace(hmq, queue);
        host::win::currentQueue = queue;
        return hmq;
    });
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    auto &table = host::win::Queues();
    std::lock_guard guard(table.lock);
    auto it = table.queues.find(hmq);
    if (it == table.queues.end() || !it->second->OwnedByThisThread()) {
        host::SetError(PMERR_INVALID_PARAMETER, "invalid message queue handle");
        return FALSE;
    }
    table.queues.erase(it);
    host::win::currentQueue.reset();
    return TRUE;
}

BOOL WinGetMsg(HAB, QMSG *pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    std::shared_ptr<MessageQueue> queue = CurrentQueue();
    if (!queue || pqmsg == nullptr) {
        // Without a queue nothing could ever arrive: end the caller's loop.
        host::SetError(PMERR_NO_MSG_QUEUE, "the calling thread has no message queue");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        while (!host::win::PeekNext(*queue, *pqmsg, hwndFilter, msgFilterFirst, msgFilterLast)) {
            queue->Wait();
        }
        pqmsg->time = host::win::Milliseconds();
        pqmsg->ptl = host::win::ToDesktopPoint(host::win::LastPointerPos());
        return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
    });
}

MRESULT WinDispatchMsg(HAB, const QMSG *pqmsg) {
    if (pqmsg == nullptr) {
        return nullptr;
    }
    MRESULT result = host::win::CallProc(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2, false);
    host::win::FlushDirectPaint();
    return result;
}

namespace {

// WinPostMsg's sink, installed before main whenever the window layer is
// linked: the queue of the window (or of the calling thread) takes the
// message.
BOOL PostToQueue(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::shared_ptr<MessageQueue> queue = hwnd == 0 ? CurrentQueue() : host::win::QueueOf(hwnd);
    if (!queue) {
        host::SetError(hwnd == 0 ? PMERR_NO_MSG_QUEUE : PMERR_INVALID_HWND,
                       hwnd == 0 ? "the calling thread has no message queue" : "invalid window handle");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        queue->Post(QMSG{hwnd, msg, mp1, mp2, 0, {0, 0}, 0});
        return TRUE;
    });
}

[[maybe_unused]] const bool postSinkInstalled = (host::SetPostSink(PostToQueue), true);

}  // namespace

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    host::win::Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    if (w->queue && !w->queue->OwnedByThisThread()) {
        // The application only sends within its window thread.
        static std::once_flag warned;
        std::call_once(
            warned, [&] { qWarning("WinSendMsg across threads is not supported (hwnd 0x%x, msg 0x%x)", hwnd, msg); });
        host::SetError(PMERR_NOT_IMPLEMENTED, "sending to another thread's window is not supported");
        return nullptr;
    }
    return host::win::CallProc(hwnd, msg, mp1, mp2, true);
}
