#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char **environ;

namespace apptest {

std::string ProgramPath() {
    const char *dir = std::getenv("VELDRAKE_BINARY_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/veldrake";
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string> &overrides) {
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; e++) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string &o : overrides) {
            replaced |= entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

Child Start(const std::vector<std::string> &args, const std::vector<std::string> &env, bool withFd3) {
    Child child;
    int pipeFds[2];
    int extraFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0 || (withFd3 && pipe2(extraFds, O_CLOEXEC) != 0)) {
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (withFd3) {
        posix_spawn_file_actions_adddup2(&actions, extraFds[1], 3);
    }

    std::vector<char *> argv;
    for (const std::string &a : args) {
        argv.push_back(const_cast<char *>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env) {
        envp.push_back(const_cast<char *>(e.c_str()));
    }
    envp.push_back(nullptr);
    if (posix_spawnp(&child.pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.stderrFd = pipeFds[0];
    if (withFd3) {
        close(extraFds[1]);
        child.extraFd = extraFds[0];
    }
    return child;
}

Child StartProgram(const std::vector<std::string> &env) { return Start({ProgramPath()}, env); }

Outcome RunCommand(const std::vector<std::string> &argv, const std::vector<std::string> &env, int timeoutMs) {
    Child child = Start(argv, env);
    return WaitForProgram(child, timeoutMs);
}

Outcome WaitForProgram(Child &child, int timeoutMs) {
    Outcome outcome;
    if (child.pid < 0) {
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child.pid, SIGKILL);
            break;
        }
        pollfd pfd{child.stderrFd, POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(child.stderrFd, buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
        } else {
            outcome.stderrText.append(buffer, static_cast<size_t>(n));
        }
    }
    close(child.stderrFd);
    child.stderrFd = -1;
    if (child.extraFd >= 0) {
        close(child.extraFd);
        child.extraFd = -1;
    }
    int status = 0;
    waitpid(child.pid, &status, 0);
    child.pid = -1;
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

}  // namespace apptest
