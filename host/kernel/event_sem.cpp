// Event semaphores: a post count that waiters sleep on with a futex, in a
// fixed table in static storage. Posting is one atomic increment and, only
// when someone waits, one wake-up call; a wait that finds the semaphore
// posted makes no system call. They are never destroyed, and no static
// destructor runs on them, because a thread may still be blocked on one
// while the process exits (the sampler thread is, when main returns).
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>

#include "host/kernel/boundary.h"
#include "host/kernel/no_destroy.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

constexpr ULONG kMaxSems = 64;

struct EventSem {
    // The futex word: waiters sleep while it is 0.
    std::atomic<uint32_t> postCount{0};
    std::atomic<ULONG> waiters{0};
};
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "a futex word is 32 bits");

struct Table {
    std::mutex creating;
    std::atomic<ULONG> used{0};
    detail::NoDestroy<EventSem> sems[kMaxSems];
};

detail::NoDestroy<Table> tableStorage;

Table &TheTable() {
    static Table *const table = tableStorage.Construct();
    return *table;
}

// Handles are 1 .. kMaxSems; nullptr for anything else. A semaphore is
// complete before its handle counts as used.
EventSem *Resolve(HEV hev) {
    Table &t = TheTable();
    if (hev == 0 || hev > t.used.load(std::memory_order_acquire))
        return nullptr;
    return t.sems[hev - 1].Get();
}

uint32_t *Word(EventSem *sem) { return reinterpret_cast<uint32_t *>(&sem->postCount); }

// Sleeps while the count is still 0, at most until the deadline (nullptr:
// no limit); returns early on a wake-up, a signal or a count already moved.
void SleepWhileReset(EventSem *sem, const timespec *deadline) {
    syscall(SYS_futex, Word(sem), FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, 0u, deadline, nullptr,
            FUTEX_BITSET_MATCH_ANY);
}

timespec DeadlineAfter(ULONG ms) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += static_cast<time_t>(ms / 1000);
    t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}

bool Passed(const timespec &deadline) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

}  // namespace

namespace test {

ULONG EventSemWaiters(HEV hev) {
    EventSem *sem = Resolve(hev);
    return sem != nullptr ? sem->waiters.load() : 0;
}

}  // namespace test
}  // namespace host

// Only unnamed semaphores exist here; flAttr (shared or not) makes no
// difference inside one process.
APIRET DosCreateEventSem(PCSZ pszName, HEV *phev, ULONG flAttr, BOOL fState) {
    if (phev == nullptr || pszName != nullptr || (flAttr & ~DC_SEM_SHARED) != 0)
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&] {
        host::Table &t = host::TheTable();
        std::lock_guard lock(t.creating);
        const ULONG used = t.used.load(std::memory_order_relaxed);
        if (used == host::kMaxSems)
            return ERROR_NOT_ENOUGH_MEMORY;
        host::EventSem *sem = t.sems[used].Construct();
        sem->postCount.store(fState ? 1 : 0, std::memory_order_relaxed);
        t.used.store(used + 1, std::memory_order_release);
        *phev = used + 1;
        return NO_ERROR;
    });
}

APIRET DosResetEventSem(HEV hev, ULONG *pulPostCt) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    const ULONG count = sem->postCount.exchange(0);
    if (pulPostCt != nullptr)
        *pulPostCt = count;
    return count == 0 ? ERROR_ALREADY_RESET : NO_ERROR;
}

// The count is raised before the waiters are looked at, and a waiter is
// counted before it looks at the count (both sequentially consistent), so
// either the poster sees the waiter and wakes it, or the waiter sees the
// post and does not sleep; a sleep on a count that is no longer 0 returns
// at once.
APIRET DosPostEventSem(HEV hev) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    const bool already = sem->postCount.fetch_add(1) != 0;
    if (sem->waiters.load() != 0)
        syscall(SYS_futex, host::Word(sem), FUTEX_WAKE | FUTEX_PRIVATE_FLAG, INT_MAX, nullptr, nullptr, 0);
    return already ? ERROR_ALREADY_POSTED : NO_ERROR;
}

APIRET DosWaitEventSem(HEV hev, ULONG ulTimeout) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    if (sem->postCount.load() != 0)
        return NO_ERROR;
    if (ulTimeout == SEM_IMMEDIATE_RETURN)
        return ERROR_TIMEOUT;
    const bool forever = ulTimeout == SEM_INDEFINITE_WAIT;
    const timespec deadline = host::DeadlineAfter(forever ? 0 : ulTimeout);
    sem->waiters.fetch_add(1);
    APIRET rc = NO_ERROR;
    while (sem->postCount.load() == 0) {
        if (!forever && host::Passed(deadline)) {
            rc = ERROR_TIMEOUT;
            break;
        }
        host::SleepWhileReset(sem, forever ? nullptr : &deadline);
    }
    sem->waiters.fetch_sub(1);
    return rc;
}

APIRET DosQueryEventSem(HEV hev, ULONG *pulPostCt) {
    if (pulPostCt == nullptr)
        return ERROR_INVALID_PARAMETER;
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    *pulPostCt = sem->postCount.load();
    return NO_ERROR;
}
