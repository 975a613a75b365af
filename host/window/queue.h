// Message queues: one per thread that creates one. Posting is safe from any
// thread and wakes the owning thread's Qt event dispatcher; the window
// thread's loop takes posted messages first, then synthesizes WM_PAINT for a
// window with an invalid region, and otherwise lets Qt wait for events.
#pragma once

#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/window/window.h"

class QEventLoop;
class QSocketNotifier;

namespace host::win {

class MessageQueue {
public:
    MessageQueue(HAB hab, HMQ hmq);
    ~MessageQueue();
    MessageQueue(const MessageQueue &) = delete;
    MessageQueue &operator=(const MessageQueue &) = delete;

    HAB hab() const { return hab_; }
    HMQ hmq() const { return hmq_; }
    bool OwnedByThisThread() const { return thread_ == std::this_thread::get_id(); }

    // Any thread.
    void Post(const QMSG &msg);
    // Owning thread only.
    bool TakePosted(QMSG &out, HWND filter, ULONG first, ULONG last);
    void PutBackFront(const QMSG &msg);
    bool HasPosted();
    // Whether a WM_QUIT is the next posted message.
    bool QuitFirst();
    void NeedsPaint(HWND hwnd);
    HWND NextPaint(HWND filter);
    // Runs Qt's events, waiting for one when none is pending.
    void Wait();

private:
    HAB hab_;
    HMQ hmq_;
    std::thread::id thread_;
    std::mutex lock_;
    std::deque<QMSG> posted_;
    std::vector<HWND> paints_;
    std::unique_ptr<QEventLoop> loop_;
    int wakeFd_;
    std::unique_ptr<QSocketNotifier> waker_;
    std::atomic<bool> wakePending_{false};
};

// The calling thread's queue, nullptr when it has none.
std::shared_ptr<MessageQueue> CurrentQueue();

// Calls the window's procedure through the message recorder.
MRESULT CallProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool sent);

// Takes the next message (posted first, then a paint) without waiting;
// false when none is ready.
bool PeekNext(MessageQueue &queue, QMSG &out, HWND filter, ULONG first, ULONG last);

// A nested loop for modal windows: dispatches posted messages and paints and
// runs Qt's events until done() holds or a WM_QUIT arrives. The quit is
// queued again for the outer loop, so it ends every nested loop on its way
// out, as the program ends. Answers whether done() held.
bool RunModalLoop(const std::function<bool()> &done);

// Whether the program is ending: a WM_QUIT waits for the outer loop of this
// thread. No modal window opens then.
bool QuitPending();

}  // namespace host::win
