// The dialog tests run on Qt's offscreen platform: one anchor block and
// message queue for the whole program.
#include <gtest/gtest.h>

#include "tests/support/window_system.h"
#include "winstate/handles.h"

namespace {

// The dialogs read the program's anchor block from its handle.
class DialogWindowSystem : public testsupport::WindowSystem {
public:
    void SetUp() override {
        WindowSystem::SetUp();
        hab = Hab();
    }
};

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new DialogWindowSystem);
    return RUN_ALL_TESTS();
}
