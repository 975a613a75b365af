// The real program started where there is no display to connect to: it
// must say why in one line on standard error and end with exit code 1, not
// 0 and not Qt's abort, also when a Wayland display is named that does not
// answer.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app_fixture.h"
#include "process.h"

namespace apptest {
namespace {

// Binds a Unix socket at dir/name and closes it unlistened: the file stays,
// and every connection to it is refused. Answers the name.
std::string MakeStaleSocket(const std::string &dir, const std::string &name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir + "/" + name;
    EXPECT_LT(path.size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
    return name;
}

struct NoDisplayCase {
    const char *name;
    const char *platform;  // QT_QPA_PLATFORM; "" leaves the choice to the program
    bool staleWayland;  // WAYLAND_DISPLAY names a socket nobody listens on
    const char *says;  // part of the one line
    bool namesXDisplay;  // the line names the X display tried
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, PrintsOneLineAndExitsWithOne) {
    const NoDisplayCase &c = GetParam();
    const std::string runtimeDir = MakeTempDir();
    // A display path that cannot exist: nothing to connect to.
    const std::string display = runtimeDir + "/no-display:0";
    // A socket file whose compositor is gone, as a crashed session leaves it.
    const std::string wayland = c.staleWayland ? MakeStaleSocket(runtimeDir, "wayland-stale") : "";
    Child child = StartProgram(EnvironmentWith(
        {std::string("QT_QPA_PLATFORM=") + c.platform, "DISPLAY=" + display, "XDG_RUNTIME_DIR=" + runtimeDir,
         "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir, "WAYLAND_DISPLAY=" + wayland, "WAYLAND_SOCKET="}));
    ASSERT_GT(child.pid, 0) << "cannot start " << ProgramPath() << " (build the veldrake target)";
    const Outcome outcome = WaitForProgram(child, 30000);
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal << "\n" << outcome.stderrText;
    EXPECT_EQ(outcome.exitCode, 1) << outcome.stderrText;
    // The window system's own text names the display it could not reach;
    // the steps that failed after it add nothing.
    EXPECT_EQ(outcome.stderrText.find(display) != std::string::npos, c.namesXDisplay) << outcome.stderrText;
    EXPECT_NE(outcome.stderrText.find(c.says), std::string::npos) << outcome.stderrText;
    EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1) << outcome.stderrText;
    std::filesystem::remove_all(runtimeDir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    ::testing::Values(NoDisplayCase{"X11Asked", "xcb", false, "cannot connect to the X display", true},
                      NoDisplayCase{"NoneNamed", "", false, "cannot connect to the X display", true},
                      NoDisplayCase{"StaleWayland", "", true, "nor to the Wayland display \"wayland-stale\"", true},
                      NoDisplayCase{"WaylandAsked", "wayland", true,
                                    "cannot connect to the Wayland display \"wayland-stale\"", false}),
    [](const auto &tpi) { return std::string(tpi.param.name); });

}  // namespace
}  // namespace apptest
