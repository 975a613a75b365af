// The single-instance guard against a real first copy of the program: the
// second copy (a child of this test program) shows the box and ends with
// exit code 0 before it makes any window; without a display it ends with 1.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>

#include "app/app.h"
#include "app_fixture.h"
#include "process.h"
#include "sampling/sampler.h"

namespace apptest {
namespace {

constexpr PCSZ MARKER_NAME = "\\SHAREMEM\\VELDRAKE";

// True when /proc/locks shows process pid holding a flock on the file with
// this inode.
bool HoldsFlock(pid_t pid, ino_t inode) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long owner = 0;
        fields >> number >> kind >> mode >> access >> owner >> device;
        const std::string suffix = ":" + std::to_string(inode);
        if (kind == "FLOCK" && owner == pid && device.size() > suffix.size() &&
            device.compare(device.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

bool WaitUntilHoldsMarker(pid_t pid, const std::string &markerPath) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        struct stat st {};
        if (stat(markerPath.c_str(), &st) == 0 && HoldsFlock(pid, st.st_ino)) {
            return true;
        }
        if (kill(pid, 0) != 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Runs in the forked second copy: every box is written to standard error,
// where the death test reads it, and answered with OK.
void SecondCopy() {
    hwndFrame = hwndClient = NULLHANDLE;
    host::test::SetMessageBoxResponder([](const host::test::MessageBoxCall &call) {
        std::fprintf(stderr, "box parent=%u owner=%u id=%u style=0x%x caption=[%s] text=[%s] frame=%u\n", call.parent,
                     call.owner, call.id, call.style, call.caption.c_str(), call.text.c_str(), hwndFrame);
        return MBID_OK;
    });
    StartUp();
    std::fprintf(stderr, "start-up went on\n");
    std::_Exit(3);
}

// The death test re-runs this test in a fresh copy of the test program
// ("threadsafe" style); that copy finds the first copy's runtime directory
// in the environment instead of starting another one.
constexpr const char *FIRST_COPY_DIR = "VELDRAKE_TEST_FIRST_COPY_DIR";

TEST(SecondCopyDeathTest, ShowsTheBoxAndExitsWithZeroWithoutAWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char *firstCopyDir = std::getenv(FIRST_COPY_DIR);
    const bool inDeathTestChild = firstCopyDir != nullptr;
    std::string runtimeDir = inDeathTestChild ? firstCopyDir : "";
    Child first;
    if (!inDeathTestChild) {
        runtimeDir = MakeTempDir();
        first = StartProgram(EnvironmentWith({"QT_QPA_PLATFORM=offscreen", "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir}));
        ASSERT_GT(first.pid, 0) << "cannot start " << ProgramPath() << " (build the veldrake target)";
        host::test::SetRuntimeDir(runtimeDir);
        const std::string markerPath = host::test::MarkerPath(MARKER_NAME);
        ASSERT_TRUE(WaitUntilHoldsMarker(first.pid, markerPath)) << "first copy never took " << markerPath;
        setenv(FIRST_COPY_DIR, runtimeDir.c_str(), 1);
    }
    host::test::SetRuntimeDir(runtimeDir);

    const std::string expected =
        "box parent=1 owner=1 id=1 style=0x4020 caption=[Orvo Moravane] text=[Another copy of this program is "
        "already executing. You can only run one at a time.] frame=0\n";
    EXPECT_EXIT(SecondCopy(), ::testing::ExitedWithCode(0), ::testing::HasSubstr(expected));
    unsetenv(FIRST_COPY_DIR);

    // The first copy goes on undisturbed.
    EXPECT_EQ(kill(first.pid, 0), 0);
    kill(first.pid, SIGTERM);
    const Outcome outcome = WaitForProgram(first, 20000);
    EXPECT_EQ(outcome.signal, SIGTERM) << outcome.stderrText;
    host::test::SetRuntimeDir("");
}

// No display is a failed start, also when the marker says that another copy
// runs: the display error on standard error and exit code 1, never the
// second copy's 0.
TEST(SecondCopyWithoutDisplay, ExitsWithOne) {
    const std::string runtimeDir = MakeTempDir();
    Child first =
        StartProgram(EnvironmentWith({"QT_QPA_PLATFORM=offscreen", "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir}));
    ASSERT_GT(first.pid, 0) << "cannot start " << ProgramPath() << " (build the veldrake target)";
    host::test::SetRuntimeDir(runtimeDir);
    const std::string markerPath = host::test::MarkerPath(MARKER_NAME);
    host::test::SetRuntimeDir("");
    ASSERT_TRUE(WaitUntilHoldsMarker(first.pid, markerPath)) << "first copy never took " << markerPath;

    const std::string display = runtimeDir + "/no-display:0";
    Child second = StartProgram(EnvironmentWith(
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display, "VELDRAKE_TEST_MARKER_DIR=" + runtimeDir, "WAYLAND_DISPLAY="}));
    ASSERT_GT(second.pid, 0);
    const Outcome outcome = WaitForProgram(second, 30000);
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal << "\n" << outcome.stderrText;
    EXPECT_EQ(outcome.exitCode, 1) << outcome.stderrText;
    EXPECT_NE(outcome.stderrText.find("cannot connect to the X display"), std::string::npos) << outcome.stderrText;

    EXPECT_EQ(kill(first.pid, 0), 0) << "the first copy goes on";
    kill(first.pid, SIGTERM);
    WaitForProgram(first, 20000);
}

}  // namespace
}  // namespace apptest
