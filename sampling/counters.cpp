// Binding of the "CPU" counter blocks and the consistent copies of their
// ranges.
#include "sampling/counters.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/kernel/kernel.h"
#include "sampling/sampler.h"
#include "sampling/snapshot_hook.h"

namespace {

constexpr ULONG PERF_ENTITY_CPU = 0x28;
constexpr ULONG PERF_RELEASE = 4;
constexpr ULONG BLOCK_FLAGS_NEEDED = 0x50;
constexpr ULONG COPY_TRIES = 5;
constexpr ULONG ERROR_SNAPSHOT_INCONSISTENT = 14;

USHORT ReadUshort(const BYTE *p) {
    USHORT v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

ULONG ReadUlong(const BYTE *p) {
    ULONG v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

ULONG ReleasePerf() {
    const APIRET rc = DosConfigPerf(0, PERF_RELEASE, 0, 0, nullptr, 0);
    if (rc != NO_ERROR)
        std::printf("ERROR DECONFIG_PERF RC = %d\n", static_cast<int>(rc));
    return rc;
}

// Binds one block that passed the header checks. A processor index of
// MAX_CPUS or more, or one block more than MAX_CPUS, has no place in the
// arrays: it is neither stored nor counted, and the binding goes on.
void BindBlock(ULONG cursor, ULONG index) {
    if (index >= MAX_CPUS || boundCpuCount >= MAX_CPUS)
        return;
    PBYTE start = nullptr;
    ULONG size = 0;
    const APIRET rc = DosAliasPerfCtrs(PERF_RANGE_ALIAS, cursor, &start, &size);
    if (rc == NO_ERROR) {
        cpuRange[index].size = size;
        cpuRange[index].start = start;
    } else {
        std::printf("ERROR ALIAS_PERF RC = %d\n", static_cast<int>(rc));
    }
    ++boundCpuCount;
    if (index >= boundRowCount)
        boundRowCount = index + 1;
}

// Processors the arrays can hold.
ULONG UsedCpuCount() { return cpuCount < MAX_CPUS ? cpuCount : MAX_CPUS; }

}  // namespace

ULONG BindCpuCounters() {
    ReleasePerf();
    const APIRET rc = DosConfigPerf(PERF_ENTITY_CPU, 0, 0, 0, "CPU", 0);
    if (rc != NO_ERROR)
        std::printf("ERROR CONFIG_PERF RC = %d\n", static_cast<int>(rc));

    // Only the high half of the cursor moves; the low half stays 0.
    USHORT cursorHigh = 0;
    for (;;) {
        const ULONG cursor = static_cast<ULONG>(cursorHigh) << 16;
        PBYTE start = nullptr;
        ULONG size = 0;
        const APIRET enumRc = DosAliasPerfCtrs(PERF_RANGE_ENUMERATE, cursor, &start, &size);
        if (enumRc != NO_ERROR)
            return enumRc;
        ++cursorHigh;
        if (start == nullptr || size == 0)
            continue;
        const USHORT cursorWord = ReadUshort(start + 6);
        if (cursorWord == 0)
            continue;
        cursorHigh = cursorWord;
        if ((ReadUlong(start + 8) & BLOCK_FLAGS_NEEDED) != BLOCK_FLAGS_NEEDED)
            continue;
        const char *name = reinterpret_cast<const char *>(start + ReadUlong(start + 16));
        if (std::memcmp(name, "CPU", 3) != 0)
            continue;
        const long index = std::strtol(name + 3, nullptr, 10);
        BindBlock(static_cast<ULONG>(cursorHigh) << 16,
                  index >= 0 && index < LONG_MAX ? static_cast<ULONG>(index) : MAX_CPUS);
    }
}

ULONG UnbindCpuCounters() { return ReleasePerf(); }

// Copies each range until a copy equals the live bytes, at most 5 times; the
// host may update a range while it is copied. A range longer than a
// snapshot slot is copied only as far as the slot goes.
ULONG SnapshotCounters(CpuSnapshot dest[MAX_CPUS]) {
    ULONG result = NO_ERROR;
    const ULONG count = UsedCpuCount();
    for (ULONG i = 0; i < count; ++i) {
        if (cpuStatus[i].load(std::memory_order_relaxed) == CPU_ABSENT)
            continue;
        const ULONG size = cpuRange[i].size < CPU_SNAPSHOT_BYTES ? cpuRange[i].size : CPU_SNAPSHOT_BYTES;
        const BYTE *live = cpuRange[i].start;
        if (size == 0 || live == nullptr)
            continue;  // an empty copy always matches
        bool consistent = false;
        for (ULONG tries = 0; tries < COPY_TRIES && !consistent; ++tries) {
            std::memcpy(dest[i].bytes, live, size);
            if (snapshotCopyHook != nullptr)
                snapshotCopyHook(live);
            consistent = std::memcmp(dest[i].bytes, live, size) == 0;
        }
        if (!consistent)
            result = ERROR_SNAPSHOT_INCONSISTENT;
    }
    return result;
}

namespace {

long double AddUnsignedLow(long double r, ULONG low) {
    // A low word with its top bit set is added in two 16-bit halves, so it
    // is never converted as a negative 32-bit number.
    if ((low & 0x80000000u) != 0) {
        r += static_cast<long double>(low >> 16) * 65536.0L;
        r += static_cast<long double>(low & 0xFFFFu);
        return r;
    }
    return r + static_cast<long double>(low);
}

}  // namespace

long double QwordToReal(const QWORD *value) {
    if (value == nullptr)
        return 0.0L;
    const ULONG low = value->ulLo;
    const ULONG high = value->ulHi;
    if ((high & 0x80000000u) == 0)
        return AddUnsignedLow(static_cast<long double>(high) * 4294967296.0L, low);
    const ULONG magnitudeLow = ~low + 1u;
    const ULONG magnitudeHigh = ~high + (magnitudeLow == 0 ? 1u : 0u);
    return AddUnsignedLow(static_cast<long double>(magnitudeHigh) * 4294967296.0L, magnitudeLow) * -1.0L;
}
