// The app tests make no application object here: each test runs the
// program's own start-up, which makes one, and its shutdown, which ends it.
// They get a private runtime directory, so the single-instance marker of a
// copy of the program that runs on this machine is never touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string dir = ::testing::TempDir() + "veldrake-app-tests-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr || setenv("XDG_RUNTIME_DIR", dir.c_str(), 1) != 0) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
