// The graphics tests run on Qt's offscreen platform through the window
// system: one anchor block and message queue for the whole program.
#include <gtest/gtest.h>

#include "host/window/window.h"
#include "tests/support/window_system.h"
#include "window_fixture.h"

namespace {

testsupport::WindowSystem *windowSystem = nullptr;

}  // namespace

HAB gfxtest::TestAnchorBlock() { return windowSystem != nullptr ? windowSystem->Hab() : NULLHANDLE; }

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    windowSystem = new testsupport::WindowSystem;
    testing::AddGlobalTestEnvironment(windowSystem);
    return RUN_ALL_TESTS();
}
