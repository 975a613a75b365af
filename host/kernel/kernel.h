// Kernel services: performance counters, timer, sleep, threads, priority,
// event semaphores, the single-instance marker, processor status, beep and
// exit. Implemented on Linux in this folder.
#pragma once

#include "host/types.h"

// Return codes the application looks at; the rest are ours.
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
// A change that needs an administrator's authentication, which was
// dismissed or refused.
inline constexpr APIRET ERROR_NOT_AUTHORIZED = 1223;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_ALREADY_EXISTS = 183;
inline constexpr APIRET ERROR_ALREADY_POSTED = 299;
inline constexpr APIRET ERROR_ALREADY_RESET = 300;
inline constexpr APIRET ERROR_TIMEOUT = 640;
inline constexpr APIRET ERROR_NO_MORE_ITEMS = 259;

// Performance counters.
// Release: DosConfigPerf(0, 4, 0, 0, nullptr, 0).
// Configure the "CPU" entities: DosConfigPerf(0x28, 0, 0, 0, "CPU", 0).
APIRET DosConfigPerf(ULONG ulEntityType, ULONG ulCommand, ULONG ulEntity, ULONG ulFlags, PCSZ pszName,
                     ULONG ulReserved);
// Range type 11 enumerates block headers at a cursor, 17 aliases the counter
// range of the block named by the cursor (high half = the block's cursor word).
APIRET DosAliasPerfCtrs(ULONG ulRangeType, ULONG ulCursor, PBYTE *ppbRangeStart, ULONG *pulRangeSize);
inline constexpr ULONG PERF_RANGE_ENUMERATE = 0x0B;
inline constexpr ULONG PERF_RANGE_ALIAS = 0x11;

// High-resolution timer: nanoseconds of a monotonic clock. The busy-time
// counters of the counter ranges are in the same unit.
APIRET DosTmrQueryTime(QWORD *pqwTime);
APIRET DosSleep(ULONG msec);

// Threads and priority.
using PFNTHREAD = void (*)(ULONG);
APIRET DosCreateThread(TID *ptid, PFNTHREAD pfn, ULONG param, ULONG flags, ULONG cbStack);
inline constexpr ULONG PRTYS_PROCESS = 0;
inline constexpr ULONG PRTYS_PROCESSTREE = 1;
inline constexpr ULONG PRTYS_THREAD = 2;
inline constexpr ULONG PRTYC_NOCHANGE = 0;
inline constexpr ULONG PRTYC_IDLETIME = 1;
inline constexpr ULONG PRTYC_REGULAR = 2;
inline constexpr ULONG PRTYC_TIMECRITICAL = 3;
inline constexpr ULONG PRTYC_FOREGROUNDSERVER = 4;
inline constexpr LONG PRTYD_MINIMUM = -31;
inline constexpr LONG PRTYD_MAXIMUM = 31;
APIRET DosSetPriority(ULONG scope, ULONG priorityClass, LONG delta, ULONG id);

inline constexpr ULONG EXIT_THREAD = 0;
inline constexpr ULONG EXIT_PROCESS = 1;
// EXIT_THREAD ends the calling thread only; EXIT_PROCESS ends the process with
// the given code after flushing standard output.
[[noreturn]] void DosExit(ULONG action, ULONG result);

// Event semaphores. They live for the whole process: a thread may still be
// waiting on one while the process exits.
inline constexpr ULONG SEM_INDEFINITE_WAIT = 0xFFFFFFFF;
inline constexpr ULONG SEM_IMMEDIATE_RETURN = 0;
inline constexpr ULONG DC_SEM_SHARED = 1;
APIRET DosCreateEventSem(PCSZ pszName, HEV *phev, ULONG flAttr, BOOL fState);
APIRET DosResetEventSem(HEV hev, ULONG *pulPostCt);
APIRET DosPostEventSem(HEV hev);
APIRET DosWaitEventSem(HEV hev, ULONG ulTimeout);
APIRET DosQueryEventSem(HEV hev, ULONG *pulPostCt);

// Named shared memory; used as the single-instance marker. A second live
// holder of the same name gets ERROR_ALREADY_EXISTS.
inline constexpr ULONG PAG_READ = 0x1;
inline constexpr ULONG PAG_WRITE = 0x2;
inline constexpr ULONG PAG_COMMIT = 0x10;
APIRET DosAllocSharedMem(PVOID *ppb, PCSZ pszName, ULONG cb, ULONG flags);
APIRET DosFreeMem(PVOID pb);
// Why the last DosAllocSharedMem of a name failed, other than because a
// live holder has it: one line naming the file or directory. Empty after a
// success or ERROR_ALREADY_EXISTS. The text stays until the next call.
PCSZ HostMarkerError();

// Processor status, processors numbered from 1.
inline constexpr ULONG PROC_OFFLINE = 0;
inline constexpr ULONG PROC_ONLINE = 1;
// Not present: the machine has no such processor now (it may come later).
inline constexpr ULONG PROC_ABSENT = 2;
APIRET DosGetProcessorStatus(ULONG procid, PULONG pStatus);
APIRET DosSetProcessorStatus(ULONG procid, ULONG status);
// The statuses of processors 1 .. count into statuses[0 .. count - 1], the
// present list read once: what DosGetProcessorStatus answers for each. An
// entry whose status cannot be read keeps its value.
APIRET DosQueryProcessorStatuses(ULONG count, PULONG statuses);
// Stores how many times the set of processors, as the counter ranges see
// it, has changed since the counters were configured: a processor taken
// offline or back online by anyone, or one that came or went. It costs no
// system call, so a caller can compare it once per sample and re-read the
// statuses only when it moved.
APIRET DosQueryProcessorChanges(PULONG pulChanges);

// Sound: frequency in hertz, duration in milliseconds.
APIRET DosBeep(ULONG frequency, ULONG duration);
