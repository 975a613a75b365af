// The app tests make no application object here: each test runs the
// program's own start-up, which makes one, and its shutdown, which ends it.
// Every copy of the program they start gets a private marker directory, so
// the single-instance marker of a copy that runs on this machine is never
// touched. Their temporary directories all lie in one directory, removed at
// the end; the copies of this program that death tests start use their
// parent's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char *inherited = std::getenv("VELDRAKE_APP_TESTS_DIR");
    std::string dir = inherited != nullptr ? inherited : ::testing::TempDir() + "veldrake-app-tests-XXXXXX";
    if ((inherited == nullptr && mkdtemp(dir.data()) == nullptr) ||
        setenv("VELDRAKE_APP_TESTS_DIR", dir.c_str(), 1) != 0 ||
        setenv("VELDRAKE_TEST_MARKER_DIR", dir.c_str(), 1) != 0 || setenv("XDG_RUNTIME_DIR", dir.c_str(), 1) != 0) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    if (inherited == nullptr) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return result;
}
