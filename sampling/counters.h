// Binding of the per-processor counter blocks and consistent copies of their
// counter ranges. Everything here is process-wide and statically sized.
#pragma once

#include "host/types.h"

// Every processor number the kernel can have (the largest limit of common
// distribution kernels). Arrays sized by it are zero-initialised static
// storage: the rows a machine does not have are never written and cost no
// resident memory.
inline constexpr ULONG MAX_CPUS = 8192;

// Where one processor's aliased counter range lies; size 0 means no range.
struct CpuRange {
    ULONG size;
    const BYTE *start;
};

// A 48-byte copy of a counter range; the busy-time counter is the signed
// QWORD at byte 24, in units of the high-resolution timer.
inline constexpr ULONG CPU_SNAPSHOT_BYTES = 48;
inline constexpr ULONG BUSY_COUNTER_OFFSET = 24;
struct CpuSnapshot {
    BYTE bytes[CPU_SNAPSHOT_BYTES];
};

extern CpuRange cpuRange[MAX_CPUS];
extern ULONG boundCpuCount;  // blocks bound
extern ULONG boundRowCount;  // highest bound processor number + 1
extern CpuSnapshot snapshotBefore[MAX_CPUS], snapshotAfter[MAX_CPUS];

// Configures the counters and binds every "CPU" block; returns the code that
// ended the enumeration.
ULONG BindCpuCounters();
// Releases the counter configuration; returns the host's code.
ULONG UnbindCpuCounters();
// Copies the range of every processor 0 .. cpuCount - 1 that is not absent
// into dest; 0, or 14 when some range never matched its copy in 5 tries.
ULONG SnapshotCounters(CpuSnapshot dest[MAX_CPUS]);
// The signed 64-bit value {low, high} as an exact extended-precision real;
// a null pointer gives 0.
long double QwordToReal(const QWORD *value);
