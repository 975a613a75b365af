// The readouts from the client: the tooltip's texts and its answer to
// WM_QUERYTIP, the popup opened from the keyboard, and the graph as an
// accessible chart with every processor's newest value.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/handlers.h"
#include "client/readout_text.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/bands.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/layout.h"
#include "render/primitives.h"
#include "render/readout.h"
#include "render/ring.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"
#include "winstate/handles.h"

namespace {

class ReadoutClientTest : public ClientTest {
protected:
    void TearDown() override {
        if (QWidget *popup = host::test::WidgetOf(hwndPopupMenu)) {
            popup->hide();
        }
        ClientTest::TearDown();
    }
    static std::string Text(const Readout &r) {
        char text[TIP_TEXT_CHARS];
        FormatReadout(r, text, sizeof text);
        return text;
    }
};

// Processor 1 is absent, processor 2 offline: series 1 is processor 2, and
// the average divides by the two online ones.
TEST_F(ReadoutClientTest, TipsNameTheProcessorBothWaysAndSayHowOldTheSampleIs) {
    CreateClient(4, {CPU_ONLINE, CPU_ABSENT, CPU_OFFLINE, CPU_ONLINE});
    ASSERT_EQ(shownCount, 3u);
    sampleIntervalMs.store(150);
    struct Case {
        ULONG flags;
        Readout r;
        const char *text;
    };
    const Case cases[] = {
        {DF_LINE, {RO_LINE, 0, 42, 10, 37}, "CPU 1 \u2014 cpu0\n42 %, 1.5 s ago\nNewest: 37 %"},
        {DF_LINE, {RO_LINE, 1, 7, 3, 9}, "CPU 3 \u2014 cpu2\n7 %, 450 ms ago\nNewest: 9 %"},
        {DF_BAR, {RO_BAR, 2, 100, 0, 100}, "CPU 4 \u2014 cpu3\n100 %, the newest sample"},
        {DF_LINE, {RO_LINE, 3, 50, 99, 51}, "Average of 2 processors\n50 %, 14.8 s ago\nNewest: 51 %"},
        {DF_LINE | DF_FREEZE,
         {RO_LINE, 0, 42, 10, 37},
         "CPU 1 \u2014 cpu0\n42 %, 1.5 s before the newest\nNewest: 37 %\nFrozen"},
    };
    for (const Case &c : cases) {
        displayFlags = c.flags;
        EXPECT_EQ(Text(c.r), c.text);
    }
    onlineCount.store(1);
    EXPECT_EQ(Text({RO_BAR, 3, 5, 0, 5}).substr(0, 22), "Average of 1 processor");
    displayFlags = DF_LINE;
}

TEST_F(ReadoutClientTest, ATextLongerThanItsBufferIsCut) {
    CreateClient(2);
    char text[8];
    std::memset(text, 'x', sizeof text);
    FormatReadout({RO_LINE, 0, 42, 10, 37}, text, sizeof text);
    EXPECT_STREQ(text, "CPU 1 \n") << "not the first two bytes of the dash";
    char summary[16];
    FormatSummary(summary, sizeof summary);
    EXPECT_STREQ(summary, "CPU 1 \u2014 cpu0:");
}

// The client answers WM_QUERYTIP with the readout under the point, kept
// within the plot; outside the plot and its labels there is none.
TEST_F(ReadoutClientTest, AnswersTheTipQueryInThePlotOnly) {
    CreateClient(2);
    for (ULONG j = 0; j < HISTORY_SLOTS; ++j) {
        SetSample(j, 40);
    }
    ShowSample(50);
    samplesShown = HISTORY_SLOTS;
    displayFlags = (displayFlags & ~DF_LINE) | DF_BAR;
    TIPQUERY query{};
    const LONG barX = rclGraph.xLeft + static_cast<LONG>(GraphWidth() / 4 / 4 + 5);
    const MRESULT shown =
        WinSendMsg(hwndClient, WM_QUERYTIP,
                   MPFROM2SHORT(static_cast<USHORT>(barX), static_cast<USHORT>(rclGraph.yBottom + 5)), &query);
    EXPECT_TRUE(LONGFROMMR(shown));
    EXPECT_STREQ(query.szText, "CPU 1 \u2014 cpu0\n40 %, the newest sample");
    EXPECT_EQ(query.rclKeep.xLeft, rclGraph.xLeft);
    EXPECT_EQ(query.rclKeep.yTop, rclGraph.yTop);

    TIPQUERY none{};
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(hwndClient, WM_QUERYTIP, MPFROM2SHORT(1, 1), &none)));
    EXPECT_STREQ(none.szText, "");
    displayFlags = (displayFlags & ~DF_BAR) | DF_LINE;
}

// From the keyboard the popup opens at the sweep cursor at half the plot's
// height in the line view, in the middle of the plot in the bar view.
TEST_F(ReadoutClientTest, KeyboardOpensThePopupAtTheGraph) {
    CreateClient(2, {}, 600, 500);
    ShowSample(40);
    auto *popup = qobject_cast<QMenu *>(host::test::WidgetOf(hwndPopupMenu));
    ASSERT_NE(popup, nullptr);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const LONG midY = rclGraph.yBottom + static_cast<LONG>(GraphHeight() / 2);
    for (const ULONG mode : {DF_LINE, DF_BAR}) {
        displayFlags = (displayFlags & ~(DF_LINE | DF_BAR)) | mode;
        WinSendMsg(hwndClient, WM_CONTEXTMENU, MPFROM2SHORT(1, 1), MPFROM2SHORT(0, TRUE));
        ASSERT_TRUE(host::test::ProcessEventsUntil([&] { return popup->isVisible(); }, 2000));
        POINTL at = {mode == DF_LINE ? SlotX(40) : rclGraph.xLeft + static_cast<LONG>(GraphWidth() / 2), midY};
        WinMapWindowPoints(hwndClient, HWND_DESKTOP, &at, 1);
        EXPECT_EQ(popup->geometry().topLeft(), QPoint(at.x, cyScreen - 1 - at.y)) << mode;
        popup->hide();
    }
    displayFlags = (displayFlags & ~DF_BAR) | DF_LINE;
    WinSendMsg(hwndClient, WM_CONTEXTMENU, MPFROM2SHORT(1, 1), MPFROM2SHORT(0, FALSE));
    host::test::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_FALSE(popup->isVisible()) << "a mouse's context menu is WM_BUTTON2UP's";
}

TEST_F(ReadoutClientTest, TheGraphIsAnAccessibleChartWithTheNewestValues) {
    CreateClient(2);
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(host::test::WidgetOf(hwndClient));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("% Processor Utilization"));

    utilHistory[0 * HISTORY_SLOTS + 7].store(12);
    utilHistory[1 * HISTORY_SLOTS + 7].store(100);
    utilHistory[AVERAGE_ROW * HISTORY_SLOTS + 7].store(56);
    ShowSample(7);
    char summary[256];
    FormatSummary(summary, sizeof summary);
    EXPECT_STREQ(summary, "CPU 1 \u2014 cpu0: 12 %, CPU 2 \u2014 cpu1: 100 %, Average of 2 processors: 56 %");
    frozenUtil[1] = 3;
    displayFlags |= DF_FREEZE;
    FormatSummary(summary, sizeof summary);
    EXPECT_EQ(std::string(summary).substr(0, 8), "Frozen. ");
    EXPECT_NE(std::string(summary).find("CPU 2 \u2014 cpu1: 3 %"), std::string::npos) << summary;
    displayFlags &= ~DF_FREEZE;

    // The description is the application's to set; the host passes it on.
    WinSetAccessible(hwndClient, AROLE_CHART, nullptr, summary);
    EXPECT_EQ(chart->text(QAccessible::Description), QString::fromUtf8(summary));
}

// 41 processors bound, cpu17 absent, cpu21 offline: series 17 and up are
// cpu18 and up, and a group names its first and last processor both ways.
TEST_F(ReadoutClientTest, TipsNameGroupsAndMarkOfflineProcessorsAboveSixteen) {
    std::vector<ULONG> status(41, CPU_ONLINE);
    status[17] = CPU_ABSENT;
    status[21] = CPU_OFFLINE;
    CreateClient(41, status);
    ASSERT_EQ(shownCount, 40u);
    sampleIntervalMs.store(150);
    struct Case {
        ULONG flags;
        Readout r;
        const char *text;
    };
    const Case cases[] = {
        {DF_HEAT, {RO_HEAT, 5, 42, 10, 37}, "CPU 6 \u2014 cpu5\n42 %, 1.5 s ago\nNewest: 37 %"},
        {DF_HEAT,
         {RO_HEAT, 16, 64, 10, 37, 3, 3},
         "CPU 17\u201320 \u2014 cpu16\u2013cpu19, the highest of 3\n64 %, 1.5 s ago\nNewest: 37 %"},
        {DF_BAR,
         {RO_BAR, 18, 64, 0, 64, 4, 3},
         "CPU 20\u201323 \u2014 cpu19\u2013cpu22, the highest of 3 online\n64 %, the newest sample"},
        {DF_HEAT, {RO_HEAT, 20, 0, 4, 0, 1, 0}, "CPU 22 \u2014 cpu21\nOffline"},
        {DF_HEAT | DF_FREEZE, {RO_HEAT, 20, 0, 4, 0, 2, 0}, "CPU 22\u201323 \u2014 cpu21\u2013cpu22\nOffline\nFrozen"},
        {DF_HEAT, {RO_HEAT, 40, 50, 99, 51}, "Average of 39 processors\n50 %, 14.8 s ago\nNewest: 51 %"},
    };
    for (const Case &c : cases) {
        displayFlags = c.flags;
        EXPECT_EQ(Text(c.r), c.text);
    }
    displayFlags = DF_LINE;
}

// The client's answer over a heat-map row and its label: the tip stays
// within the plot, or within the label column.
TEST_F(ReadoutClientTest, AnswersTheTipQueryOverAHeatMapRow) {
    CreateClient(40, {}, 700, 500);
    for (ULONG j = 0; j < HISTORY_SLOTS; ++j)
        SetSample(j, 0);
    utilHistory[5 * HISTORY_SLOTS + 50].store(83);
    ShowSample(50);
    samplesShown = HISTORY_SLOTS;
    displayFlags = (displayFlags & ~(DF_LINE | DF_BAR)) | DF_HEAT;
    LayoutClient(hwndClient);
    const HeatRows g = HeatGeometry();
    ASSERT_EQ(g.groupSize, 1u);
    const LONG y = (HeatRowTop(g, 5) + HeatRowBottom(g, 5)) / 2;
    for (const LONG x : {SlotX(49) + 1, rclVLabels.xLeft + 1}) {
        TIPQUERY query{};
        ASSERT_TRUE(LONGFROMMR(
            WinSendMsg(hwndClient, WM_QUERYTIP, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), &query)));
        EXPECT_STREQ(query.szText, "CPU 6 \u2014 cpu5\n83 %, the newest sample");
        EXPECT_EQ(query.rclKeep.xLeft, x < rclGraph.xLeft ? rclVLabels.xLeft : rclGraph.xLeft);
        EXPECT_EQ(query.rclKeep.yTop, rclGraph.yTop);
    }
    displayFlags = (displayFlags & ~DF_HEAT) | DF_LINE;
    LayoutClient(hwndClient);
}

// Above 16 processors the description leads with the Average and the
// busiest, counts the offline ones, then lists each processor while the
// buffer lasts and says how many it left out; it is built only while an
// assistive technology listens.
TEST_F(ReadoutClientTest, TheDescriptionOfManyProcessorsIsBoundedAndLeadsWithTheAverage) {
    const ULONG n = 1024;
    if (n > MAX_CPUS)
        GTEST_SKIP() << "MAX_CPUS is below " << n;
    std::vector<ULONG> status(n, CPU_ONLINE);
    status[3] = CPU_OFFLINE;
    CreateClient(n, status);
    for (ULONG row = 0; row < n; ++row)
        utilHistory[row * HISTORY_SLOTS + 9].store(row % 50);
    utilHistory[700 * HISTORY_SLOTS + 9].store(100);
    utilHistory[3 * HISTORY_SLOTS + 9].store(99);  // offline: not among the busiest
    utilHistory[AVERAGE_ROW * HISTORY_SLOTS + 9].store(25);
    // With no assistive technology listening the ticks build no description.
    ASSERT_FALSE(WinQueryAccessibilityActive());
    for (ULONG i = 0; i < 20; ++i)
        WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    EXPECT_TRUE(host::test::WidgetOf(hwndClient)->accessibleDescription().isEmpty());
    ShowSample(9);
    std::string whole(24 * 1024, 'x');
    FormatSummary(whole.data(), whole.size());
    whole.resize(std::strlen(whole.c_str()));
    const std::string head =
        "Average of 1023 processors: 25 %. Busiest: CPU 701 \u2014 cpu700: 100 %, "
        "CPU 50 \u2014 cpu49: 49 %, CPU 100 \u2014 cpu99: 49 %. Offline: 1. "
        "CPU 1: 0 %, CPU 2: 1 %, CPU 3: 2 %, CPU 4: offline, CPU 5: 4 %";
    EXPECT_EQ(whole.substr(0, head.size()), head);

    EXPECT_TRUE(whole.ends_with(", CPU 1024: 23 %.")) << "every processor listed";

    char small[2048];
    FormatSummary(small, sizeof small);
    const std::string cut = small;
    EXPECT_LT(cut.size(), sizeof small);
    const size_t more = cut.rfind(" and ");
    ASSERT_NE(more, std::string::npos) << cut;
    const auto left = std::stoul(cut.substr(more + 5));
    const size_t last = cut.rfind("CPU ", more);
    const auto listed = std::stoul(cut.substr(last + 4));
    EXPECT_EQ(listed + left, n) << cut.substr(last);
    EXPECT_EQ(cut.substr(cut.size() - 6), " more.");
}

}  // namespace

namespace {

// Each sample tick counts one more sample taken, up to a ring's worth; a
// tick of another timer counts none.
TEST_F(ReadoutClientTest, TicksCountTheSamplesTheRingHolds) {
    CreateClient(2);
    samplesShown = 0;
    WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID + 1), nullptr);
    EXPECT_EQ(samplesShown, 1u);
    for (ULONG i = 0; i < HISTORY_SLOTS + 5; ++i) {
        WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
    }
    EXPECT_EQ(samplesShown, HISTORY_SLOTS);
}

}  // namespace

namespace {

// A resting tip follows the samples once a second, not at every sample: at
// 150 ms a sample its text is renewed every seventh one, and each renewal
// shows the newest value.
TEST_F(ReadoutClientTest, ARestingTipFollowsTheSamplesOnceASecond) {
    CreateClient(2);
    sampleIntervalMs.store(150);
    samplesShown = HISTORY_SLOTS;
    SetSample(10, 3);
    ShowSample(10);
    // The newest slot's band, mid-plot: the Average of the newest sample.
    QWidget *client = host::test::WidgetOf(hwndClient);
    const int x = SlotX(10) + 1, y = client->height() - 1 - (rclGraph.yBottom + rclGraph.yTop) / 2;
    QHelpEvent rest(QEvent::ToolTip, QPoint(x, y), client->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(client, &rest);
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return host::test::ShownTip() != nullptr; }, 2000));

    std::vector<ULONG> renewedAt;
    QString shown = host::test::ShownTipText();
    for (ULONG tick = 1; tick <= 21; ++tick) {
        SetSample(10, 3 + tick);  // a new Average each sample
        FollowReadouts(hwndClient);
        if (host::test::ShownTipText() != shown) {
            shown = host::test::ShownTipText();
            renewedAt.push_back(tick);
            char newest[16];
            std::snprintf(newest, sizeof newest, "%lu %%", static_cast<unsigned long>(RingValue(AVERAGE_ROW, 10)));
            EXPECT_TRUE(shown.contains(QString::fromLatin1(newest))) << shown.toStdString();
        }
    }
    ASSERT_GE(renewedAt.size(), 2u) << "the tip follows the samples";
    for (size_t i = 1; i < renewedAt.size(); ++i) {
        EXPECT_EQ(renewedAt[i] - renewedAt[i - 1], 7u)
            << "renewed at ticks " << renewedAt[i - 1] << " and " << renewedAt[i];
    }
    host::test::HideTip();
}

}  // namespace
