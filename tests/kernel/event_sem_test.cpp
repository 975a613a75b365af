/*
 * Checks the event semaphore calls, first on one thread and then between threads. A semaphore
 * carries a count of posts: posting raises it, resetting reports and clears it, and a wait
 * succeeds while it is above zero without changing it. The threaded tests poll the kernel's waiter
 * count before posting, so that the post meets a thread already waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"

namespace {

// A failed creation is reported but does not stop the caller, since gtest's ASSERT macros cannot
// be used in a function that returns a value.
HEV NewSem(BOOL posted) {
    HEV hev = 0;
    EXPECT_EQ(DosCreateEventSem(nullptr, &hev, 0, posted), 0u);
    EXPECT_NE(hev, 0u);
    return hev;
}

TEST(EventSemTest, PostCountIsKeptAndResetReportsIt) {
    const HEV hev = NewSem(FALSE);
    // Starts at 99 so that the 0 read below must have been written by the reset, although that
    // call returns an error code.
    ULONG count = 99;
    EXPECT_EQ(DosResetEventSem(hev, &count), ERROR_ALREADY_RESET);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DosPostEventSem(hev), 0u);
    // The error code does not mean the post was dropped: it still counts, which makes 2.
    EXPECT_EQ(DosPostEventSem(hev), ERROR_ALREADY_POSTED);
    EXPECT_EQ(DosQueryEventSem(hev, &count), 0u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(DosResetEventSem(hev, &count), 0u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
}

TEST(EventSemTest, InitiallyPostedSemaphoreDoesNotBlock) {
    const HEV hev = NewSem(TRUE);
    EXPECT_EQ(DosWaitEventSem(hev, SEM_INDEFINITE_WAIT), 0u);
    EXPECT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), 0u);  // a wait does not reset
}

TEST(EventSemTest, TimedWaitTimesOut) {
    const HEV hev = NewSem(FALSE);
    EXPECT_EQ(DosWaitEventSem(hev, 20), ERROR_TIMEOUT);
}

TEST(EventSemTest, PostWakesAWaiterOnAnotherThread) {
    const HEV hev = NewSem(FALSE);
    std::atomic<APIRET> rc{1};
    std::thread waiter([&] { rc = DosWaitEventSem(hev, SEM_INDEFINITE_WAIT); });
    // Without this loop the post could come first, and the wait would return at once without ever
    // sleeping.
    while (host::test::EventSemWaiters(hev) != 1)
        std::this_thread::yield();
    EXPECT_EQ(DosPostEventSem(hev), 0u);
    waiter.join();
    EXPECT_EQ(rc.load(), 0u);
    EXPECT_EQ(host::test::EventSemWaiters(hev), 0u);
}

TEST(EventSemTest, OnePostWakesEveryWaiter) {
    const HEV hev = NewSem(FALSE);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] { woken += DosWaitEventSem(hev, 10000) == NO_ERROR; });
    while (host::test::EventSemWaiters(hev) != 3)
        std::this_thread::yield();
    EXPECT_EQ(DosPostEventSem(hev), 0u);
    for (auto &w : waiters)
        w.join();
    EXPECT_EQ(woken.load(), 3);
}

// A wait for a post that is already on its way: one that takes seconds
// slept through the post's wake-up.
bool WaitMissed(HEV hev) {
    const auto start = std::chrono::steady_clock::now();
    // A wait that notices the post only at its time-out could still return NO_ERROR, so the
    // elapsed time is judged too.
    const APIRET rc = DosWaitEventSem(hev, 3000);
    return rc != NO_ERROR || std::chrono::steady_clock::now() - start > std::chrono::seconds(2);
}

// The sampler's handshake, many times over: reset, hand over, wait for the
// other side's post. A post lost between a waiter's look at the count and
// its sleep would leave one side asleep until its time-out.
TEST(EventSemTest, HandshakeLosesNoPost) {
    const HEV done = NewSem(FALSE), tick = NewSem(FALSE);
    constexpr int ROUNDS = 20000;
    std::atomic<int> lost{0};
    std::thread window([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            lost += WaitMissed(tick);
            // Must precede the post of done: once that is posted, the other side may post the next
            // tick, and a later reset would erase it.
            DosResetEventSem(tick, nullptr);
            DosPostEventSem(done);
        }
    });
    for (int i = 0; i < ROUNDS; ++i) {
        DosResetEventSem(done, nullptr);
        DosPostEventSem(tick);
        lost += WaitMissed(done);
    }
    window.join();
    EXPECT_EQ(lost.load(), 0);
}

TEST(EventSemTest, InvalidHandlesAndArgumentsFail) {
    ULONG count = 0;
    EXPECT_EQ(DosPostEventSem(0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosPostEventSem(0xFFFF), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosResetEventSem(0xFFFF, &count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWaitEventSem(0xFFFF, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosCreateEventSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);
    HEV hev = 0;
    // A named semaphore is refused and the handle stays 0.
    EXPECT_EQ(DosCreateEventSem("\\SEM32\\X", &hev, 0, FALSE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(hev, 0u);
}

}  // namespace
