// Runs the program's start-up, message loop and shutdown in this process
// against a scripted counter host, a private marker directory and a message
// box responder that records every box instead of waiting for a person.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/kernel/testing.h"
#include "host/window/testing.h"

namespace apptest {

class AppRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the main window as a person would and finishes the program:
    // the message loop, then the shutdown. Returns the exit code.
    int CloseAndShutDown();
    // The message loop, failing the test if no WM_QUIT ends it in time.
    void RunMessageLoopWithin(int seconds);
    // Waits until the sampler thread is blocked on the handshake semaphore,
    // so that it touches nothing while the test goes on.
    void WaitForSamplerBlocked();

    host::test::ScriptedCounterHost counters_;
    std::vector<host::test::MessageBoxCall> boxes_;
    std::string runtimeDir_;
};

// A fresh private directory under the test program's temporary directory.
std::string MakeTempDir();

}  // namespace apptest
