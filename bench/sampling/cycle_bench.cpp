// One sampling cycle with interval 0 through the real Linux host, at this
// machine's processor count, beside two bare reads of /proc/stat (what the
// cycle's two timer readings cost at least), and the heap allocations of a
// cycle (expected: 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>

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

void ReadProcStat() {
    const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(read(fd, buffer, sizeof buffer));
    close(fd);
}

void BM_TwoProcStatReads(benchmark::State &state) {
    for (auto _ : state) {
        ReadProcStat();
        ReadProcStat();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoProcStatReads);

}  // namespace

BENCHMARK_MAIN();
