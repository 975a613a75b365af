// Makes the calling thread's file access that of a normal user for as long
// as it lives, so permission bits count even when the tests run as root:
// there the thread's filesystem uid becomes nobody's (65534), which also
// drops its file capabilities; for a normal user nothing changes. A child
// started meanwhile gets its full rights back when it executes a program.
#pragma once

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

class UnprivilegedFiles {
public:
    UnprivilegedFiles() : root_(geteuid() == 0) {
        if (root_)
            setfsuid(kNobody);
    }
    ~UnprivilegedFiles() {
        if (root_)
            setfsuid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles &) = delete;
    UnprivilegedFiles &operator=(const UnprivilegedFiles &) = delete;

    // The temporary directories of root are 0700: open one for nobody.
    static void LetEveryoneIn(const std::string &dir) { chmod(dir.c_str(), 0755); }

private:
    static constexpr uid_t kNobody = 65534;
    bool root_;
};
