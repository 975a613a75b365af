// SamplerThread: the handshake with the window thread and the reaction to a
// refused priority.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/kernel/kernel.h"
#include "host/window/window.h"
#include "sampling_fixture.h"

namespace {

constexpr HWND FRAME = 11;
constexpr HWND CLIENT = 12;

bool WaitUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class SamplerThreadTest : public SamplingTest {
protected:
    void SetUp() override {
        SamplingTest::SetUp();
        if (hev == 0) {
            ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), 0u);
        }
        hevSampleDone = hev;
        hwndFrame = FRAME;
        hwndClient = CLIENT;
        BindProcessors(2);
        sampleIntervalMs = 0;
    }
    void TearDown() override {
        host::test::ForcePriorityResult(NO_ERROR);
        SamplingTest::TearDown();
    }
    // The sampler is blocked in its wait for the window thread.
    static bool SamplerWaiting() { return host::test::EventSemWaiters(hevSampleDone) == 1; }

    static inline HEV hev = 0;  // semaphores live for the whole process
};

TEST_F(SamplerThreadTest, NoNewSampleWhileATickIsUnanswered) {
    samplerRunning = 1;
    std::thread sampler(SamplerThread, 0);

    for (ULONG tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(WaitForPostedMessages(tick));
        ASSERT_TRUE(WaitUntil(SamplerWaiting));
        // Blocked in its wait, the sampler cannot have moved on.
        EXPECT_EQ(sampleIndex.load(), tick);
        EXPECT_EQ(PostedMessages().size(), tick);
        const PostedMessage m = PostedMessages().back();
        EXPECT_EQ(m.hwnd, CLIENT);
        EXPECT_EQ(m.msg, WM_TIMER);
        EXPECT_EQ(ULONGFROMMP(m.mp1), SAMPLE_TIMER_ID);
        EXPECT_EQ(m.mp2, nullptr);
        DosPostEventSem(hevSampleDone);  // what the client does after drawing
    }

    ASSERT_TRUE(WaitForPostedMessages(4));
    ASSERT_TRUE(WaitUntil(SamplerWaiting));
    samplerRunning = 0;
    DosPostEventSem(hevSampleDone);
    sampler.join();  // the flag is seen after the wait
    EXPECT_EQ(sampleIndex.load(), 4u);
    EXPECT_EQ(PostedMessages().size(), 4u);
}

// The window thread draws a tick while the sampler sleeps through the next
// interval; the sampler waits for the answer after that sleep, and stores
// nothing before it.
TEST_F(SamplerThreadTest, TheNextIntervalRunsWhileATickIsDrawn) {
    sampleIntervalMs = 1000;
    samplerRunning = 1;
    std::thread sampler(SamplerThread, 0);
    ASSERT_TRUE(WaitForPostedMessages(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(host::test::EventSemWaiters(hevSampleDone), 0u) << "waiting before its sleep";
    EXPECT_EQ(sampleIndex.load(), 1u);
    ASSERT_TRUE(WaitUntil(SamplerWaiting));
    EXPECT_EQ(sampleIndex.load(), 1u);
    EXPECT_EQ(PostedMessages().size(), 1u);
    samplerRunning = 0;
    DosPostEventSem(hevSampleDone);
    sampler.join();  // the flag is seen after the wait: no second sample
    EXPECT_EQ(sampleIndex.load(), 1u);
    EXPECT_EQ(PostedMessages().size(), 1u);
}

TEST_F(SamplerThreadTest, PostsBeforeTheResetAreNotCarriedIntoTheNextTick) {
    // A stray post left from before the cycle must not let the sampler run
    // ahead: the reset after the sample clears it.
    DosPostEventSem(hevSampleDone);
    samplerRunning = 1;
    std::thread sampler(SamplerThread, 0);
    ASSERT_TRUE(WaitForPostedMessages(1));
    ASSERT_TRUE(WaitUntil(SamplerWaiting));
    EXPECT_EQ(sampleIndex.load(), 1u);
    samplerRunning = 0;
    DosPostEventSem(hevSampleDone);
    sampler.join();
}

TEST_F(SamplerThreadTest, RefusedPriorityClosesTheFrameWithoutASample) {
    host::test::ForcePriorityResult(ERROR_INVALID_PARAMETER);
    samplerRunning = 1;
    std::thread sampler(SamplerThread, 0);
    sampler.join();
    const std::vector<PostedMessage> posted = PostedMessages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, FRAME);
    EXPECT_EQ(posted[0].msg, WM_CLOSE);
    EXPECT_EQ(posted[0].mp1, nullptr);
    EXPECT_EQ(posted[0].mp2, nullptr);
    EXPECT_EQ(sampleIndex.load(), 0u);
    EXPECT_EQ(counters.timerReads, 0u);
}

TEST_F(SamplerThreadTest, StoppedBeforeTheFirstCycleTakesNoSample) {
    samplerRunning = 0;
    std::thread sampler(SamplerThread, 0);
    sampler.join();
    EXPECT_TRUE(PostedMessages().empty());
    EXPECT_EQ(sampleIndex.load(), 0u);
}

}  // namespace
