// Starting the real program as a child process with a chosen environment.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace apptest {

// The program built next to the tests (VELDRAKE_BINARY_DIR/veldrake).
std::string ProgramPath();

// The current environment with the given NAME=value entries replacing or
// adding to it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string> &overrides);

struct Child {
    pid_t pid = -1;
    int stderrFd = -1;  // read end of the child's standard error
    int extraFd = -1;  // read end of the pipe on the child's fd 3, if asked for
};
// argv[0] is the program's path. With withFd3 the child's file descriptor 3
// is the write end of a pipe whose read end is extraFd.
Child Start(const std::vector<std::string> &argv, const std::vector<std::string> &env, bool withFd3 = false);
Child StartProgram(const std::vector<std::string> &env);

struct Outcome {
    bool exited = false;  // ended by exit, not by a signal
    int exitCode = -1;
    int signal = 0;
    std::string stderrText;
};
// Waits for the child to end (at most timeoutMs; then kills it and reports
// the signal) and collects its standard error.
Outcome WaitForProgram(Child &child, int timeoutMs);
// Starts a command and waits for it.
Outcome RunCommand(const std::vector<std::string> &argv, const std::vector<std::string> &env, int timeoutMs);

}  // namespace apptest
