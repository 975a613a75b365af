// Threads on pthreads, and DosExit.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cxxabi.h>
#include <memory>

#include "host/kernel/boundary.h"

namespace host {
namespace {

// Callers ask for stacks sized for another system (8192 bytes); real code
// with library calls needs far more, so small requests are raised.
constexpr size_t kMinStack = 256 * 1024;

std::atomic<TID> nextTid{2};  // 1 is the process's first thread

struct Start {
    PFNTHREAD fn;
    ULONG param;
};

// The forced unwind of pthread_exit has no exception object, so binding the
// handler's reference to it trips the sanitizer's null-reference check.
__attribute__((no_sanitize("undefined"))) void *RunThread(void *arg) {
    std::unique_ptr<Start> start(static_cast<Start *>(arg));
    const Start s = *start;
    start.reset();
    try {
        s.fn(s.param);
    } catch (abi::__forced_unwind &) {
        throw;  // pthread_exit (DosExit) unwinds through here
    } catch (...) {
        // No exception leaves a thread of the C API; the thread just ends.
    }
    return nullptr;
}

size_t StackSize(ULONG requested) {
    size_t size = requested;
    if (size < kMinStack)
        size = kMinStack;
    if (size < static_cast<size_t>(PTHREAD_STACK_MIN))
        size = PTHREAD_STACK_MIN;
    const long page = sysconf(_SC_PAGESIZE);
    const size_t p = page > 0 ? static_cast<size_t>(page) : 4096;
    return (size + p - 1) / p * p;
}

}  // namespace
}  // namespace host

// flags: 0 runs the thread at once (the only mode supported). The thread is
// detached; it ends when its function returns or calls DosExit(EXIT_THREAD).
APIRET DosCreateThread(TID *ptid, PFNTHREAD pfn, ULONG param, ULONG flags, ULONG cbStack) {
    if (ptid == nullptr || pfn == nullptr || flags != 0)
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&]() -> APIRET {
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0)
            return ERROR_NOT_ENOUGH_MEMORY;
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
        pthread_attr_setstacksize(&attr, host::StackSize(cbStack));
        auto start = std::make_unique<host::Start>(host::Start{pfn, param});
        pthread_t thread;
        const int rc = pthread_create(&thread, &attr, host::RunThread, start.get());
        pthread_attr_destroy(&attr);
        if (rc != 0)
            return ERROR_NOT_ENOUGH_MEMORY;
        start.release();  // owned by the new thread now
        *ptid = host::nextTid.fetch_add(1);
        return NO_ERROR;
    });
}

// EXIT_PROCESS flushes the standard streams and ends the process at once,
// like _exit: no atexit handler and no static destructor runs, so threads
// that are still running never see destroyed objects.
void DosExit(ULONG action, ULONG result) {
    if (action == EXIT_THREAD)
        pthread_exit(nullptr);
    std::fflush(nullptr);
    _exit(static_cast<int>(result & 0xFF));
}
