// Event semaphores: mutex + condition variable + post count, in a fixed
// table in static storage. They are never destroyed, and no static
// destructor runs on them, because a thread may still be blocked on one
// while the process exits (the sampler thread is, when main returns).
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "host/kernel/boundary.h"
#include "host/kernel/no_destroy.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

constexpr ULONG kMaxSems = 64;

struct EventSem {
    std::mutex mutex;
    std::condition_variable posted;
    ULONG postCount = 0;
    ULONG waiters = 0;
};

struct Table {
    std::mutex mutex;
    ULONG used = 0;
    detail::NoDestroy<EventSem> sems[kMaxSems];
};

detail::NoDestroy<Table> tableStorage;

Table &TheTable() {
    static Table *const table = tableStorage.Construct();
    return *table;
}

// Handles are 1 .. kMaxSems; nullptr for anything else.
EventSem *Resolve(HEV hev) {
    Table &t = TheTable();
    std::lock_guard lock(t.mutex);
    if (hev == 0 || hev > t.used)
        return nullptr;
    return t.sems[hev - 1].Get();
}

}  // namespace

namespace test {

ULONG EventSemWaiters(HEV hev) {
    EventSem *sem = Resolve(hev);
    if (sem == nullptr)
        return 0;
    std::lock_guard lock(sem->mutex);
    return sem->waiters;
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
        std::lock_guard lock(t.mutex);
        if (t.used == host::kMaxSems)
            return ERROR_NOT_ENOUGH_MEMORY;
        host::EventSem *sem = t.sems[t.used].Construct();
        sem->postCount = fState ? 1 : 0;
        *phev = ++t.used;
        return NO_ERROR;
    });
}

APIRET DosResetEventSem(HEV hev, ULONG *pulPostCt) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    if (pulPostCt != nullptr)
        *pulPostCt = sem->postCount;
    if (sem->postCount == 0)
        return ERROR_ALREADY_RESET;
    sem->postCount = 0;
    return NO_ERROR;
}

APIRET DosPostEventSem(HEV hev) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    const bool already = sem->postCount != 0;
    ++sem->postCount;
    sem->posted.notify_all();
    return already ? ERROR_ALREADY_POSTED : NO_ERROR;
}

APIRET DosWaitEventSem(HEV hev, ULONG ulTimeout) {
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    return host::detail::Guarded([&] {
        std::unique_lock lock(sem->mutex);
        const auto isPosted = [sem] { return sem->postCount != 0; };
        if (isPosted())
            return NO_ERROR;
        if (ulTimeout == SEM_IMMEDIATE_RETURN)
            return ERROR_TIMEOUT;
        ++sem->waiters;
        bool ok = true;
        if (ulTimeout == SEM_INDEFINITE_WAIT) {
            sem->posted.wait(lock, isPosted);
        } else {
            ok = sem->posted.wait_for(lock, std::chrono::milliseconds(ulTimeout), isPosted);
        }
        --sem->waiters;
        return ok ? NO_ERROR : ERROR_TIMEOUT;
    });
}

APIRET DosQueryEventSem(HEV hev, ULONG *pulPostCt) {
    if (pulPostCt == nullptr)
        return ERROR_INVALID_PARAMETER;
    host::EventSem *sem = host::Resolve(hev);
    if (sem == nullptr)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    *pulPostCt = sem->postCount;
    return NO_ERROR;
}
