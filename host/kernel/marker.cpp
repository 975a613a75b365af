// Named shared memory, used by the program as its single-instance marker.
// A name is held through an exclusive, non-blocking flock on a file of its
// own; the kernel drops the lock when the holder ends, however it ends, so a
// copy killed with SIGKILL never blocks the next start. The files are never
// removed: removing one while another process opens it would let two
// holders lock two different files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "host/kernel/boundary.h"
#include "host/kernel/no_destroy.h"
#include "host/kernel/marker_dir.h"
#include "host/kernel/testing.h"

namespace host {
namespace {

constexpr size_t kMaxBlocks = 32;
constexpr size_t kMaxNameChars = 128;

struct Block {
    void *address = nullptr;
    size_t length = 0;
    int lockFd = -1;
};

struct Blocks {
    std::mutex mutex;
    Block blocks[kMaxBlocks];
};

detail::NoDestroy<Blocks> blocksStorage;

Blocks &TheBlocks() {
    static Blocks *const blocks = blocksStorage.Construct();
    return *blocks;
}

// The name as one safe file-name component: letters (upper-cased, names are
// case-insensitive), digits, '-' and '_' are kept, every other byte becomes
// '_', so no separator and no "." or ".." can come through; long names are
// cut short.
std::string FileName(PCSZ name) {
    std::string out;
    for (const char *p = name; *p != '\0' && out.size() < kMaxNameChars; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        out += (std::isalnum(c) != 0 && c < 0x80) || c == '-' ? static_cast<char>(std::toupper(c)) : '_';
    }
    return out + ".lock";
}

APIRET FromErrno(int err) {
    switch (err) {
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EWOULDBLOCK:
        return ERROR_ALREADY_EXISTS;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// Why the last named allocation failed, for HostMarkerError; guarded by the
// blocks' mutex.
char lastError[512];

void SetLastError(const std::string &why) {
    const size_t n = std::min(why.size(), sizeof lastError - 1);
    std::memcpy(lastError, why.data(), n);
    lastError[n] = '\0';
}

// Opens and locks the name's file; returns the descriptor, or -errno with
// the reason in lastError (none for a name another holder has).
int LockName(PCSZ name) {
    const detail::MarkerDir dir = detail::FindMarkerDir();
    if (dir.path.empty()) {
        SetLastError(dir.error);
        return -EACCES;
    }
    const std::string path = dir.path + "/veldrake-" + FileName(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int err = errno;
        SetLastError("cannot open marker " + path + ": " + std::strerror(err));
        return -err;
    }
    struct stat st {};
    // Only a regular file of our own counts, even in a directory of our own.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        SetLastError("marker " + path + " is not a plain file of this user");
        return -EACCES;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err != EWOULDBLOCK)
            SetLastError("cannot lock marker " + path + ": " + std::strerror(err));
        return -err;
    }
    return fd;
}

}  // namespace

namespace test {

std::string MarkerPath(PCSZ name) {
    const detail::MarkerDir dir = detail::FindMarkerDir();
    return dir.path.empty() ? std::string() : dir.path + "/veldrake-" + FileName(name);
}

}  // namespace test
}  // namespace host

// The memory itself is private to the process: while a name is held nobody
// else can open it, so there is nothing to share. Without a name this is a
// plain zero-filled allocation.
APIRET DosAllocSharedMem(PVOID *ppb, PCSZ pszName, ULONG cb, ULONG flags) {
    if (ppb == nullptr || cb == 0 || (pszName != nullptr && pszName[0] == '\0') ||
        (flags & ~(PAG_READ | PAG_WRITE | PAG_COMMIT)) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    return host::detail::Guarded([&]() -> APIRET {
        host::Blocks &b = host::TheBlocks();
        std::lock_guard lock(b.mutex);
        host::lastError[0] = '\0';
        host::Block *slot = nullptr;
        for (host::Block &candidate : b.blocks) {
            if (candidate.address == nullptr) {
                slot = &candidate;
                break;
            }
        }
        if (slot == nullptr) {
            host::SetLastError("too many blocks of shared memory");
            return ERROR_NOT_ENOUGH_MEMORY;
        }
        int fd = -1;
        if (pszName != nullptr) {
            fd = host::LockName(pszName);
            if (fd < 0)
                return host::FromErrno(-fd);
        }
        void *address = mmap(nullptr, cb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (address == MAP_FAILED) {
            host::SetLastError(std::string("cannot map shared memory: ") + std::strerror(errno));
            if (fd >= 0)
                close(fd);
            return ERROR_NOT_ENOUGH_MEMORY;
        }
        *slot = host::Block{address, cb, fd};
        *ppb = address;
        return NO_ERROR;
    });
}

// Releases the memory and, for a named block, the name.
APIRET DosFreeMem(PVOID pb) {
    if (pb == nullptr)
        return ERROR_INVALID_PARAMETER;
    host::Blocks &b = host::TheBlocks();
    std::lock_guard lock(b.mutex);
    for (host::Block &block : b.blocks) {
        if (block.address != pb)
            continue;
        munmap(block.address, block.length);
        if (block.lockFd >= 0)
            close(block.lockFd);
        block = host::Block{};
        return NO_ERROR;
    }
    return ERROR_INVALID_PARAMETER;
}

PCSZ HostMarkerError() {
    host::Blocks &b = host::TheBlocks();
    std::lock_guard lock(b.mutex);
    return host::lastError;
}
