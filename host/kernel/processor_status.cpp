// Processor status through /sys/devices/system/cpu/cpuN/online, N being the
// processor number minus 1. A processor that is not in the present list is
// absent; a present processor without that file (usually cpu0) cannot be
// taken offline and is always online. Writing needs root: when the
// kernel refuses our own write for lack of permission, the privileged helper
// run by pkexec makes the change, once polkit has authorised it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/kernel/cpu_list.h"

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

// The present processors as a bit set (bit n: Linux processor n); false
// when the list cannot be read, and then every processor counts as present.
bool ReadPresent(uint64_t (&bits)[kMaxProcId / 64]) {
    char text[16 * 1024];
    uint32_t numbers[kMaxProcId];
    const int fd = open((detail::SysfsRoot() + "/devices/system/cpu/present").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    const size_t count = detail::ParseCpuList(text, numbers, kMaxProcId);
    for (size_t k = 0; k < count; ++k)
        bits[numbers[k] / 64] |= uint64_t{1} << (numbers[k] % 64);
    return true;
}

bool InSet(const uint64_t (&bits)[kMaxProcId / 64], ULONG cpu) { return (bits[cpu / 64] >> (cpu % 64) & 1) != 0; }

// The status of a present processor.
APIRET ReadPresentStatus(ULONG procid, ULONG &status) {
    int openErr = 0;
    const APIRET rc = ReadOnline(procid, status, openErr);
    if (openErr == ENOENT) {
        status = PROC_ONLINE;
        return NO_ERROR;
    }
    return rc;
}

// Success only when the helper succeeded and the kernel now reports the
// new status; an authentication that was dismissed or refused is
// ERROR_NOT_AUTHORIZED, so that a caller changing several processors can
// stop asking.
APIRET SetThroughHelper(ULONG procid, ULONG status) {
    const int code = detail::RunStatusHelper(procid - 1, status);
    if (code == detail::PKEXEC_DISMISSED || code == detail::PKEXEC_NOT_AUTHORIZED)
        return ERROR_NOT_AUTHORIZED;
    if (code != 0)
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
        uint64_t present[host::kMaxProcId / 64] = {};
        if (host::ReadPresent(present) && !host::InSet(present, procid - 1)) {
            *pStatus = PROC_ABSENT;
            return NO_ERROR;
        }
        return host::ReadPresentStatus(procid, *pStatus);
    });
}

// The first status that cannot be read gives the result; the others are
// still read.
APIRET DosQueryProcessorStatuses(ULONG count, PULONG statuses) {
    if (count > host::kMaxProcId || (count != 0 && statuses == nullptr))
        return ERROR_INVALID_PARAMETER;
    return host::detail::Guarded([&]() -> APIRET {
        uint64_t present[host::kMaxProcId / 64] = {};
        const bool known = host::ReadPresent(present);
        APIRET result = NO_ERROR;
        for (ULONG i = 0; i < count; ++i) {
            if (known && !host::InSet(present, i)) {
                statuses[i] = PROC_ABSENT;
                continue;
            }
            ULONG status = statuses[i];
            const APIRET rc = host::ReadPresentStatus(i + 1, status);
            if (rc == NO_ERROR)
                statuses[i] = status;
            else if (result == NO_ERROR)
                result = rc;
        }
        return result;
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
