// The window layer's dispatching wait, installed by WinInitialize: while
// DosSetProcessorStatus waits for the helper behind pkexec, posted messages
// are dispatched, and a person's input to our windows is held back. A script
// of the test stands in for pkexec; it finishes only once a posted message
// has been dispatched.
#include <QApplication>
#include <QKeyEvent>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixture.h"
#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"
#include "tests/kernel/temp_dir.h"
#include "tests/kernel/unprivileged_files.h"

namespace wintest {
namespace {

constexpr ULONG WM_RELEASE = WM_USER + 40;

std::string releaseFile;
HWND keyTarget = 0;

// On WM_RELEASE: presses Ctrl+B on the key target (an accelerator of the
// frame) and lets the stand-in for pkexec finish.
MRESULT ReleaseProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_RELEASE) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
        QApplication::sendEvent(host::test::WidgetOf(keyTarget), &key);
        TempDir::Touch(releaseFile);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DispatchingWaitTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::string d = dir.str();
        UnprivilegedFiles::LetEveryoneIn(d);
        std::filesystem::create_directories(dir.path() / "open");
        chmod((dir.path() / "open").c_str(), 0777);
        releaseFile = d + "/open/release";
        dir.Write("sys/devices/system/cpu/cpu1/online", "1\n");
        chmod((dir.path() / "sys/devices/system/cpu/cpu1/online").c_str(), 0444);
        const std::string online = d + "/sys/devices/system/cpu/cpu$2/online";
        dir.Write("pkexec",
                  "#!/bin/sh\n"
                  "n=0; while [ ! -e " +
                      releaseFile +
                      " ] && [ $n -lt 500 ]; do sleep 0.01; n=$((n+1)); done\n"
                      "[ -e " +
                      releaseFile +
                      " ] || exit 1\n"
                      "rm -f " +
                      online + " && echo $3 > " + online + "\n");
        dir.Write("helper", "");
        chmod((dir.path() / "pkexec").c_str(), 0755);
        chmod((dir.path() / "helper").c_str(), 0755);
        host::test::SetSysfsRoot(d + "/sys");
        host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/helper");
    }
    void TearDown() override {
        host::test::SetStatusHelperLaunch("", "");
        host::test::SetSysfsRoot("");
        WindowTest::TearDown();
    }
    TempDir dir;
};

// WM_COMMANDs that reached the client.
size_t Commands(const std::vector<host::test::RecordedMessage> &messages, HWND client) {
    return static_cast<size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [&](const host::test::RecordedMessage &m) { return m.msg == WM_COMMAND && m.hwnd == client; }));
}

TEST_F(DispatchingWaitTest, MessagesAreDispatchedAndInputHeldWhileTheHelperRuns) {
    const StdWindow w = CreateShownWindow();
    keyTarget = w.client;
    ASSERT_TRUE(WinRegisterClass(Hab(), "WaitTestObject", ReleaseProc, 0, 0));
    const HWND obj =
        WinCreateWindow(HWND_OBJECT, "WaitTestObject", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(obj, 0u);
    Drain();
    ASSERT_TRUE(WinPostMsg(obj, WM_RELEASE, nullptr, nullptr));
    host::test::StartRecording();
    APIRET rc = 0;
    {
        UnprivilegedFiles normalUser;
        rc = DosSetProcessorStatus(2, PROC_OFFLINE);
    }
    // The stand-in only succeeds after WM_RELEASE was dispatched.
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(dir.Read("sys/devices/system/cpu/cpu1/online"), "0\n");
    Drain();
    const auto during = host::test::StopRecording();
    EXPECT_EQ(Commands(during, w.client), 0u) << Describe(during);  // Ctrl+B was held back

    // Once the wait is over, the same key is a command again.
    host::test::StartRecording();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
    QApplication::sendEvent(host::test::WidgetOf(w.client), &key);
    Drain();
    EXPECT_EQ(Commands(host::test::StopRecording(), w.client), 1u);
}

}  // namespace
}  // namespace wintest
