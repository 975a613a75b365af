// Queue semantics: posted messages come first and in order, WM_PAINT only
// when nothing is posted, WM_QUIT ends the loop, a null-window post reaches
// the calling thread's queue, and a post from another thread wakes a
// blocked WinGetMsg, each time it blocks anew.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "fixture.h"

namespace wintest {
namespace {

MRESULT ObjectProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

HWND CreateObjectWindow() {
    EXPECT_TRUE(WinRegisterClass(Hab(), "WinTestObject", ObjectProc, 0, 0));
    return WinCreateWindow(HWND_OBJECT, "WinTestObject", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
}

// The message loop of the program, recording what it dispatches.
std::vector<host::test::RecordedMessage> RunLoop() {
    host::test::StartRecording();
    QMSG qmsg{};
    while (WinGetMsg(Hab(), &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(Hab(), &qmsg);
    }
    return host::test::StopRecording();
}

using QueueTest = WindowTest;

TEST_F(QueueTest, PostedMessagesComeInOrderAndQuitEndsTheLoop) {
    const HWND obj = CreateObjectWindow();
    ASSERT_NE(obj, 0u);
    ASSERT_TRUE(WinPostMsg(obj, WM_USER + 1, MPFROMLONG(1), nullptr));
    ASSERT_TRUE(WinPostMsg(obj, WM_USER + 2, MPFROMLONG(2), nullptr));
    ASSERT_TRUE(WinPostMsg(obj, WM_QUIT, nullptr, nullptr));
    ASSERT_TRUE(WinPostMsg(obj, WM_USER + 3, nullptr, nullptr));  // after the quit: stays queued
    ExpectSequence(RunLoop(), {{obj, WM_USER + 1, false}, {obj, WM_USER + 2, false}});
    QMSG qmsg{};
    EXPECT_TRUE(WinGetMsg(Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_USER + 3);
}

TEST_F(QueueTest, NullWindowPostReachesTheCallingThreadsQueue) {
    ASSERT_TRUE(WinPostMsg(NULLHANDLE, WM_USER + 7, MPFROMLONG(42), nullptr));
    QMSG qmsg{};
    ASSERT_TRUE(WinGetMsg(Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.hwnd, 0u);
    EXPECT_EQ(qmsg.msg, WM_USER + 7);
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 42);
    // The start-up failure path: WM_QUIT to the thread's own queue.
    ASSERT_TRUE(WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr));
    EXPECT_FALSE(WinGetMsg(Hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

TEST_F(QueueTest, PaintComesAfterEveryPostedMessage) {
    const StdWindow w = CreateShownWindow();
    const HWND obj = CreateObjectWindow();
    ASSERT_TRUE(WinInvalidateRect(w.client, nullptr, FALSE));
    ASSERT_TRUE(WinPostMsg(w.client, WM_TIMER, MPFROMSHORT(1000), nullptr));
    ASSERT_TRUE(WinPostMsg(obj, WM_USER, nullptr, nullptr));
    ASSERT_TRUE(WinPostMsg(obj, WM_QUIT, nullptr, nullptr));
    // WM_QUIT is posted, so it too comes before the paint.
    ExpectSequence(Only(RunLoop(), {WM_TIMER, WM_USER, WM_PAINT}),
                   {{w.client, WM_TIMER, false}, {obj, WM_USER, false}});
    host::test::StartRecording();
    Drain();
    ExpectSequence(Only(host::test::StopRecording(), {WM_PAINT}), {{w.client, WM_PAINT, false}});
}

TEST_F(QueueTest, ValidatedWindowGetsNoFurtherPaint) {
    const StdWindow w = CreateShownWindow();
    const RECTL r{10, 10, 20, 20};
    WinInvalidateRect(w.client, &r, FALSE);
    WinInvalidateRect(w.client, &r, FALSE);  // the same area twice: one paint
    host::test::StartRecording();
    Drain();
    ExpectSequence(Only(host::test::StopRecording(), {WM_PAINT}), {{w.client, WM_PAINT, false}});
    EXPECT_TRUE(host::test::QueueIsIdle());
}

// A loop that a poster on another thread wakes: counts the times the window
// thread found nothing and blocked (through the queue's wait hook), lets
// the poster wait for the next of them, and runs the program's loop beside
// the poster, timing it.
class BlockingLoop {
public:
    BlockingLoop() {
        host::test::SetQueueWaitHook([this] {
            std::lock_guard guard(lock_);
            ++waits_;
            changed_.notify_all();
        });
    }
    ~BlockingLoop() { host::test::SetQueueWaitHook(nullptr); }

    // On the poster: until the loop has blocked n times in all; false when
    // it ended first or 5 s went by.
    bool Blocked(int n) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(5), [&] { return waits_ >= n || done_; }) && !done_;
    }

    // On the poster, after its last post: a loop that has not ended within
    // 5 s is woken another way, so the test fails on the time taken instead
    // of hanging.
    void AwaitEnd() {
        std::unique_lock guard(lock_);
        if (!changed_.wait_for(guard, std::chrono::seconds(5), [&] { return done_; }))
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::User));
    }

    struct Outcome {
        std::vector<host::test::RecordedMessage> seen;
        std::chrono::steady_clock::duration took;
    };
    Outcome Run(const std::function<void()> &poster) {
        std::thread thread(poster);
        const auto start = std::chrono::steady_clock::now();
        Outcome outcome{RunLoop(), {}};
        outcome.took = std::chrono::steady_clock::now() - start;
        {
            std::lock_guard guard(lock_);
            done_ = true;
            changed_.notify_all();
        }
        thread.join();
        return outcome;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int waits_ = 0;
    bool done_ = false;  // the loop saw the quit
};

TEST_F(QueueTest, PostFromAnotherThreadWakesABlockedGetMsg) {
    const HWND obj = CreateObjectWindow();
    BlockingLoop loop;
    const auto outcome = loop.Run([&] {
        EXPECT_TRUE(loop.Blocked(1)) << "the loop never blocked";
        // Only the post can wake the loop now: it has nothing else to take.
        WinPostMsg(obj, WM_TIMER, MPFROMSHORT(1000), nullptr);
        WinPostMsg(obj, WM_QUIT, nullptr, nullptr);
        loop.AwaitEnd();
    });
    ExpectSequence(outcome.seen, {{obj, WM_TIMER, false}});
    EXPECT_LT(outcome.took, std::chrono::seconds(5)) << "the post did not wake the waiting loop";
}

// The sampler's pattern: a post, the loop takes it and blocks again, the
// next post. Every post must wake the loop anew, not only the first one
// (the wake-up is coalesced until the loop has taken it).
TEST_F(QueueTest, EachLaterPostFromAnotherThreadWakesTheLoopAgain) {
    constexpr int kRounds = 4;
    const HWND obj = CreateObjectWindow();
    BlockingLoop loop;
    const auto outcome = loop.Run([&] {
        // Each round: the loop has blocked once more than it was woken.
        for (int round = 0; round < kRounds && loop.Blocked(round + 1); ++round)
            WinPostMsg(obj, WM_TIMER, MPFROMSHORT(static_cast<USHORT>(1000 + round)), nullptr);
        WinPostMsg(obj, WM_QUIT, nullptr, nullptr);
        loop.AwaitEnd();
    });
    ExpectSequence(outcome.seen, std::vector<Expected>(kRounds, Expected{obj, WM_TIMER, false}));
    EXPECT_LT(outcome.took, std::chrono::seconds(4)) << "a later post did not wake the waiting loop";
}

// A post from another thread while the loop takes its wake-up is taken
// with it, and the next post after that still wakes the loop: taking a
// wake-up never swallows one that a later post still counts on.
TEST_F(QueueTest, APostWhileTheLoopTakesItsWakeUpLeavesTheNextPostAWakeUp) {
    const HWND obj = CreateObjectWindow();
    bool once = false;
    host::test::SetQueueWakeHook([&] {
        if (!std::exchange(once, true)) {
            std::thread([obj] { WinPostMsg(obj, WM_TIMER, MPFROMSHORT(2000), nullptr); }).join();
        }
    });
    BlockingLoop loop;
    const auto outcome = loop.Run([&] {
        if (loop.Blocked(1))
            WinPostMsg(obj, WM_TIMER, MPFROMSHORT(1000), nullptr);
        // Both taken and the loop blocked again: only this post can wake it.
        if (loop.Blocked(2)) {
            WinPostMsg(obj, WM_TIMER, MPFROMSHORT(3000), nullptr);
            WinPostMsg(obj, WM_QUIT, nullptr, nullptr);
        }
        loop.AwaitEnd();
    });
    host::test::SetQueueWakeHook(nullptr);
    ExpectSequence(outcome.seen, {{obj, WM_TIMER, false}, {obj, WM_TIMER, false}, {obj, WM_TIMER, false}});
    EXPECT_LT(outcome.took, std::chrono::seconds(4))
        << "the post after the one made while the wake-up was taken did not wake the loop";
}

// A second thread with a queue of its own: posts to its window reach its
// loop, not the main thread's.
TEST_F(QueueTest, EachThreadHasItsOwnQueue) {
    std::atomic<HWND> obj{0};
    std::atomic<int> timers{0};
    std::thread worker([&] {
        const HAB hab = WinInitialize(0);
        const HMQ hmq = WinCreateMsgQueue(hab, 20);
        obj = CreateObjectWindow();
        QMSG qmsg{};
        while (WinGetMsg(hab, &qmsg, 0, 0, 0)) {
            if (qmsg.msg == WM_TIMER) {
                ++timers;
            }
            WinDispatchMsg(hab, &qmsg);
        }
        WinDestroyWindow(obj);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    while (obj.load() == 0) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(WinPostMsg(obj, WM_TIMER, MPFROMSHORT(1000), nullptr));
    EXPECT_TRUE(WinPostMsg(obj, WM_QUIT, nullptr, nullptr));
    worker.join();
    EXPECT_EQ(timers.load(), 1);
    EXPECT_TRUE(host::test::QueueIsIdle()) << "nothing went to the main thread's queue";
}

TEST_F(QueueTest, FailuresAreReportedNotHidden) {
    EXPECT_FALSE(WinPostMsg(0x7777, WM_USER, nullptr, nullptr));
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_INVALID_HWND);
    QMSG qmsg{};
    bool loopEnded = false;
    std::thread noQueue([&] { loopEnded = WinGetMsg(Hab(), &qmsg, 0, 0, 0) == FALSE; });
    noQueue.join();
    EXPECT_TRUE(loopEnded) << "a thread without a queue must not wait forever";
}

}  // namespace
}  // namespace wintest

namespace wintest {
namespace {

// A message carries the pointer where the last input event saw it; the
// server's current pointer (QCursor::pos, a round trip on X11) is not asked.
TEST_F(QueueTest, MessagePointerComesFromTheLastInputEvent) {
    const StdWindow w = CreateShownWindow();
    QWidget *client = host::test::WidgetOf(w.client);
    ASSERT_NE(client, nullptr);
    QCursor::setPos(300, 200);
    const QPoint local(7, 9);
    const QPoint global = client->mapToGlobal(local);
    ASSERT_NE(global, QPoint(300, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);

    ASSERT_TRUE(WinPostMsg(w.client, WM_USER + 5, nullptr, nullptr));
    QMSG qmsg{};
    do {
        ASSERT_TRUE(WinGetMsg(Hab(), &qmsg, NULLHANDLE, 0, 0));
    } while (qmsg.msg != WM_USER + 5);
    POINTL expected{local.x(), client->height() - 1 - local.y()};
    ASSERT_TRUE(WinMapWindowPoints(w.client, HWND_DESKTOP, &expected, 1));
    EXPECT_EQ(qmsg.ptl.x, expected.x);
    EXPECT_EQ(qmsg.ptl.y, expected.y);
}

}  // namespace
}  // namespace wintest
