// The client tests share one anchor block and message queue, made on the
// first test's set-up (ClientTest::SetUpTestSuite).
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
