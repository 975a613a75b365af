// One sampling cycle: two snapshots around a sleep of the sample interval,
// turned into a busy percentage per processor and the average over the
// online processors, stored in the next slot of the history ring.
#include <cstdint>
#include <cstring>
#include <limits>

#include "host/kernel/kernel.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the sample arithmetic needs long double with a 64-bit significand");

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr ULONG MAX_PERCENT = 100;

long double BusyCounter(const CpuSnapshot &snapshot) {
    QWORD busy;
    std::memcpy(&busy, snapshot.bytes + BUSY_COUNTER_OFFSET, sizeof busy);
    return QwordToReal(&busy);
}

// Percentage of a busy ratio: truncated toward zero and clamped to 0..100
// as a whole (no 32-bit wrap of large values). A negative result (a counter
// that went backwards) gives 0, as does -0.5 %, which truncates to 0;
// anything above 100 gives 100.
ULONG ToPercent(long double ratio) {
    const long double scaled = ratio * 100.0L;
    if (!(scaled < static_cast<long double>(MAX_PERCENT + 1)))
        return MAX_PERCENT;
    if (!(scaled > -1.0L))
        return 0;
    return static_cast<ULONG>(static_cast<int64_t>(scaled));  // -1 < scaled < 101
}

}  // namespace

void TakeSample() {
    ULONG total = 0;  // at most 100 * MAX_CPUS
    // The ring advances first: a reader during the cycle finds the slot
    // being refilled still holding the values of 100 cycles earlier.
    const ULONG slot = (sampleIndex.load(relaxed) + 1) % HISTORY_SLOTS;
    sampleIndex.store(slot, relaxed);

    // Each timer reading comes right before its own snapshot.
    QWORD timeBefore{}, timeAfter{};
    DosTmrQueryTime(&timeBefore);
    SnapshotCounters(snapshotBefore);
    DosSleep(sampleIntervalMs.load(relaxed));
    DosTmrQueryTime(&timeAfter);
    SnapshotCounters(snapshotAfter);

    const long double tBefore = QwordToReal(&timeBefore);
    const long double tAfter = QwordToReal(&timeAfter);
    const long double elapsed = tAfter - tBefore;

    // Absent processors (not present) are neither sampled nor stored: their
    // rows are never written. An offline one stores 0; only the online ones
    // make up the average.
    const ULONG count = cpuCount < MAX_CPUS ? cpuCount : MAX_CPUS;
    for (ULONG i = 0; i < count; ++i) {
        const ULONG status = cpuStatus[i].load(relaxed);
        if (status == CPU_ABSENT)
            continue;
        long double busyBefore = BusyCounter(snapshotBefore[i]);
        long double busyAfter = BusyCounter(snapshotAfter[i]);
        // A negative counter is a running count, completed with the timer
        // reading taken just before its own snapshot.
        if (busyBefore < 0.0L)
            busyBefore += tBefore;
        if (busyAfter < 0.0L)
            busyAfter += tAfter;
        long double delta = busyAfter - busyBefore;
        if (delta != 0.0L && elapsed != 0.0L)
            delta /= elapsed;
        const ULONG value = status == CPU_ONLINE ? ToPercent(delta) : 0;
        utilHistory[i * HISTORY_SLOTS + slot].store(value, relaxed);
        total += value;
    }

    // The truncated mean over the online processors; with none online
    // (or none bound) the average is 0. A status change that the sampler sees
    // before the matching onlineCount cannot push it past 100.
    const ULONG online = onlineCount.load(relaxed);
    ULONG average = online != 0 ? total / online : 0;
    if (average > MAX_PERCENT)
        average = MAX_PERCENT;
    utilHistory[AVERAGE_ROW * HISTORY_SLOTS + slot].store(average, relaxed);
}
