// Shared set-up of the sampling tests: a clean sampling state, a scripted
// counter host, a scripted clock and the messages the sampler posted.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/kernel/testing.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

struct PostedMessage {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1, mp2;
};

// Messages given to WinPostMsg (recorded by the fixture's post sink).
void ClearPostedMessages();
std::vector<PostedMessage> PostedMessages();
// Waits until at least count messages were posted; false after 10 s.
bool WaitForPostedMessages(size_t count);

// The clock answers times[0], times[1], ... and then keeps the last value.
void ScriptClock(std::vector<uint64_t> times);

// Puts every sampling value back to its process-start state.
void ResetSamplingState();

class SamplingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds n blocks CPU0 .. CPU(n-1) with 48-byte ranges through the
    // scripted host; cpuCount and onlineCount follow, all processors online.
    void BindProcessors(ULONG n);
    // The busy counters of the two snapshots of the next sample and the two
    // timer readings taken before them.
    void ScriptSample(uint64_t tBefore, uint64_t tAfter, const std::vector<int64_t> &busyBefore,
                      const std::vector<int64_t> &busyAfter);
    static ULONG History(ULONG row, ULONG slot) { return utilHistory[row * HISTORY_SLOTS + slot].load(); }

    host::test::ScriptedCounterHost counters;
};
