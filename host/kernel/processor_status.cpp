// Processor status through /sys/devices/system/cpu/cpuN/online, N being the
// processor number minus 1. A processor without that file (usually cpu0)
// cannot be taken offline and is always online.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/kernel/boundary.h"
#include "host/kernel/paths.h"

namespace host {
namespace {

// Processor numbers the kernel could ever have (NR_CPUS is at most 8192).
constexpr ULONG kMaxProcId = 8192;

std::string OnlinePath(ULONG procid) {
    return detail::SysfsRoot() + "/devices/system/cpu/cpu" + std::to_string(procid - 1) + "/online";
}

APIRET FromErrno(int err) {
    return err == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED;
}

}  // namespace
}  // namespace host

APIRET DosGetProcessorStatus(ULONG procid, PULONG pStatus) {
    if (procid == 0 || procid > host::kMaxProcId || pStatus == nullptr) return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&]() -> APIRET {
        const int fd = open(host::OnlinePath(procid).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) return host::FromErrno(errno);
            *pStatus = PROC_ONLINE;
            return NO_ERROR;
        }
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        const int err = errno;
        close(fd);
        if (n != 1) return n < 0 ? host::FromErrno(err) : ERROR_ACCESS_DENIED;
        *pStatus = c == '0' ? PROC_OFFLINE : PROC_ONLINE;
        return NO_ERROR;
    });
}

// The kernel either applies the write or refuses it; a refusal changes
// nothing and gives a non-zero code.
APIRET DosSetProcessorStatus(ULONG procid, ULONG status) {
    if (procid == 0 || procid > host::kMaxProcId || (status != PROC_ONLINE && status != PROC_OFFLINE)) {
        return ERROR_INVALID_PARAMETER;
    }
    return host::detail::Guarded([&]() -> APIRET {
        const int fd = open(host::OnlinePath(procid).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return status == PROC_ONLINE ? NO_ERROR : ERROR_ACCESS_DENIED;
            return host::FromErrno(errno);
        }
        // As `echo 1 > online` writes it.
        const char *text = status == PROC_ONLINE ? "1\n" : "0\n";
        const ssize_t n = write(fd, text, 2);
        const int err = errno;
        const int closed = close(fd);
        if (n != 2) return n < 0 ? host::FromErrno(err) : ERROR_ACCESS_DENIED;
        return closed == 0 ? NO_ERROR : host::FromErrno(errno);
    });
}
