// A single-instance marker that cannot be made at all ends the start with
// a reason, in a box and on standard error, and a non-zero exit code.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>

#include "app/app.h"
#include "app_fixture.h"

namespace apptest {
namespace {

using MarkerFailureDeathTest = AppRun;

// Runs in the death test's child: boxes go to standard error.
void StartWithoutMarkerDirectory(const std::string &dir) {
    host::test::SetMessageBoxResponder([](const host::test::MessageBoxCall &call) {
        std::fprintf(stderr, "box style=0x%x caption=[%s] text=[%s]\n", call.style, call.caption.c_str(),
                     call.text.c_str());
        return MBID_OK;
    });
    // No usable run directory, and a home that is a file, so its folder
    // cannot be made.
    chmod(dir.c_str(), 0777);
    std::ofstream(dir + "/home");
    unsetenv("VELDRAKE_TEST_MARKER_DIR");
    host::test::SetRuntimeDir("");
    host::test::SetUserRunDir(dir);
    host::test::SetHomeDir(dir + "/home");
    StartUp();
    std::fprintf(stderr, "start-up went on\n");
    std::_Exit(3);
}

TEST_F(MarkerFailureDeathTest, SaysWhyInABoxAndOnStandardErrorAndExitsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string reason = "/home/.veldrake: Not a directory";
    EXPECT_EXIT(
        StartWithoutMarkerDirectory(runtimeDir_), ::testing::ExitedWithCode(1),
        ::testing::AllOf(
            ::testing::ContainsRegex("Cannot make sure that only one copy of this program runs.*" + reason + "\n"),
            ::testing::ContainsRegex("box style=0x4040 caption=\\[Orvo Moravane\\] text=\\[Cannot make sure.*" +
                                     reason + "\\]")));
}

}  // namespace
}  // namespace apptest
