// The readouts from the client: the tooltip's texts and its answer to
// WM_QUERYTIP, the popup opened from the keyboard, and the graph as an
// accessible chart with every processor's newest value.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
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
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return QToolTip::isVisible(); }, 2000));

    std::vector<ULONG> renewedAt;
    QString shown = QToolTip::text();
    for (ULONG tick = 1; tick <= 21; ++tick) {
        SetSample(10, 3 + tick);  // a new Average each sample
        FollowReadouts(hwndClient);
        if (QToolTip::text() != shown) {
            shown = QToolTip::text();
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
    QToolTip::hideText();
}

}  // namespace
