// The help tests share one application object and one message queue, as
// the program does; every help window is made on this thread.
#include <gtest/gtest.h>

#include "help_fixture.h"
#include "host/window/window.h"

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    helptest::hab = WinInitialize(0);
    if (helptest::hab == NULLHANDLE || WinCreateMsgQueue(helptest::hab, 0) == NULLHANDLE) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
