// One sampling cycle with interval 0 through the real Linux host, at this
// machine's processor count, beside a bare read of /proc/stat (what the
// cycle's one read of it costs at least), and the heap allocations of a
// cycle (expected: 0). HandshakeFloor is what the sampler thread's cycle
// costs with no sampling at all: a sleep of 150 ms, a wake-up of another
// thread through an eventfd (as a post does) and a futex wait until that
// thread wakes it (as the handshake does), per cycle on the sleeping
// thread's own CPU clock; on a virtual machine most of it is the wake-ups.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HandshakeFloor(benchmark::State &state) {
    const int wake = eventfd(0, EFD_CLOEXEC);
    std::atomic<uint32_t> done{0};
    auto *word = reinterpret_cast<uint32_t *>(&done);
    std::thread window([&] {
        for (;;) {
            pollfd p{wake, POLLIN, 0};
            poll(&p, 1, -1);
            uint64_t v = 0;
            if (read(wake, &v, sizeof v) != sizeof v || v > 1)
                return;
            done.store(1);
            syscall(SYS_futex, word, FUTEX_WAKE | FUTEX_PRIVATE_FLAG, INT_MAX, nullptr, nullptr, 0);
        }
    });
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        timespec interval{0, 150000000};
        nanosleep(&interval, nullptr);
        done.store(0);
        const uint64_t one = 1;
        benchmark::DoNotOptimize(write(wake, &one, sizeof one));
        while (done.load() == 0)
            syscall(SYS_futex, word, FUTEX_WAIT | FUTEX_PRIVATE_FLAG, 0u, nullptr, nullptr, 0);
    }
    state.counters["thread_cpu_us"] =
        benchmark::Counter((ThreadCpuSeconds() - start) * 1e6, benchmark::Counter::kAvgIterations);
    const uint64_t stop = 2;
    benchmark::DoNotOptimize(write(wake, &stop, sizeof stop));
    window.join();
    close(wake);
}
BENCHMARK(BM_HandshakeFloor)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
