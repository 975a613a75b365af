// The host counts every change of the set of processors whose counters move,
// without a system call; the statuses are re-read only when that count has
// moved. The tick runs before the sampler stores its next sample (it waits
// for hevSampleDone first), so that sample already divides by the new
// onlineCount.
#include "client/processor_set.h"

#include "dialogs/dialogs.h"
#include "host/kernel/kernel.h"
#include "sampling/counters.h"
#include "render/ring.h"
#include "sampling/sampler.h"

static ULONG processorChangesSeen;

static_assert(PROC_OFFLINE == CPU_OFFLINE && PROC_ONLINE == CPU_ONLINE && PROC_ABSENT == CPU_ABSENT,
              "the kernel's statuses are stored as they come");
static ULONG statusRead[MAX_CPUS];

void ReadCpuStatus() {
    for (ULONG i = 0; i < cpuCount; i++) {
        statusRead[i] = cpuStatus[i].load(std::memory_order_relaxed);
    }
    DosQueryProcessorStatuses(cpuCount, statusRead);
    for (ULONG i = 0; i < cpuCount; i++) {
        cpuStatus[i].store(statusRead[i], std::memory_order_relaxed);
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
    sampledRows.store(shownCount != 0 ? shownCpu[shownCount - 1] + 1 : 0, std::memory_order_relaxed);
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
    ShowProcessorChanges();
}
