// The host counts every change of the set of processors whose counters move,
// without a system call; the statuses are re-read only when that count has
// moved. The tick runs while the sampler waits for hevSampleDone, so the
// next sample already divides by the new onlineCount.
#include "client/processor_set.h"

#include "host/kernel/kernel.h"
#include "sampling/counters.h"
#include "render/ring.h"
#include "sampling/sampler.h"

static ULONG processorChangesSeen;

void ReadCpuStatus() {
    for (ULONG i = 0; i < cpuCount; i++) {
        ULONG status = cpuStatus[i].load(std::memory_order_relaxed);
        DosGetProcessorStatus(i + 1, &status);
        cpuStatus[i].store(status, std::memory_order_relaxed);
    }
}

void RecountOnlineCpus() {
    ULONG online = 0;
    shownCount = 0;
    for (ULONG i = 0; i < cpuCount; i++) {
        const ULONG status = cpuStatus[i].load(std::memory_order_relaxed);
        if (status == CPU_ABSENT) {
            continue;
        }
        shownCpu[shownCount++] = i;
        if (status != CPU_OFFLINE) {
            online++;
        }
    }
    onlineCount.store(online, std::memory_order_relaxed);
}

void NoteProcessorChanges() { DosQueryProcessorChanges(&processorChangesSeen); }

void FollowProcessorChanges() {
    ULONG changes = processorChangesSeen;
    DosQueryProcessorChanges(&changes);
    if (changes == processorChangesSeen) {
        return;
    }
    processorChangesSeen = changes;
    ReadCpuStatus();
    RecountOnlineCpus();
}
