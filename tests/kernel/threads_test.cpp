// Threads, thread and process exit, and priority.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/kernel/kernel.h"

namespace {

std::atomic<ULONG> seenParam{0};
std::atomic<size_t> seenStack{0};
std::atomic<bool> reachedExit{false}, pastExit{false}, threadEnded{false};

// Declared thread_local in ExitingThread, so its destructor runs as that thread ends and tells the
// test so through threadEnded.
struct EndMarker {
    ~EndMarker() { threadEnded = true; }
};

void RecordingThread(ULONG param) {
    pthread_attr_t attr;
    size_t stack = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
    }
    seenStack = stack;
    // Stored last because the test spins on seenParam: once it sees the value, seenStack is
    // already filled in.
    seenParam = param;
}

// pastExit turns true only if DosExit returns to its caller, which the test rules out.
void ExitingThread(ULONG) {
    thread_local EndMarker marker;
    (void)marker;
    reachedExit = true;
    DosExit(EXIT_THREAD, 0);
    pastExit = true;
}

void WaitFor(const std::atomic<bool> &flag) {
    while (!flag.load())
        std::this_thread::yield();
}

TEST(ThreadsTest, ThreadRunsWithItsParameterOnAUsableStack) {
    // Zero means the thread has not run yet, so the parameters passed below must be nonzero and
    // differ from each other: first 42, then 1.
    seenParam = 0;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, RecordingThread, 42, 0, 8192), 0u);
    EXPECT_GT(tid, 1u);
    while (seenParam.load() == 0)
        std::this_thread::yield();
    EXPECT_EQ(seenParam.load(), 42u);
    EXPECT_GE(seenStack.load(), 256u * 1024u);  // 8192 bytes is raised

    TID other = 0;
    ASSERT_EQ(DosCreateThread(&other, RecordingThread, 1, 0, 8192), 0u);
    EXPECT_NE(other, tid);
    while (seenParam.load() != 1)
        std::this_thread::yield();
}

TEST(ThreadsTest, ExitThreadEndsOnlyTheCallingThread) {
    reachedExit = false;
    threadEnded = false;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, ExitingThread, 0, 0, 8192), 0u);
    WaitFor(reachedExit);
    // A thread's thread_local destructors run after its function is left, so by now a DosExit that
    // returned would already have set pastExit.
    WaitFor(threadEnded);
    EXPECT_FALSE(pastExit.load());
}

TEST(ThreadsTest, InvalidArgumentsFail) {
    TID tid = 0;
    EXPECT_EQ(DosCreateThread(nullptr, RecordingThread, 0, 0, 8192), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosCreateThread(&tid, nullptr, 0, 0, 8192), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosCreateThread(&tid, RecordingThread, 0, 1, 8192), ERROR_INVALID_PARAMETER);
    // The rejected calls must also leave the caller's tid untouched.
    EXPECT_EQ(tid, 0u);
}

struct NoisyStatic {
    ~NoisyStatic() {
        if (write(STDOUT_FILENO, "<destructor>", 12) < 0)
            _exit(9);
    }
};

// A forked child exits through DosExit with its stdout on a pipe, and the parent compares
// everything that arrived. A destructor or atexit handler that ran would add its marker to the
// text.
TEST(ExitProcessTest, FlushesStdoutAndRunsNoStaticDestructorOrAtexitHandler) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Empties the stdio buffers before the fork; otherwise the child would inherit pending test
    // output and flush it into the pipe too.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        // Constructed only when the child gets here, so the parent never registers its destructor.
        static NoisyStatic noisy;
        std::atexit([] {
            if (write(STDOUT_FILENO, "<atexit>", 8) < 0)
                _exit(9);
        });
        // Without a newline or a flush the text stays in the stdio buffer, so it reaches the pipe
        // only if DosExit flushes it.
        std::printf("buffered text");
        DosExit(EXIT_PROCESS, 3);
    }
    // The parent's own write end must be closed, or read would never report end of file and the
    // loop below would hang.
    close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(out, "buffered text");
}

struct Scheduling {
    int policy;
    int priority;
    int nice;
};

Scheduling CurrentScheduling() {
    Scheduling s{};
    sched_param param{};
    pthread_getschedparam(pthread_self(), &s.policy, &param);
    s.priority = param.sched_priority;
    errno = 0;
    // On Linux the nice value belongs to a thread, and 0 names the calling one, so this matches
    // the policy read above.
    s.nice = getpriority(PRIO_PROCESS, 0);
    return s;
}

TEST(PriorityTest, TimeCriticalSucceedsAndNeverLowersTheThread) {
    // On a thread of its own, so the test runner keeps its scheduling.
    std::thread([] {
        const Scheduling before = CurrentScheduling();
        EXPECT_EQ(DosSetPriority(PRTYS_THREAD, PRTYC_TIMECRITICAL, PRTYD_MAXIMUM, 0), 0u);
        const Scheduling raised = CurrentScheduling();
        // Either real-time scheduling was allowed, or the thread is as it was.
        if (raised.policy == SCHED_FIFO) {
            EXPECT_GT(raised.priority, 0);
        } else {
            EXPECT_EQ(raised.policy, before.policy);
            EXPECT_EQ(raised.nice, before.nice);
        }
        // Requests for a lower priority must report success yet leave policy, priority and nice as
        // the first call left them.
        EXPECT_EQ(DosSetPriority(PRTYS_THREAD, PRTYC_TIMECRITICAL, 0, 0), 0u);
        EXPECT_EQ(DosSetPriority(PRTYS_THREAD, PRTYC_IDLETIME, PRTYD_MINIMUM, 0), 0u);
        EXPECT_EQ(DosSetPriority(PRTYS_PROCESS, PRTYC_REGULAR, 0, 0), 0u);
        const Scheduling after = CurrentScheduling();
        EXPECT_EQ(after.policy, raised.policy);
        EXPECT_EQ(after.priority, raised.priority);
        EXPECT_EQ(after.nice, raised.nice);
    }).join();
}

struct PriorityArgs {
    ULONG scope, priorityClass;
    LONG delta;
    ULONG id;
};

TEST(PriorityTest, OnlyInvalidArgumentsFail) {
    // Each row spoils one argument: scope 3, class 5, delta 32, delta -32 and id 12345.
    const PriorityArgs invalid[] = {{3, PRTYC_TIMECRITICAL, 0, 0},
                                    {PRTYS_THREAD, 5, 0, 0},
                                    {PRTYS_THREAD, PRTYC_TIMECRITICAL, 32, 0},
                                    {PRTYS_THREAD, PRTYC_TIMECRITICAL, -32, 0},
                                    {PRTYS_THREAD, PRTYC_TIMECRITICAL, 0, 12345}};
    for (const PriorityArgs &a : invalid) {
        EXPECT_EQ(DosSetPriority(a.scope, a.priorityClass, a.delta, a.id), ERROR_INVALID_PARAMETER)
            << a.scope << " " << a.priorityClass << " " << a.delta << " " << a.id;
    }
}

}  // namespace
