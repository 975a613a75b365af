// DosSetPriority. "Time-critical" becomes SCHED_FIFO when the process may
// have it (root, or RLIMIT_RTPRIO > 0). Otherwise the thread stays as it is:
// a normal user can neither get real-time scheduling nor a negative nice
// value, and a lowered priority cannot be raised again, so nothing is ever
// lowered. Success means "running at the best priority this process may
// have"; failure codes are for invalid arguments only.
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

#include "host/kernel/boundary.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

std::atomic<APIRET> forcedResult{NO_ERROR};

// Highest SCHED_FIFO priority this process may use; 0 when none. Root is
// kept to the lower half of the range, below the kernel's own threads.
int FifoCeiling() {
    const int max = sched_get_priority_max(SCHED_FIFO);
    if (geteuid() == 0)
        return max / 2;
    rlimit rl{};
    if (getrlimit(RLIMIT_RTPRIO, &rl) != 0 || rl.rlim_cur == 0)
        return 0;
    return rl.rlim_cur == RLIM_INFINITY || rl.rlim_cur > static_cast<rlim_t>(max) ? max : static_cast<int>(rl.rlim_cur);
}

void RaiseToTimeCritical(LONG delta) {
    const int ceiling = FifoCeiling();
    const int min = sched_get_priority_min(SCHED_FIFO);
    if (ceiling < min)
        return;
    // delta -31 .. +31 spreads over min .. ceiling.
    const int target = min + (delta - PRTYD_MINIMUM) * (ceiling - min) / (PRTYD_MAXIMUM - PRTYD_MINIMUM);
    int policy = SCHED_OTHER;
    sched_param current{};
    if (pthread_getschedparam(pthread_self(), &policy, &current) != 0)
        return;
    if ((policy == SCHED_FIFO || policy == SCHED_RR) && current.sched_priority >= target)
        return;
    sched_param wanted{};
    wanted.sched_priority = target;
    // Refused (for instance in a container without CAP_SYS_NICE): stay as is.
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &wanted);
}

}  // namespace

namespace test {

void ForcePriorityResult(APIRET rc) { forcedResult.store(rc); }

}  // namespace test
}  // namespace host

// Only the calling thread (id 0) and the whole process (id 0) are supported.
// Every class other than time-critical, and the process scope, would lower
// the priority or make no difference here, so they leave things as they are.
APIRET DosSetPriority(ULONG scope, ULONG priorityClass, LONG delta, ULONG id) {
    if (scope > PRTYS_THREAD || priorityClass > PRTYC_FOREGROUNDSERVER || delta < PRTYD_MINIMUM ||
        delta > PRTYD_MAXIMUM || id != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    return host::detail::Guarded([&] {
        const APIRET forced = host::forcedResult.load();
        if (forced != NO_ERROR)
            return forced;
        if (scope == PRTYS_THREAD && priorityClass == PRTYC_TIMECRITICAL)
            host::RaiseToTimeCritical(delta);
        return NO_ERROR;
    });
}
