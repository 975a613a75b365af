// The process-wide sampling state. All of it is constant-initialized and
// trivially destructible, so it stays valid while the process exits with the
// sampler thread still running.
#include "sampling/counters.h"
#include "sampling/sampler.h"
#include "sampling/snapshot_hook.h"

CpuRange cpuRange[MAX_CPUS];
ULONG boundCpuCount;
ULONG boundRowCount;
CpuSnapshot snapshotBefore[MAX_CPUS], snapshotAfter[MAX_CPUS];

std::atomic<ULONG> utilHistory[HISTORY_ROWS * HISTORY_SLOTS];
std::atomic<ULONG> sampleIndex;
std::atomic<ULONG> sampleIntervalMs;
std::atomic<ULONG> samplerRunning;
std::atomic<ULONG> onlineCount;
std::atomic<ULONG> cpuStatus[MAX_CPUS];
ULONG cpuCount;
HEV hevSampleDone;
TID tidSampler;

SnapshotCopyHook snapshotCopyHook;
