// pkexec runs the helper with a fixed argument vector, no shell; the helper
// is found relative to our own executable (the install layout puts it in
// <prefix>/libexec/veldrake/), never through the environment.
#include "host/kernel/status_helper.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>

#include "host/kernel/dispatching_wait.h"
#include "host/kernel/testing.h"
#include "host/kernel/trusted_path.h"

extern char **environ;

namespace host {
namespace {

constexpr const char *kPkexec = "/usr/bin/pkexec";

std::atomic<DispatchingWait> dispatchingWait{nullptr};

struct Launch {
    std::mutex mutex;
    std::string launcher, helper;  // test overrides; empty: the real ones
};

Launch &TheLaunch() {
    static Launch launch;
    return launch;
}

bool IsExecutableFile(const std::string &path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The launcher and the helper to run, and whose the helper must be: root's,
// or for a test's stand-in the test's own user's.
void Paths(std::string &launcher, std::string &helper, uid_t &owner) {
    Launch &l = TheLaunch();
    {
        std::lock_guard lock(l.mutex);
        launcher = l.launcher;
        helper = l.helper;
    }
    if (launcher.empty())
        launcher = kPkexec;
    owner = helper.empty() ? 0 : geteuid();
    if (helper.empty())
        helper = detail::InstalledHelperPath();
}

// Waits for the child, dispatching messages meanwhile when a wait is
// installed; its exit code, or -1 when it did not exit by itself.
int ExitCode(pid_t pid) {
    int status = 0;
    bool ended = false;
    auto reap = [&](int options) {
        const pid_t r = waitpid(pid, &status, options);
        if (r == pid || (r < 0 && errno != EINTR)) {
            ended = true;
            if (r < 0)
                status = -1;
        }
    };
    if (DispatchingWait wait = dispatchingWait.load()) {
        const bool ending = wait([&] {
            if (!ended)
                reap(WNOHANG);
            return ended;
        });
        // Closed while pkexec waits for the password: the change is
        // abandoned. Once pkexec runs the helper as root the signal is
        // refused, and the helper's one write finishes.
        if (ending && !ended)
            kill(pid, SIGTERM);
    }
    while (!ended)
        reap(0);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

DispatchingWait SetDispatchingWait(DispatchingWait wait) { return dispatchingWait.exchange(wait); }

namespace detail {

std::string InstalledHelperPath() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    std::string path(exe, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    path = path.substr(0, slash + 1) + VELDRAKE_HELPER_FROM_BINDIR;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// pkexec runs the helper as root once an administrator has said yes:
// installed where its user (or malware in that account) could swap it, it
// would run whatever was put there. Such a helper is never started.
bool StatusHelperAvailable() {
    std::string launcher, helper;
    uid_t owner = 0;
    Paths(launcher, helper, owner);
    return IsExecutableFile(launcher) && IsExecutableFile(helper) && OnlyOwnerCanChange(helper, owner);
}

// A program that is ending starts no helper: the wait, asked with nothing
// to wait for, answers at once whether it is.
bool ProgramEnding() {
    DispatchingWait wait = dispatchingWait.load();
    return wait != nullptr && wait([] { return true; });
}

int RunStatusHelper(ULONG linuxCpu, ULONG status) {
    if (ProgramEnding())
        return -1;
    std::string launcher, helper;
    uid_t owner = 0;
    Paths(launcher, helper, owner);
    std::string cpu = std::to_string(linuxCpu);
    std::string state = status != 0 ? "1" : "0";
    char *argv[] = {launcher.data(), helper.data(), cpu.data(), state.data(), nullptr};

    pid_t pid = 0;
    const bool started = posix_spawn(&pid, launcher.c_str(), nullptr, nullptr, argv, environ) == 0;
    return started ? ExitCode(pid) : -1;
}

}  // namespace detail

namespace test {

void SetStatusHelperLaunch(std::string launcher, std::string helper) {
    Launch &l = TheLaunch();
    std::lock_guard lock(l.mutex);
    l.launcher = std::move(launcher);
    l.helper = std::move(helper);
}

}  // namespace test
}  // namespace host
