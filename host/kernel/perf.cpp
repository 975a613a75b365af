// DosConfigPerf, DosAliasPerfCtrs and DosQueryProcessorChanges: argument
// checks, then the counter host.
#include <atomic>

#include "host/kernel/boundary.h"
#include "host/kernel/counter_host.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

// Null selects the Linux host. The pointer is not owned: nothing here deletes a host that is
// replaced.
std::atomic<CounterHost *> overrideHost{nullptr};

}  // namespace

namespace detail {

// Chosen afresh on every call. The acquire load pairs with the exchange in SetCounterHost, so a
// thread that sees a new host also sees what was written to it before it was installed.
CounterHost &ActiveCounterHost() {
    CounterHost *h = overrideHost.load(std::memory_order_acquire);
    return h != nullptr ? *h : LinuxCounterHost();
}

}  // namespace detail

namespace test {

// Returns the previous override so a test can put it back; null restores the Linux host. A
// replaced host must outlive calls already running on it, since they hold a plain reference.
CounterHost *SetCounterHost(CounterHost *counterHost) {
    return overrideHost.exchange(counterHost, std::memory_order_acq_rel);
}

}  // namespace test
}  // namespace host

APIRET DosConfigPerf(ULONG ulEntityType, ULONG ulCommand, ULONG ulEntity, ULONG ulFlags, PCSZ pszName,
                     ULONG ulReserved) {
    // Nothing is checked here: all six arguments reach the host as given, and its result is the
    // answer.
    return host::detail::Guarded([&] {
        return host::detail::ActiveCounterHost().ConfigPerf(ulEntityType, ulCommand, ulEntity, ulFlags, pszName,
                                                            ulReserved);
    });
}

APIRET DosAliasPerfCtrs(ULONG ulRangeType, ULONG ulCursor, PBYTE *ppbRangeStart, ULONG *pulRangeSize) {
    if (ppbRangeStart == nullptr || pulRangeSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&] {
        return host::detail::ActiveCounterHost().AliasPerfCtrs(ulRangeType, ulCursor, ppbRangeStart, pulRangeSize);
    });
}

APIRET DosQueryProcessorChanges(PULONG pulChanges) {
    // Tested before the host is asked, so past this point the call can only return NO_ERROR.
    if (pulChanges == nullptr)
        return ERROR_INVALID_PARAMETER;
    *pulChanges = host::detail::ActiveCounterHost().ProcessorChanges();
    return NO_ERROR;
}
