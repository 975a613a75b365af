// Sample computation, the history ring and the sampler thread, and the state
// shared between the window thread and the sampler thread. Shared words are
// 32-bit atomics used with relaxed loads and stores; the handshake semaphore
// hevSampleDone orders everything else.
#pragma once

#include <atomic>

#include "host/types.h"
#include "sampling/counters.h"
#include "winstate/handles.h"

inline constexpr ULONG HISTORY_SLOTS = 100;
// Row r holds processor r (the kernel's number); the average has a row of
// its own after every possible processor.
inline constexpr ULONG HISTORY_ROWS = MAX_CPUS + 1;
inline constexpr ULONG AVERAGE_ROW = MAX_CPUS;
// Values of cpuStatus.
inline constexpr ULONG CPU_OFFLINE = 0, CPU_ONLINE = 1, CPU_ABSENT = 2;

// Percentages 0..100; element (row r, slot s) at r * HISTORY_SLOTS + s.
extern std::atomic<ULONG> utilHistory[HISTORY_ROWS * HISTORY_SLOTS];
extern std::atomic<ULONG> sampleIndex;  // slot of the newest sample, 0..99
extern std::atomic<ULONG> sampleIntervalMs;  // sleep between the two snapshots
extern std::atomic<ULONG> samplerRunning;  // a new cycle starts only while non-zero
extern std::atomic<ULONG> onlineCount;  // divisor of the average
extern std::atomic<ULONG> cpuStatus[MAX_CPUS];  // CPU_ONLINE, CPU_OFFLINE, CPU_ABSENT
extern ULONG cpuCount;  // processor rows bound; set once before the sampler starts
// Every row from this one on is absent, so the sampler looks at rows
// 0 .. sampledRows - 1 only (of cpuCount): on a machine of 8,192 possible
// and 16 present processors it walks 16 rows, not 8,192. MAX_CPUS until the
// window thread first recounts.
extern std::atomic<ULONG> sampledRows;
extern HEV hevSampleDone;
extern TID tidSampler;

inline constexpr ULONG SAMPLE_TIMER_ID = 1000;

// A sampling cycle in two halves around the sleep: the before-snapshot,
// then the advance of the ring, the after-snapshot and the stored values.
void BeginSample();
void FinishSample();
// One whole sampling cycle on the calling thread: both halves around a sleep
// of sampleIntervalMs.
void TakeSample();
// Entry of the sampler thread; the parameter is not read.
void SamplerThread(ULONG param);
