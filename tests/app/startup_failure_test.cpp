// Start-up failures that the program lives through or ends on by itself:
// a help instance that cannot be created, and a sampler thread that cannot
// be started.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

#include "app/app.h"
#include "app_fixture.h"
#include "host/help/help.h"
#include "host/kernel/beep_sink.h"
#include "sampling/sampler.h"
#include "tests/support/help_failure_box.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELDRAKE_SANITIZED 1
#else
#define VELDRAKE_SANITIZED 0
#endif

namespace apptest {
namespace {

std::atomic<bool> failOwnThreads{false};

// True for a thread start routine that lies in this executable (the
// kernel layer's), false for one of Qt or the C library.
bool IsOwnCode(void *(*fn)(void *)) {
    Dl_info own{}, theirs{};
    return dladdr(reinterpret_cast<void *>(&IsOwnCode), &own) != 0 &&
           dladdr(reinterpret_cast<void *>(fn), &theirs) != 0 && own.dli_fbase == theirs.dli_fbase;
}

}  // namespace
}  // namespace apptest

#if !VELDRAKE_SANITIZED
// Stands in for the C library's pthread_create in this test program, so a
// test can make the program's own thread creation fail as it would when the
// system is out of threads. Everything else goes through unchanged.
extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*fn)(void *), void *arg) {
    using Fn = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_create"));
    if (apptest::failOwnThreads.load() && apptest::IsOwnCode(fn)) {
        return EAGAIN;
    }
    return real(thread, attr, fn, arg);
}
#endif

namespace apptest {
namespace {

using StartUpFailure = AppRun;

TEST_F(StartUpFailure, FailedSamplerThreadEndsTheProgramWithoutAMessage) {
    if (VELDRAKE_SANITIZED) {
        GTEST_SKIP() << "the sanitizer owns pthread_create in this build";
    }
    failOwnThreads = true;
    StartUp();
    failOwnThreads = false;
    ASSERT_NE(hwndFrame, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(hwndFrame));
    const ULONG released = counters_.releaseCalls;

    // The loop finds the WM_QUIT already queued and ends at once.
    RunMessageLoop();
    EXPECT_EQ(ShutDown(), 1);
    EXPECT_TRUE(boxes_.empty());
    // The client never saw a close, so only the shutdown released them.
    EXPECT_EQ(counters_.releaseCalls, released + 1);
}

TEST_F(StartUpFailure, FailedHelpInstanceShowsTheBoxAndTheProgramRunsOn) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    ASSERT_NE(hwndHelp, NULLHANDLE);
    WinDestroyHelpInstance(hwndHelp);

    // Without an anchor block the help manager cannot register its window
    // class, so it makes no instance.
    const HAB goodHab = hab;
    hab = NULLHANDLE;
    InitHelp();
    hab = goodHab;

    EXPECT_EQ(hwndHelp, NULLHANDLE);
    ExpectOneHelpFailureBox(boxes_, hwndFrame);

    // Sampling and drawing go on without help: the next sample arrives.
    const ULONG before = sampleIndex.load();
    EXPECT_TRUE(host::test::ProcessEventsUntil([&] { return sampleIndex.load() != before; }, 10000));
    EXPECT_EQ(CloseAndShutDown(), 0);
}

std::vector<std::pair<ULONG, ULONG>> beeps;
void RecordBeep(ULONG frequency, ULONG duration) { beeps.emplace_back(frequency, duration); }

TEST_F(StartUpFailure, WindowSystemFailureWithBothWindowsShowsItsTextAndQuits) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    const ULONG released = counters_.releaseCalls;
    beeps.clear();
    const host::BeepSink previousSink = host::SetBeepSink(RecordBeep);

    // A refused call leaves the window system's own error text behind.
    EXPECT_FALSE(WinSetWindowPos(0xDEAD, HWND_TOP, 0, 0, 10, 10, SWP_SIZE));
    PERRINFO info = WinGetErrorInfo(hab);
    ASSERT_NE(info, nullptr);
    WinFreeErrorInfo(info);
    ReportWinErrorAndQuit(hwndFrame, hwndClient);
    host::SetBeepSink(previousSink);

    EXPECT_EQ(beeps, (std::vector<std::pair<ULONG, ULONG>>{{100, 100}}));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].parent, HWND_DESKTOP);
    EXPECT_EQ(boxes_[0].owner, hwndFrame);
    EXPECT_FALSE(boxes_[0].text.empty());
    EXPECT_EQ(boxes_[0].caption, "Error");
    EXPECT_EQ(boxes_[0].id, 1001u);
    EXPECT_EQ(boxes_[0].style, 0x4046u);

    // The WM_QUIT went to the client's queue: the loop ends without a close.
    RunMessageLoop();
    EXPECT_EQ(counters_.releaseCalls, released);
    WaitForSamplerBlocked();
    EXPECT_EQ(ShutDown(), 1);
    EXPECT_EQ(counters_.releaseCalls, released + 1);
}

TEST_F(StartUpFailure, RefusedSamplerPriorityClosesTheProgramWithoutAMessage) {
    host::test::ForcePriorityResult(ERROR_ACCESS_DENIED);
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    const ULONG released = counters_.releaseCalls;
    // The sampler closes the frame itself; the loop ends through the
    // client's close handling.
    RunMessageLoop();
    host::test::ForcePriorityResult(NO_ERROR);
    EXPECT_EQ(ShutDown(), 0);
    EXPECT_EQ(counters_.releaseCalls, released + 2);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace apptest
