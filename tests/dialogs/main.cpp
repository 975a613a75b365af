// The dialog tests run on Qt's offscreen platform: one anchor block and
// message queue for the whole program.
#include <gtest/gtest.h>

#include "host/window/window.h"
#include "winstate/handles.h"

namespace {

class WindowSystem : public testing::Environment {
public:
    void SetUp() override {
        hab_ = WinInitialize(0);
        ASSERT_NE(hab_, NULLHANDLE);
        hab = hab_;
        hmq_ = WinCreateMsgQueue(hab_, 20);
        ASSERT_NE(hmq_, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

private:
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
};

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new WindowSystem);
    return RUN_ALL_TESTS();
}
