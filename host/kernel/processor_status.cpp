// Processor status through /sys/devices/system/cpu/cpuN/online, N being the
// processor number minus 1. A processor without that file (usually cpu0)
// cannot be taken offline and is always online. Writing needs root: when the
// kernel refuses our own write for lack of permission, the privileged helper
// run by pkexec makes the change, once polkit has authorised it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/kernel/boundary.h"
#include "host/kernel/paths.h"
#include "host/kernel/status_helper.h"

namespace host {
namespace {

// Processor numbers the kernel could ever have (NR_CPUS is at most 8192).
constexpr ULONG kMaxProcId = 8192;

std::string OnlinePath(ULONG procid) {
    return detail::SysfsRoot() + "/devices/system/cpu/cpu" + std::to_string(procid - 1) + "/online";
}

APIRET FromErrno(int err) { return err == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED; }

// The status in the online file; openErr is the errno of a failed open
// (ENOENT: there is no such file), else 0.
APIRET ReadOnline(ULONG procid, ULONG &status, int &openErr) {
    openErr = 0;
    const int fd = open(OnlinePath(procid).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        openErr = errno;
        return FromErrno(openErr);
    }
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    const int err = errno;
    close(fd);
    if (n != 1)
        return n < 0 ? FromErrno(err) : ERROR_ACCESS_DENIED;
    status = c == '0' ? PROC_OFFLINE : PROC_ONLINE;
    return NO_ERROR;
}

// Success only when the helper succeeded and the kernel now reports the
// new status.
APIRET SetThroughHelper(ULONG procid, ULONG status) {
    if (!detail::RunStatusHelper(procid - 1, status))
        return ERROR_ACCESS_DENIED;
    ULONG now = 0;
    int openErr = 0;
    return ReadOnline(procid, now, openErr) == NO_ERROR && now == status ? NO_ERROR : ERROR_ACCESS_DENIED;
}

}  // namespace
}  // namespace host

APIRET DosGetProcessorStatus(ULONG procid, PULONG pStatus) {
    if (procid == 0 || procid > host::kMaxProcId || pStatus == nullptr)
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&]() -> APIRET {
        int openErr = 0;
        const APIRET rc = host::ReadOnline(procid, *pStatus, openErr);
        if (openErr == ENOENT) {
            *pStatus = PROC_ONLINE;
            return NO_ERROR;
        }
        return rc;
    });
}

// The kernel either applies the write or refuses it; a refusal changes
// nothing and gives a non-zero code. A refusal for lack of permission goes
// to the helper when pkexec and the installed helper are there; a cancelled
// authentication is a refusal like any other.
APIRET DosSetProcessorStatus(ULONG procid, ULONG status) {
    if (procid == 0 || procid > host::kMaxProcId || (status != PROC_ONLINE && status != PROC_OFFLINE)) {
        return ERROR_INVALID_PARAMETER;
    }
    return host::detail::Guarded([&]() -> APIRET {
        const int fd = open(host::OnlinePath(procid).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            if (err == ENOENT)
                return status == PROC_ONLINE ? NO_ERROR : ERROR_ACCESS_DENIED;
            if ((err == EACCES || err == EPERM) && host::detail::StatusHelperAvailable()) {
                return host::SetThroughHelper(procid, status);
            }
            return host::FromErrno(err);
        }
        // As `echo 1 > online` writes it.
        const char *text = status == PROC_ONLINE ? "1\n" : "0\n";
        const ssize_t n = write(fd, text, 2);
        const int err = errno;
        const int closed = close(fd);
        if (n != 2)
            return n < 0 ? host::FromErrno(err) : ERROR_ACCESS_DENIED;
        return closed == 0 ? NO_ERROR : host::FromErrno(errno);
    });
}
