// The sampler's tick, the close and keys help.
#include <QImage>

#include "client/client.h"
#include "host/graphics/graphics.h"
#include "host/help/help.h"
#include "render/layout.h"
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

// The step after a sample draws the newest band of the line view and the
// cursor, nothing else: marks put down elsewhere in the plot and on the
// labels stay.
TEST_F(ClientTest, TickDrawsOnlyTheNewestBand) {
    CreateClient(2);
    const LONG w = rclGraph.xRight - rclGraph.xLeft;
    const auto slotX = [&](ULONG j) { return rclGraph.xLeft + static_cast<LONG>(static_cast<ULONG>(w) * j / 100); };
    constexpr LONG kMark = 0x12AB34;
    AREABUNDLE area{};
    area.lColor = kMark;
    GpiSetAttrs(hpsClient, PRIM_AREA, ABB_COLOR, 0, &area);
    const POINTL marks[] = {{slotX(60), rclGraph.yBottom + 20},  // far right of the band
                            {slotX(2), rclGraph.yTop - 5},  // left of it
                            {rclHLabels.xLeft + 2, rclHLabels.yBottom + 2},  // the caption's row
                            {rclTitle.xLeft, rclTitle.yBottom}};
    for (const POINTL &p : marks) {
        const POINTL corner{p.x + 2, p.y + 2};
        GpiMove(hpsClient, &p);
        GpiBox(hpsClient, DRO_FILL, &corner, 0, 0);
    }
    const QImage before = Snapshot();

    sampleIndex.store(10);
    SetSample(10, 90);
    WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    const QImage after = Snapshot();
    for (const POINTL &p : marks) {
        EXPECT_EQ(after.pixel(p.x + 1, after.height() - 2 - p.y) & 0xFFFFFF, static_cast<QRgb>(kMark))
            << "mark at " << p.x << ", " << p.y << " was drawn over";
    }
    const auto changed = Changed(before, after);
    ASSERT_TRUE(changed);
    EXPECT_GE(changed->xLeft, slotX(9) - 1);
    EXPECT_LE(changed->xRight, slotX(10) + w / 200);
}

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

    // The loop ends on the WM_QUIT the close posted to the client. WinGetMsg
    // is called only while something is queued, so a missing WM_QUIT fails
    // the test instead of leaving it waiting for input.
    QMSG qmsg{};
    int dispatched = 0;
    while (!host::test::QueueIsIdle() && dispatched < 1000 && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
        dispatched++;
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT) << "no WM_QUIT was queued";
    EXPECT_EQ(qmsg.hwnd, hwndClient);
    EXPECT_EQ(counters_.releaseCalls, releases + 1) << host::test::Describe(messages);
}

TEST_F(ClientTest, KeysHelpIsPanel6000) {
    CreateClient(1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndClient, HM_QUERY_KEYS_HELP, nullptr, nullptr)), 6000);
}

}  // namespace
