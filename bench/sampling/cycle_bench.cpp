// One sampling cycle with interval 0 through the real Linux host, at this
// machine's processor count, beside a bare read of /proc/stat (what the
// cycle's one read of it costs at least), and the heap allocations of a
// cycle (expected: 0), and the same read after a 150 ms sleep, as the
// cycle makes it. HandshakeFloor is what the sampler thread's cycle costs
// with no sampling at all: a sleep of 150 ms, a wake-up of another thread
// through an eventfd (as a post does) and a futex wait until that thread
// wakes it (as the handshake does), per cycle on the sleeping thread's own
// CPU clock; on a virtual machine most of it is the wake-ups. Its variants
// change one thing each: the wake-up, the policy, the sleep, the placement,
// the order of the wait.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>
#include <thread>

#include "alloc_counter.h"
#include "host/kernel/kernel.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

namespace {

void BindRealHost() {
    static bool bound = false;
    if (bound)
        return;
    bound = true;
    BindCpuCounters();
    cpuCount = boundRowCount;
    onlineCount = cpuCount;
    for (ULONG i = 0; i < cpuCount; ++i)
        cpuStatus[i] = 1;
    sampleIntervalMs = 0;
}

void BM_SampleCycle(benchmark::State &state) {
    BindRealHost();
    TakeSample();  // warm: first-touch of every page
    // The counter must see an allocation, or its 0 would mean nothing.
    const uint64_t probe = HeapAllocations();
    delete new (std::nothrow) int(1);
    if (HeapAllocations() == probe)
        state.SkipWithError("allocation counter is not active");
    const uint64_t before = HeapAllocations();
    for (auto _ : state)
        TakeSample();
    const uint64_t after = HeapAllocations();
    state.counters["allocs_per_cycle"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
    state.counters["cpus"] = static_cast<double>(cpuCount);
    long present = sysconf(_SC_NPROCESSORS_CONF);
    state.counters["machine_cpus"] = static_cast<double>(present);
}
BENCHMARK(BM_SampleCycle);

char buffer[64 * 1024];

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// As the host reads it: one pread from offset 0 of the file kept open.
void BM_ProcStatRead(benchmark::State &state) {
    const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pread(fd, buffer, sizeof buffer, 0));
        benchmark::ClobberMemory();
    }
    close(fd);
}
BENCHMARK(BM_ProcStatRead);

// The same read as the cycle makes it, after a 150 ms sleep: read_cpu_us is
// the read alone on the thread's CPU clock, with the caches and the kernel's
// counters as a sleep leaves them (the loop above runs them warm).
void BM_ProcStatReadAfterSleep(benchmark::State &state) {
    const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    double spent = 0;
    for (auto _ : state) {
        timespec interval{0, 150000000};
        nanosleep(&interval, nullptr);
        const double before = ThreadCpuSeconds();
        benchmark::DoNotOptimize(pread(fd, buffer, sizeof buffer, 0));
        benchmark::ClobberMemory();
        spent += ThreadCpuSeconds() - before;
    }
    state.counters["read_cpu_us"] = benchmark::Counter(spent * 1e6, benchmark::Counter::kAvgIterations);
    close(fd);
}
BENCHMARK(BM_ProcStatReadAfterSleep)->Iterations(40)->Unit(benchmark::kMillisecond);

// The floor's variants, one argument each (ArgNames below):
//   wake:  how the post wakes the window thread: 0 an eventfd (as the
//          queue does), 1 a pipe, 2 a unix stream socket, 3 none (no
//          post and no wait: the sleep alone). Pipe and socket
//          writes wake the reader with the kernel's sync hint (the waker
//          is about to sleep), an eventfd write without it.
//   fifo:  1 runs the sleeping thread SCHED_FIFO (as the sampler runs as
//          root); skipped where it cannot be had.
//   sleep: 0 a relative nanosleep, 1 clock_nanosleep to an absolute time
//          (each 150 ms after the last), 2 a relative sleep with 1 ms of
//          timer slack (the default is 50 us; a real-time thread has none).
//   pin:   0 free, 1 both threads on one processor, 2 on two different
//          ones (the futex wake-up from the same processor or another),
//          3 free, but each post first lends the window thread the
//          sleeping thread's processor (its affinity set to that one
//          alone), which the window thread gives back as it wakes.
//   late:  0 waits for the woken thread right after the post (the
//          handshake as first built), 1 after the next sleep (as the
//          sampler waits now): the woken thread has long answered by
//          then, so the wait finds the word set and does not sleep.
// thread_cpu_us is the sleeping thread's CPU a cycle, window_cpu_us the
// woken thread's.
enum Wake { kEventfd, kPipe, kSocket, kNone };

bool PinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

void BM_HandshakeFloor(benchmark::State &state) {
    const auto wake = static_cast<Wake>(state.range(0));
    const bool fifo = state.range(1) != 0;
    const int64_t sleepKind = state.range(2);
    const int64_t pin = state.range(3);
    const bool waitLate = state.range(4) != 0;
    const bool counter = wake == kEventfd || wake == kNone;  // reads and writes 8 bytes
    int fds[2] = {-1, -1};
    if (counter) {
        fds[0] = fds[1] = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    } else if (wake == kPipe) {
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            fds[0] = -1;
    } else if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) {
        fds[0] = -1;
    }
    if (fds[0] < 0) {
        state.SkipWithError("no wake-up descriptor");
        return;
    }
    // Pinned runs take two processors the machine is least likely to use
    // for anything else.
    const int cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    const int sleeperCpu = cpus - 1;
    const int windowCpu = pin == 1 ? sleeperCpu : cpus - 2;
    int policy = SCHED_OTHER;
    sched_param oldParam{};
    pthread_getschedparam(pthread_self(), &policy, &oldParam);
    cpu_set_t oldSet;
    sched_getaffinity(0, sizeof oldSet, &oldSet);
    if (fifo) {
        sched_param p{};
        p.sched_priority = sched_get_priority_max(SCHED_FIFO) / 2;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) != 0) {
            state.SkipWithError("SCHED_FIFO refused");
            close(fds[0]);
            if (fds[1] != fds[0])
                close(fds[1]);
            return;
        }
    }
    if (sleepKind == 2)
        prctl(PR_SET_TIMERSLACK, 1000000UL, 0, 0, 0);
    if ((pin == 1 || pin == 2) && cpus > 1)
        PinTo(sleeperCpu);
    std::atomic<uint32_t> done{waitLate ? 1u : 0u};  // late: no post to wait for yet
    std::atomic<bool> stop{false};
    double windowCpu_s = 0;
    auto *word = reinterpret_cast<uint32_t *>(&done);
    std::atomic<pid_t> windowTid{0};
    std::atomic<bool> lent{false};
    std::thread window([&] {
        windowTid.store(static_cast<pid_t>(syscall(SYS_gettid)));
        if ((pin == 1 || pin == 2) && cpus > 1)
            PinTo(windowCpu);
        const double begin = ThreadCpuSeconds();
        for (;;) {
            pollfd p{fds[0], POLLIN, 0};
            poll(&p, 1, -1);
            if (lent.exchange(false))
                sched_setaffinity(0, sizeof oldSet, &oldSet);
            char drain[64];
            while (read(fds[0], drain, counter ? 8 : sizeof drain) > 0) {
            }
            if (stop.load())
                break;
            done.store(1);
            syscall(SYS_futex, word, FUTEX_WAKE | FUTEX_PRIVATE_FLAG, INT_MAX, nullptr, nullptr, 0);
        }
        windowCpu_s = ThreadCpuSeconds() - begin;
    });
    while (windowTid.load() == 0)
        std::this_thread::yield();
    auto post = [&] {
        if (pin == 3) {
            cpu_set_t here;
            CPU_ZERO(&here);
            CPU_SET(sched_getcpu(), &here);
            lent.store(true);
            sched_setaffinity(windowTid.load(), sizeof here, &here);
        }
        const uint64_t one = 1;
        benchmark::DoNotOptimize(write(fds[1], &one, counter ? sizeof one : 1));
    };
    // The handshake as the sampler makes it, one cycle before the clock starts.
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    auto cycle = [&] {
        if (sleepKind == 1) {
            next.tv_nsec += 150000000;
            if (next.tv_nsec >= 1000000000) {
                next.tv_nsec -= 1000000000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        } else {
            timespec interval{0, 150000000};
            nanosleep(&interval, nullptr);
        }
        if (wake == kNone)
            return;
        const auto wait = [&] {
            while (done.load() == 0)
                syscall(SYS_futex, word, FUTEX_WAIT | FUTEX_PRIVATE_FLAG, 0u, nullptr, nullptr, 0);
        };
        if (waitLate)
            wait();
        done.store(0);
        post();
        if (!waitLate)
            wait();
    };
    cycle();
    const double start = ThreadCpuSeconds();
    for (auto _ : state)
        cycle();
    const double spent = ThreadCpuSeconds() - start;
    stop.store(true);
    post();
    window.join();
    state.counters["thread_cpu_us"] = benchmark::Counter(spent * 1e6, benchmark::Counter::kAvgIterations);
    // The window thread's figure includes its one extra cycle and the stop.
    state.counters["window_cpu_us"] = benchmark::Counter(windowCpu_s * 1e6, benchmark::Counter::kAvgIterations);
    close(fds[0]);
    if (fds[1] != fds[0])
        close(fds[1]);
    prctl(PR_SET_TIMERSLACK, 0UL, 0, 0, 0);  // 0: back to the thread's default
    sched_setaffinity(0, sizeof oldSet, &oldSet);
    pthread_setschedparam(pthread_self(), policy, &oldParam);
}
BENCHMARK(BM_HandshakeFloor)
    ->ArgNames({"wake", "fifo", "sleep", "pin", "late"})
    ->Args({kEventfd, 0, 0, 0, 0})  // the floor as it was first measured
    ->Args({kPipe, 0, 0, 0, 0})
    ->Args({kSocket, 0, 0, 0, 0})
    ->Args({kEventfd, 1, 0, 0, 0})  // as the sampler runs as root
    ->Args({kPipe, 1, 0, 0, 0})
    ->Args({kSocket, 1, 0, 0, 0})
    ->Args({kEventfd, 0, 1, 0, 0})
    ->Args({kEventfd, 0, 2, 0, 0})
    ->Args({kEventfd, 1, 1, 0, 0})
    ->Args({kEventfd, 0, 0, 1, 0})
    ->Args({kEventfd, 0, 0, 2, 0})
    ->Args({kPipe, 0, 0, 1, 0})
    ->Args({kEventfd, 1, 0, 1, 0})
    ->Args({kEventfd, 1, 0, 2, 0})
    ->Args({kEventfd, 0, 0, 3, 0})
    ->Args({kEventfd, 1, 0, 3, 0})
    ->Args({kEventfd, 0, 0, 0, 1})  // as the sampler now waits
    ->Args({kEventfd, 1, 0, 0, 1})
    ->Args({kNone, 0, 0, 0, 0})
    ->Args({kNone, 1, 0, 0, 0})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
