/*
 * Switches one processor on or off by writing a single character to its `online` file under the
 * given directory. Arguments are checked before any file is opened, and the number must then
 * appear in the `present` list before the `online` path is built from it. Each failure prints its
 * reason to stderr and becomes a distinct kind of exit code.
 */
#include "privileged/set_cpu_online.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace veldrake::privileged {
namespace {

// 1 to 4 decimal digits, no sign, no blank, no leading zero except "0".
bool ParseNumber(const char *text, unsigned &number) {
    const size_t length = std::strlen(text);
    // The length limit keeps the value at 9999 or less, so the sum below cannot overflow; "0"
    // passes, "07" does not.
    if (length == 0 || length > 4 || (text[0] == '0' && length > 1))
        return false;
    number = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

// Reads the next number of a cpu list at text, moving past it.
bool ReadListNumber(const char *&text, unsigned &number) {
    if (*text < '0' || *text > '9')
        return false;
    number = 0;
    while (*text >= '0' && *text <= '9') {
        number = number * 10 + static_cast<unsigned>(*text++ - '0');
        // Checked after every digit, so the value is at most 10000009 here and cannot wrap round,
        // however long the digit run.
        if (number > 1000000)
            return false;
    }
    return true;
}

// Whether cpu is in a kernel cpu list such as "0-3,6,8-11\n". A list not
// in that form holds no processor.
bool InCpuList(const char *text, unsigned cpu) {
    bool found = false;
    for (;;) {
        unsigned first = 0, last = 0;
        if (!ReadListNumber(text, first))
            return false;
        // A lone number is a range of one: "6" gives 6 to 6.
        last = first;
        if (*text == '-' && !ReadListNumber(++text, last))
            return false;
        if (last < first)
            return false;
        // A match does not end the scan, because a malformed tail must still void the list:
        // "0-3,x" is false even for processor 2.
        found = found || (first <= cpu && cpu <= last);
        if (*text != ',')
            break;
        ++text;
    }
    return (*text == '\0' || std::strcmp(text, "\n") == 0) && found;
}

int Refuse(int code, const char *what, const std::string &path, int err) {
    std::fprintf(stderr, "veldrake-set-cpu-online: %s %s: %s\n", what, path.c_str(), std::strerror(err));
    return code;
}

}  // namespace

int SetCpuOnline(int argc, const char *const *argv, const char *cpuDir) {
    unsigned cpu = 0;
    if (argc != 3 || !ParseNumber(argv[1], cpu) || (std::strcmp(argv[2], "0") != 0 && std::strcmp(argv[2], "1") != 0)) {
        std::fprintf(stderr, "usage: veldrake-set-cpu-online <processor number> <0|1>\n");
        return kBadArguments;
    }

    const std::string present = std::string(cpuDir) + "/present";
    const int listFd = open(present.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (listFd < 0)
        return Refuse(kNoSuchProcessor, "cannot open", present, errno);
    char list[4096];
    const ssize_t n = read(listFd, list, sizeof list - 1);
    // Saved before close, which may overwrite errno.
    const int readErr = errno;
    close(listFd);
    if (n < 0)
        return Refuse(kNoSuchProcessor, "cannot read", present, readErr);
    // The read left one byte spare, so n is at most 4095 and the terminator fits.
    list[n] = '\0';
    if (!InCpuList(list, cpu)) {
        std::fprintf(stderr, "veldrake-set-cpu-online: processor %u is not present\n", cpu);
        return kNoSuchProcessor;
    }

    const std::string online = std::string(cpuDir) + "/cpu" + std::to_string(cpu) + "/online";
    const int fd = open(online.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // No such file, or a symbolic link in its place: nothing to switch.
        const bool missing = err == ENOENT || err == ENOTDIR || err == ELOOP || err == EISDIR;
        return Refuse(missing ? kNoSuchProcessor : kRefused, "cannot open", online, err);
    }
    const ssize_t written = write(fd, argv[2], 1);
    // A write of zero bytes sets no errno, so EIO stands in for it.
    const int writeErr = written < 0 ? errno : EIO;
    // A close error counts only after a full write; otherwise the write's own error is reported
    // below.
    if (close(fd) != 0 && written == 1)
        return Refuse(kRefused, "cannot write", online, errno);
    if (written != 1)
        return Refuse(kRefused, "cannot write", online, writeErr);
    return kDone;
}

}  // namespace veldrake::privileged
