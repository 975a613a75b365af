// Error information, start-up without a display, system values and colours,
// presentation parameters and the window font, strings, message boxes and
// the beep sink.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "fixture.h"
#include "host/kernel/beep_sink.h"
#include "host/kernel/kernel.h"
#include "host/window/surface.h"

namespace wintest {
namespace {

using SystemTest = WindowTest;

// Follows two offsets, both counted in bytes from the start of the block: offaoffszMsg leads to a
// 16-bit entry, and that entry leads to the text. Only the first entry is read. The result is a
// copy, so it outlives WinFreeErrorInfo, but the block must be non-null and not yet freed when
// this is called.
std::string ErrorText(const ERRINFO *info) {
    const auto *block = reinterpret_cast<const char *>(info);
    int16_t offText = 0;
    std::memcpy(&offText, block + info->offaoffszMsg, sizeof offText);
    return block + offText;
}

TEST_F(SystemTest, ErrorInfoBlockHoldsTheTextAtTheOffsetOfItsOffsetArray) {
    // The failing call comes first because it leaves behind the error that WinGetErrorInfo then
    // reports.
    ASSERT_FALSE(WinSetWindowText(0x4321, "x"));
    PERRINFO info = WinGetErrorInfo(Hab());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cbFixedErrInfo, sizeof(ERRINFO));
    EXPECT_EQ(info->idError, PMERR_INVALID_HWND);
    EXPECT_GE(info->offaoffszMsg, sizeof(ERRINFO));
    EXPECT_EQ(ErrorText(info), "invalid window handle");
    EXPECT_GT(info->offBinaryData, info->offaoffszMsg);
    EXPECT_TRUE(WinFreeErrorInfo(info));
    EXPECT_FALSE(WinFreeErrorInfo(nullptr));
}

// Runs this test binary again with the platform forced to xcb and no
// display: Qt would end such a process, WinInitialize must fail instead.
TEST_F(SystemTest, WithoutADisplayInitializeFailsWithAReadableText) {
    // readlink writes no terminator, so the buffer starts zeroed and its last byte is held back.
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '") + exe +
                                "' --probe-no-display 2>/dev/null";
    FILE *child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    char line[512] = {};
    const bool got = std::fgets(line, sizeof line, child) != nullptr;
    // The child is closed before any assertion can leave the test, so it is reaped even when it
    // printed nothing.
    const int status = pclose(child);
    ASSERT_TRUE(got);
    EXPECT_EQ(status, 0) << "the process must not be aborted";
    // The 16 characters cover both zero handles and the start of the next field; the text itself
    // is searched for separately.
    EXPECT_EQ(std::string(line).substr(0, 16), "hab=0 queue=0 te") << line;
    EXPECT_NE(std::strstr(line, "cannot connect to the X display"), nullptr) << line;
}

TEST_F(SystemTest, SystemValuesComeFromThePrimaryScreenAndCanBeOverridden) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // Qt gives the geometry in logical pixels while system values count device pixels: a screen
    // 800 wide at ratio 2 must answer 1600.
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), qRound(screen.width() * ratio));
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), qRound(screen.height() * ratio));
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch() * ratio;
    // The icon size steps up at 120 dpi after scaling: 96 dpi at ratio 1 gives 32, and at ratio
    // 1.25 it reaches 120 and gives 40.
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXICON), dpi >= 120 ? 40 : 32);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYICON), WinQuerySysValue(HWND_DESKTOP, SV_CXICON));
    host::test::OverrideSysValue(SV_CXSCREEN, 1024);
    host::test::OverrideSysValue(SV_CXICON, 40);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXICON), 40);
    // Clearing must bring back the value computed from the screen instead of leaving 1024 in
    // force.
    host::test::ClearSysValueOverrides();
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), qRound(screen.width() * ratio));
}

TEST_F(SystemTest, PointerPositionIsInDesktopCoordinates) {
    QCursor::setPos(300, 200);
    POINTL ptl{};
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &ptl));
    EXPECT_EQ(ptl.x, 300);
    // Qt counts rows down from the top, the desktop up from the bottom, both from 0. On a screen
    // 600 high, row 200 becomes 600 - 1 - 200 = 399.
    EXPECT_EQ(ptl.y, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - 200);
}

TEST_F(SystemTest, SystemColoursFollowThePalette) {
    // The palette belongs to the whole application, so it is put back at the end. The checks
    // between are EXPECTs, which do not return early and so cannot skip that.
    const QPalette saved = QApplication::palette();
    QPalette p = saved;
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::Dark, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Light, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(p);
    // Colours come back packed as red, green, blue with no alpha bits: 0x12, 0x34, 0x56 make
    // 0x123456.
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0), 0x123456);
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0), 0x404040);
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEFOREGROUND, 0), 0xF0F0F0);
    QApplication::setPalette(saved);
}

TEST_F(SystemTest, PresParamsAreAnnouncedInheritedAndRemoved) {
    const StdWindow w = CreateShownWindow();
    host::test::StartRecording();
    const LONG rgb = 0x00FF8000;
    ASSERT_TRUE(WinSetPresParam(w.frame, PP_BACKGROUNDCOLOR, 4, const_cast<LONG *>(&rgb)));
    // The length 7 counts the six characters of the text and its terminator.
    ASSERT_TRUE(WinSetPresParam(w.client, PP_FONTNAMESIZE, 7, const_cast<char *>("8.Helv")));
    const auto seen = Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED});
    // The frame's value reaches its controls and the client, which have
    // none of their own.
    ExpectSequence(seen, {{w.frame, WM_PRESPARAMCHANGED, true},
                          {WinWindowFromID(w.frame, FID_TITLEBAR), WM_PRESPARAMCHANGED, true},
                          {WinWindowFromID(w.frame, FID_SYSMENU), WM_PRESPARAMCHANGED, true},
                          {WinWindowFromID(w.frame, FID_MINMAX), WM_PRESPARAMCHANGED, true},
                          {w.client, WM_PRESPARAMCHANGED, true},
                          {w.client, WM_PRESPARAMCHANGED, true}});
    // Five announcements for the frame's colour and one for the client's font; the count is
    // asserted because the next lines index up to seen[5].
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(LONGFROMMP(seen[0].mp1), static_cast<LONG>(PP_BACKGROUNDCOLOR));
    EXPECT_EQ(LONGFROMMP(seen[5].mp1), static_cast<LONG>(PP_FONTNAMESIZE));

    LONG value = 0;
    ULONG id = 0;
    EXPECT_EQ(WinQueryPresParam(w.client, PP_BACKGROUNDCOLOR, 0, &id, 4, &value, QPF_NOINHERIT), 0u);
    EXPECT_EQ(value, 0) << "QPF_NOINHERIT: only the client's own value";
    // Without the flag the lookup goes on to the frame, and the result is the length of the value
    // found there.
    EXPECT_EQ(WinQueryPresParam(w.client, PP_BACKGROUNDCOLOR, 0, &id, 4, &value, 0), 4u);
    EXPECT_EQ(value, rgb);
    EXPECT_EQ(id, PP_BACKGROUNDCOLOR);
    char font[4] = {};
    // The stored text is longer than this buffer, so it is cut to 4 bytes and that count is
    // returned. No terminator fits, which is why the string below is built with an explicit
    // length.
    EXPECT_EQ(WinQueryPresParam(w.client, PP_FOREGROUNDCOLOR, PP_FONTNAMESIZE, &id, sizeof font, font, 0), 4u);
    EXPECT_EQ(id, PP_FONTNAMESIZE) << "the second id is found when the first is not";
    EXPECT_EQ(std::string(font, 4), "8.He");

    host::test::StartRecording();
    EXPECT_TRUE(WinRemovePresParam(w.frame, PP_BACKGROUNDCOLOR));
    // The second removal finds nothing, so it fails and must announce nothing; otherwise the count
    // below would exceed five.
    EXPECT_FALSE(WinRemovePresParam(w.frame, PP_BACKGROUNDCOLOR));
    EXPECT_EQ(Only(host::test::StopRecording(), {WM_PRESPARAMCHANGED}).size(), 5u) << "announced once, to all five";
    value = 0;
    EXPECT_EQ(WinQueryPresParam(w.client, PP_BACKGROUNDCOLOR, 0, nullptr, 4, &value, 0), 0u);
}

TEST_F(SystemTest, FontPresParamMapsToTheSansSerifFaceAtThatSize) {
    const StdWindow w = CreateShownWindow();
    ASSERT_TRUE(WinSetPresParam(w.client, PP_FONTNAMESIZE, 7, const_cast<char *>("8.Helv")));
    const QFont font = host::WindowFont(w.client);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.0);
    WinOpenWindowDC(w.client);
    // Measuring against the client's backing store makes the metrics use that surface's
    // resolution.
    const QFontMetrics metrics(font, host::BackingStore(w.client));
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    // Pixel sizes depend on the resolution: 8 points at 96 dpi are 8 * 96 / 72, about 10.7 pixels.
    // The exact numbers therefore hold only there.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInch() == 96) {
        EXPECT_EQ(metrics.height(), 13);
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('0')), 7);
    }
    // Set after the client's font, so this shows that the later setting on the frame does not
    // displace it.
    ASSERT_TRUE(WinSetPresParam(w.frame, PP_FONTNAMESIZE, 10, const_cast<char *>("12.Tms Rmn")));
    EXPECT_DOUBLE_EQ(host::WindowFont(w.frame).pointSizeF(), 12.0);
    EXPECT_DOUBLE_EQ(host::WindowFont(w.client).pointSizeF(), 8.0) << "the client's own value wins";
}

TEST_F(SystemTest, StringsAreCutToTheBuffer) {
    char buf[41];
    EXPECT_EQ(WinLoadString(Hab(), NULLHANDLE, IDS_TITLE, sizeof buf, buf), 13);
    EXPECT_STREQ(buf, "Orvo Moravane");
    // The size includes the terminator while the result does not: 5 bytes hold "Orvo" and its
    // zero, giving 4.
    EXPECT_EQ(WinLoadString(Hab(), NULLHANDLE, IDS_TITLE, 5, buf), 4);
    EXPECT_STREQ(buf, "Orvo");
    // An unknown id also empties the buffer, which still held "Orvo" from the call before.
    EXPECT_EQ(WinLoadString(Hab(), NULLHANDLE, 9999, sizeof buf, buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(WinGetLastError(Hab()), PMERR_RESOURCE_NOT_FOUND);
}

TEST_F(SystemTest, MessageBoxIsAnsweredByTheResponderWithTheOwnerDisabled) {
    const StdWindow w = CreateShownWindow();
    host::test::MessageBoxCall seen{};
    bool ownerEnabled = true;
    host::test::SetMessageBoxResponder([&](const host::test::MessageBoxCall &call) {
        seen = call;
        // Sampled inside the responder, since the frame is enabled again by the time WinMessageBox
        // returns.
        ownerEnabled = host::test::WidgetOf(w.frame)->isEnabled();
        return MBID_CANCEL;
    });
    const ULONG style = MB_CANCEL | MB_ICONHAND | MB_MOVEABLE;
    // The owner passed is the client, yet it is the enclosing frame that gets disabled.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, w.client, "Something failed", "Error", 1001, style), MBID_CANCEL);
    EXPECT_EQ(seen.parent, HWND_DESKTOP);
    EXPECT_EQ(seen.owner, w.client);
    EXPECT_EQ(seen.text, "Something failed");
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.id, 1001u);
    EXPECT_EQ(seen.style, 0x4046u);
    EXPECT_FALSE(ownerEnabled) << "the owner's frame is disabled while the box is up";
    EXPECT_TRUE(host::test::WidgetOf(w.frame)->isEnabled());
}

// Counts WM_USER messages in paintCount, despite that name, and passes every message on to the
// default procedure.
MRESULT CountingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) {
        ++paintCount;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The real box: its nested loop keeps dispatching posted messages; a
// person's click (simulated) ends it with that button.
TEST_F(SystemTest, RealMessageBoxRunsANestedLoopAndAnswersTheButton) {
    ASSERT_TRUE(WinRegisterClass(Hab(), "WinTestCounter", CountingProc, 0, 0));
    const HWND obj =
        WinCreateWindow(HWND_OBJECT, "WinTestCounter", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    // Posting only queues the message, so the count can rise only once a loop dispatches it, here
    // the box's own.
    WinPostMsg(obj, WM_USER, nullptr, nullptr);
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            // The click waits for the count, so the box cannot close before the posted message has
            // been handled.
            if (box != nullptr && box->isVisible() && paintCount > 0) {
                box->button(QMessageBox::No)->click();
            }
        }
    });
    clicker.start(5);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Go on?", "Question", 1, MB_YESNO | MB_ICONQUESTION), MBID_NO);
    EXPECT_EQ(paintCount, 1) << "the posted message was dispatched while the box was up";
}

TEST_F(SystemTest, BeepSinkIsInstalledAndSilentWithoutAnXDisplay) {
    // Setting a sink returns the previous one, so swapping in null reveals what was installed; it
    // is put back before the beep.
    const host::BeepSink sink = host::SetBeepSink(nullptr);
    EXPECT_NE(sink, nullptr);
    host::SetBeepSink(sink);
    EXPECT_EQ(DosBeep(100, 100), 0u);  // offscreen: no display, no sound, no hang
}

}  // namespace
}  // namespace wintest
