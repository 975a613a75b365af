#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "host/kernel/status_helper.h"

int main(int argc, char **argv) {
    // The child side of the helper-location test: a copy of this program
    // placed in a bin/ directory says where it finds the installed helper.
    if (argc == 2 && std::strcmp(argv[1], "--print-installed-helper") == 0) {
        std::puts(host::detail::InstalledHelperPath().c_str());
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
