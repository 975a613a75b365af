// One anchor block and message queue for a whole test program, created
// before the first test and released after the last (on Qt's offscreen
// platform in the unit tests).
#pragma once

#include <gtest/gtest.h>

#include "host/window/window.h"

namespace testsupport {

class WindowSystem : public testing::Environment {
public:
    void SetUp() override {
        hab_ = WinInitialize(0);
        ASSERT_NE(hab_, NULLHANDLE);
        hmq_ = WinCreateMsgQueue(hab_, 20);
        ASSERT_NE(hmq_, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    HAB Hab() const { return hab_; }

private:
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
};

}  // namespace testsupport
