// The source behind DosConfigPerf and DosAliasPerfCtrs: the Linux counter
// blocks by default, a scripted one in tests (host/kernel/testing.h).
#pragma once

#include <cstdint>

#include "host/kernel/kernel.h"

namespace host {

class CounterHost {
public:
    CounterHost() = default;
    CounterHost(const CounterHost &) = delete;
    CounterHost &operator=(const CounterHost &) = delete;
    virtual ~CounterHost() = default;

    virtual APIRET ConfigPerf(ULONG entityType, ULONG command, ULONG entity, ULONG flags, PCSZ name,
                              ULONG reserved) = 0;
    // start and size are valid pointers.
    virtual APIRET AliasPerfCtrs(ULONG rangeType, ULONG cursor, PBYTE *start, ULONG *size) = 0;
    // Called on every DosTmrQueryTime, right after the clock was read.
    virtual void TimerRead(uint64_t nowNs) = 0;
    // How often the set of processors the counters find online has changed;
    // read by DosQueryProcessorChanges from any thread, without a system call.
    virtual ULONG ProcessorChanges() = 0;
};

namespace detail {

// The host in use: the one a test installed, else the Linux one.
CounterHost &ActiveCounterHost();
CounterHost &LinuxCounterHost();
// The clock behind DosTmrQueryTime (a test's, if one is installed).
uint64_t TimerNow();

}  // namespace detail
}  // namespace host
