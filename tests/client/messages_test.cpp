// The sampler's tick, the close and keys help.
#include <QImage>

#include "client/client.h"
#include "host/help/help.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"

namespace {

struct TickCase {
    const char *name;
    bool frozen;
    USHORT id;
    bool draws;
    bool posts;
};

class TickTest : public ClientTest, public ::testing::WithParamInterface<TickCase> {};

// The sampler has stored a new sample in slot 1 and posted its tick.
TEST_P(TickTest, DrawsUnlessFrozenAndReleasesTheSampler) {
    const TickCase &c = GetParam();
    CreateClient(2);
    if (c.frozen) {
        displayFlags |= DF_FREEZE;
    }
    sampleIndex.store(1);
    SetSample(1, 90);
    const QImage before = Snapshot();
    ResetSem();

    const MRESULT answer = WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(c.id), nullptr);
    EXPECT_EQ(LONGFROMMR(answer), 0);
    EXPECT_EQ(Snapshot() != before, c.draws);
    EXPECT_EQ(PostCount(), c.posts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickTest,
                         ::testing::Values(TickCase{"live_sample", false, 1000, true, true},
                                           TickCase{"frozen_sample", true, 1000, false, true},
                                           TickCase{"other_id", false, 1001, false, false},
                                           TickCase{"other_id_frozen", true, 7, false, false},
                                           TickCase{"id_zero", false, 0, false, false}),
                         [](const auto &param) { return std::string(param.param.name); });

// Only the low 16 bits of mp1 name the timer.
TEST_F(ClientTest, TickIdIsTheLowHalfOfMp1) {
    CreateClient(2);
    ResetSem();
    WinSendMsg(hwndClient, WM_TIMER, MPFROM2SHORT(1000, 1), nullptr);
    EXPECT_EQ(PostCount(), 1u);
}

TEST_F(ClientTest, ClosePostsQuitAndReleasesTheCountersOnce) {
    CreateClient(2);
    const ULONG releases = counters_.releaseCalls;
    host::test::StartRecording();
    const MRESULT answer = WinSendMsg(hwndClient, WM_CLOSE, nullptr, nullptr);
    const auto messages = host::test::StopRecording();
    EXPECT_EQ(LONGFROMMR(answer), 0);
    EXPECT_EQ(counters_.releaseCalls, releases + 1);
    EXPECT_NE(WinQueryWindow(hwndClient, QW_PARENT), NULLHANDLE) << "nothing is destroyed on close";

    // The loop ends on the WM_QUIT the close posted to the client.
    QMSG qmsg{};
    int dispatched = 0;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0) && dispatched < 1000) {
        WinDispatchMsg(hab, &qmsg);
        dispatched++;
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(qmsg.hwnd, hwndClient);
    EXPECT_EQ(counters_.releaseCalls, releases + 1) << host::test::Describe(messages);
}

TEST_F(ClientTest, KeysHelpIsPanel6000) {
    CreateClient(1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndClient, HM_QUERY_KEYS_HELP, nullptr, nullptr)), 6000);
}

}  // namespace
