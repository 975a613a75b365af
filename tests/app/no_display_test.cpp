// The real program started where there is no display to connect to: it
// must say why on standard error and end with exit code 1, not 0.
#include <algorithm>

#include "app_fixture.h"
#include "process.h"

namespace apptest {
namespace {

TEST(NoDisplay, PrintsTheWindowSystemErrorAndExitsWithOne) {
    const std::string runtimeDir = MakeTempDir();
    // A display path that cannot exist: nothing to connect to.
    const std::string display = runtimeDir + "/no-display:0";
    Child child = StartProgram(EnvironmentWith({"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display,
                                                "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir, "WAYLAND_DISPLAY="}));
    ASSERT_GT(child.pid, 0) << "cannot start " << ProgramPath() << " (build the veldrake target)";
    const Outcome outcome = WaitForProgram(child, 30000);
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal << "\n" << outcome.stderrText;
    EXPECT_EQ(outcome.exitCode, 1) << outcome.stderrText;
    // The window system's own text names the display it could not reach;
    // the steps that failed after it add nothing.
    EXPECT_NE(outcome.stderrText.find(display), std::string::npos) << outcome.stderrText;
    EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1) << outcome.stderrText;
}

}  // namespace
}  // namespace apptest
