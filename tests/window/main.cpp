// The window-system tests run on Qt's offscreen platform: one anchor block
// and message queue for the whole program. Started with --probe-no-display
// the binary only reports what WinInitialize does without a display (the
// error-info test runs it so in a child process); with --probe-bell it
// reports the X bell settings around a beep (for the bell test).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "fixture.h"
#include "tests/support/window_system.h"

namespace {

testsupport::WindowSystem *windowSystem = nullptr;

// Prints "hab=<n> queue=<n> text=<error text>" and exits 0.
int ProbeNoDisplay() {
    const HAB hab = WinInitialize(0);
    PERRINFO info = WinGetErrorInfo(hab);
    const HMQ hmq = WinCreateMsgQueue(hab, 20);
    const char *text = "";
    if (info != nullptr) {
        const auto *block = reinterpret_cast<const char *>(info);
        int16_t offText = 0;
        std::memcpy(&offText, block + info->offaoffszMsg, sizeof offText);
        text = block + offText;
    }
    std::printf("hab=%u queue=%u text=%s\n", hab, hmq, text);
    WinFreeErrorInfo(info);
    return 0;
}

}  // namespace

HAB wintest::Hab() { return windowSystem != nullptr ? windowSystem->Hab() : NULLHANDLE; }

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--probe-no-display") == 0) {
        return ProbeNoDisplay();
    }
    if (argc > 1 && std::strcmp(argv[1], "--probe-bell") == 0) {
        return wintest::ProbeBell();
    }
    testing::InitGoogleTest(&argc, argv);
    windowSystem = new testsupport::WindowSystem;
    testing::AddGlobalTestEnvironment(windowSystem);
    return RUN_ALL_TESTS();
}
