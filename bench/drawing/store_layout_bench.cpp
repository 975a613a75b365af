// The memory a 4K line step writes, and nothing else: the erased band and
// the cursor beside it (58 columns) over the plot's 2,076 rows, in a shared
// segment laid out as the X image is (rows of 3,840 pels, each row on a
// page of its own) against one laid out in column tiles 64 pels wide (a
// tile's rows contiguous, 16 to a page). Each step meets memory as the
// program does a sample after the last: other work empties the caches
// between steps (untimed), and "slept" also sleeps 150 ms, which empties
// the TLB. The figure is the step's CPU time on its own thread's clock.
#include <benchmark/benchmark.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include "bench/cache_eviction.h"

namespace {

constexpr int W = 3840, H = 2160, TOP = 40, ROWS = 2076, STEP_COLUMNS = 58, TILE = 64;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A System V segment the size of a 3840 x 2160 store, as the X server
// would attach it; removed at exit.
uint32_t *Store() {
    static uint32_t *const store = [] {
        const size_t bytes = size_t{W} * H * 4;
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        auto *p = static_cast<uint32_t *>(shmat(id, nullptr, 0));
        shmctl(id, IPC_RMID, nullptr);
        std::memset(p, 0, bytes);
        return p;
    }();
    return store;
}

// Columns x0 .. x0 + STEP_COLUMNS - 1 of every plot row, each row's run cut
// where a tile ends.
void WriteStep(uint32_t *store, bool tiled, int x0, uint32_t value) {
    for (int y = TOP; y < TOP + ROWS; ++y) {
        for (int x = x0, end = x0 + STEP_COLUMNS; x < end;) {
            const int runEnd = tiled ? std::min(end, (x / TILE + 1) * TILE) : end;
            uint32_t *p = tiled ? store + size_t(x / TILE) * TILE * H + size_t(y) * TILE + size_t(x % TILE)
                                : store + size_t(y) * W + size_t(x);
            std::fill_n(p, runEnd - x, value);
            x = runEnd;
        }
    }
    benchmark::ClobberMemory();
}

void BM_StepMemory(benchmark::State &state) {
    const bool tiled = state.range(0) != 0;
    const bool slept = state.range(1) != 0;
    uint32_t *store = Store();
    int k = 0;
    for (auto _ : state) {
        EvictCaches(static_cast<unsigned>(k));
        if (slept)
            usleep(150000);
        const double start = ThreadCpuSeconds();
        WriteStep(store, tiled, 10 + W * (k % 100) / 100, 0xCCCCCCu + static_cast<uint32_t>(k));
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ++k;
    }
}
BENCHMARK(BM_StepMemory)
    ->ArgNames({"tiles", "slept"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
