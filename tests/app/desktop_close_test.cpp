// The real program on a real X display with a window manager, closed the
// way a person closes it. The sampler thread is still blocked (or between
// two snapshots) when main is done, so this shows that the process ends
// cleanly all the same: exit code 0, no signal, no sanitizer report.
#include <signal.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>

#include "app_fixture.h"
#include "process.h"

namespace apptest {
namespace {

class DesktopClose : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                      EnvironmentWith({}), true);
        ASSERT_GT(xvfb_.pid, 0) << "Xvfb is not installed";
        display_ = ":" + ReadLine(xvfb_.extraFd, 20000);
        ASSERT_NE(display_, ":") << "Xvfb did not report its display";
        runtimeDir_ = MakeTempDir();
        env_ = EnvironmentWith({"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir_,
                                "WAYLAND_DISPLAY="});
        wm_ = Start({"openbox", "--sm-disable"}, env_);
        ASSERT_GT(wm_.pid, 0) << "openbox is not installed";
        // wmctrl -m answers once a window manager runs on the display.
        ASSERT_TRUE(WaitForCommand({"wmctrl", "-m"}, "")) << "openbox did not come up on " << display_;
    }

    // Runs the command until it succeeds with `want` in its standard error
    // (the commands here are run through sh with their output there).
    bool WaitForCommand(const std::vector<std::string> &argv, const std::string &want) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const Outcome o = RunCommand(argv, env_, 5000);
            if (o.exitCode == 0 && o.stderrText.find(want) != std::string::npos) {
                return true;
            }
            usleep(20 * 1000);
        }
        return false;
    }
    void TearDown() override {
        for (Child *c : {&wm_, &xvfb_}) {
            if (c->pid > 0) {
                kill(c->pid, SIGTERM);
                WaitForProgram(*c, 10000);
            }
        }
    }
    static std::string ReadLine(int fd, int timeoutMs) {
        std::string line;
        char ch = 0;
        pollfd pfd{fd, POLLIN, 0};
        while (poll(&pfd, 1, timeoutMs) > 0 && read(fd, &ch, 1) == 1 && ch != '\n') {
            line += ch;
        }
        return line;
    }

    Child xvfb_, wm_;
    std::string display_, runtimeDir_;
    std::vector<std::string> env_;
};

TEST_F(DesktopClose, ClosingTheWindowEndsTheProcessCleanlyWithZero) {
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child program = StartProgram(env_);
        ASSERT_GT(program.pid, 0) << "cannot start " << ProgramPath() << " (build the veldrake target)";
        // The window counts as up once the window manager lists it.
        if (!WaitForCommand({"sh", "-c", "wmctrl -l >&2"}, "Orvo Moravane")) {
            kill(program.pid, SIGKILL);
            FAIL() << "no window on " << display_ << ": " << WaitForProgram(program, 5000).stderrText;
        }
        // Let a few samples pass in rounds after the first, so the close meets
        // the sampler in different places of its cycle.
        if (round > 0) {
            usleep(static_cast<useconds_t>(round * 170 * 1000));
        }
        const Outcome closed = RunCommand({"wmctrl", "-c", "Orvo Moravane"}, env_, 10000);
        EXPECT_EQ(closed.exitCode, 0) << closed.stderrText;

        const Outcome outcome = WaitForProgram(program, 20000);
        EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal << "\n" << outcome.stderrText;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText;
        EXPECT_EQ(outcome.stderrText.find("Sanitizer"), std::string::npos) << outcome.stderrText;
        EXPECT_EQ(outcome.stderrText.find("runtime error"), std::string::npos) << outcome.stderrText;
    }
}

}  // namespace
}  // namespace apptest
