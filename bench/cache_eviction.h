// Other work between two samples, for benchmarks that meet memory as the
// running program does a sample after its last step: every cache line of a
// buffer larger than the last-level cache is written, on pages of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

inline void EvictCaches(unsigned k) {
    static std::vector<unsigned char> other(size_t{64} << 20);
    for (size_t i = 0; i < other.size(); i += 64)
        other[i] = static_cast<unsigned char>(i + k);
    benchmark::ClobberMemory();
}
