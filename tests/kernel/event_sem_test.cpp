#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"

namespace {

HEV NewSem(BOOL posted) {
    HEV hev = 0;
    EXPECT_EQ(DosCreateEventSem(nullptr, &hev, 0, posted), 0u);
    EXPECT_NE(hev, 0u);
    return hev;
}

TEST(EventSemTest, PostCountIsKeptAndResetReportsIt) {
    const HEV hev = NewSem(FALSE);
    ULONG count = 99;
    EXPECT_EQ(DosResetEventSem(hev, &count), ERROR_ALREADY_RESET);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DosPostEventSem(hev), 0u);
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
    while (host::test::EventSemWaiters(hev) != 1)
        std::this_thread::yield();
    EXPECT_EQ(DosPostEventSem(hev), 0u);
    waiter.join();
    EXPECT_EQ(rc.load(), 0u);
    EXPECT_EQ(host::test::EventSemWaiters(hev), 0u);
}

TEST(EventSemTest, InvalidHandlesAndArgumentsFail) {
    ULONG count = 0;
    EXPECT_EQ(DosPostEventSem(0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosPostEventSem(0xFFFF), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosResetEventSem(0xFFFF, &count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWaitEventSem(0xFFFF, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosCreateEventSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);
    HEV hev = 0;
    EXPECT_EQ(DosCreateEventSem("\\SEM32\\X", &hev, 0, FALSE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(hev, 0u);
}

}  // namespace
