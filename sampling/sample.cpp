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

long double BusyCounter(const CpuSnapshot &snapshot) { return QwordToReal(&snapshot.busy); }

int64_t BusyWord(const CpuSnapshot &snapshot) {
    return static_cast<int64_t>((static_cast<uint64_t>(snapshot.busy.ulHi) << 32) | snapshot.busy.ulLo);
}

// busyAfter - busyBefore as an exact real. Two counts that are not negative
// differ by less than 2^63, so the difference is taken in integers and
// converted once, which gives the same value as converting both first.
long double BusyDelta(const CpuSnapshot &before, const CpuSnapshot &after, long double tBefore, long double tAfter) {
    const int64_t b = BusyWord(before), a = BusyWord(after);
    if (a >= 0 && b >= 0)
        return static_cast<long double>(a - b);
    long double busyBefore = BusyCounter(before);
    long double busyAfter = BusyCounter(after);
    // A negative counter is a running count, completed with the timer
    // reading taken just before its own snapshot.
    if (busyBefore < 0.0L)
        busyBefore += tBefore;
    if (busyAfter < 0.0L)
        busyAfter += tAfter;
    return busyAfter - busyBefore;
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

// The before-snapshot's timer reading, and the rows it took (those not
// absent then), kept from BeginSample to FinishSample. The window thread
// follows processor changes while the sampler sleeps, so a processor can
// become present inside an interval: it has no before-snapshot and reads 0
// in that sample, as one that leaves reads 0 in the sample it leaves in.
QWORD timeBefore{};
ULONG rowsBefore = 0;
bool takenBefore[MAX_CPUS];

}  // namespace

void BeginSample() {
    // Read before the snapshot looks at the statuses itself: a row that
    // becomes present in between is snapshotted but not counted as taken.
    rowsBefore = UsedCpuCount();
    for (ULONG i = 0; i < rowsBefore; ++i)
        takenBefore[i] = cpuStatus[i].load(relaxed) != CPU_ABSENT;
    // Each timer reading comes right before its own snapshot.
    DosTmrQueryTime(&timeBefore);
    SnapshotCounters(snapshotBefore);
}

void FinishSample() {
    ULONG total = 0;  // at most 100 * MAX_CPUS
    // The ring advances first: a reader during the storing finds the slot
    // being refilled still holding the values of 100 cycles earlier.
    const ULONG slot = (sampleIndex.load(relaxed) + 1) % HISTORY_SLOTS;
    sampleIndex.store(slot, relaxed);

    QWORD timeAfter{};
    DosTmrQueryTime(&timeAfter);
    SnapshotCounters(snapshotAfter);

    const long double tBefore = QwordToReal(&timeBefore);
    const long double tAfter = QwordToReal(&timeAfter);
    const long double elapsed = tAfter - tBefore;

    // Absent processors (not present) are neither sampled nor stored: their
    // rows are never written. An offline one stores 0; only the online ones
    // make up the average.
    const ULONG count = UsedCpuCount();
    for (ULONG i = 0; i < count; ++i) {
        const ULONG status = cpuStatus[i].load(relaxed);
        if (status == CPU_ABSENT)
            continue;
        ULONG value = 0;
        if (status == CPU_ONLINE && i < rowsBefore && takenBefore[i]) {
            long double delta = BusyDelta(snapshotBefore[i], snapshotAfter[i], tBefore, tAfter);
            if (delta != 0.0L && elapsed != 0.0L)
                delta /= elapsed;
            value = ToPercent(delta);
        }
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

void TakeSample() {
    BeginSample();
    DosSleep(sampleIntervalMs.load(relaxed));
    FinishSample();
}
