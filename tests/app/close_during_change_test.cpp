// Closing the main window while a processor change waits for pkexec's
// password prompt ends the program as any close does: the nested loops end,
// pkexec is stopped before it changes anything, no further helper starts,
// no box is shown, and the single-instance marker is free afterwards. A
// script stands in for pkexec; it records each start and a SIGTERM, and
// plays the helper's write only if it is left to wait out its prompt.
#include <sys/stat.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>

#include "app/app.h"
#include "app_fixture.h"
#include "host/kernel/kernel.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "tests/kernel/temp_dir.h"
#include "tests/kernel/unprivileged_files.h"

namespace apptest {
namespace {

class CloseDuringChange : public AppRun {
protected:
    void SetUp() override {
        AppRun::SetUp();
        counters_.entries.push_back(host::test::ScriptedCounterHost::Block("CPU2"));
        const std::string d = dir_.str();
        UnprivilegedFiles::LetEveryoneIn(d);
        for (const char *cpu : {"cpu1", "cpu2"}) {
            const std::string online = std::string("sys/devices/system/cpu/") + cpu + "/online";
            dir_.Write(online, "1\n");
            chmod((dir_.path() / online).c_str(), 0444);  // only root may write
        }
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir_.path() / "sys")) {
            if (entry.is_directory()) {
                chmod(entry.path().c_str(), 0755);
            }
        }
        dir_.Write("helper", "#!/bin/sh\nexit 99\n");  // exists; the stand-in never runs it
        chmod((dir_.path() / "helper").c_str(), 0755);
        const std::string online = d + "/sys/devices/system/cpu/cpu$2/online";
        dir_.Write("pkexec",
                   "#!/bin/sh\n"
                   "echo \"$@\" >> " +
                       d +
                       "/calls\n"
                       "trap 'echo TERM >> " +
                       d +
                       "/terminated; exit 143' TERM\n"
                       "n=0; while [ $n -lt 300 ]; do sleep 0.01; n=$((n+1)); done\n"
                       "rm -f " +
                       online + " && echo $3 > " + online + "\n");
        chmod((dir_.path() / "pkexec").c_str(), 0755);
        host::test::SetSysfsRoot(d + "/sys");
        host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/helper");
    }
    void TearDown() override {
        host::test::SetDialogDriver({});
        host::test::SetStatusHelperLaunch("", "");
        AppRun::TearDown();
    }
    bool Exists(const char *name) const { return std::filesystem::exists(dir_.path() / name); }
    TempDir dir_;
};

TEST_F(CloseDuringChange, EndsTheProgramStopsPkexecAndChangesNothing) {
    StartUp();
    ASSERT_NE(hwndFrame, NULLHANDLE);
    bool closed = false;
    host::test::SetDialogDriver([&](HWND d) {
        // Processors 2 and 3 to go offline: each needs the helper.
        const HWND list = WinWindowFromID(d, IDC_CPULIST);
        host::test::DoubleClickListItem(list, 1);
        host::test::DoubleClickListItem(list, 2);
        // Once pkexec waits for the password, the window manager's close
        // reaches the main window, as a person's click on its close button.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!closed && Exists("calls")) {
                closed = true;
                QCloseEvent close;
                QCoreApplication::sendEvent(host::test::WidgetOf(hwndFrame)->windowHandle(), &close);
            }
        });
        closer.start(10);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(IDM_STATUS), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    {
        const UnprivilegedFiles normalUser;  // the kernel refuses our own write
        RunMessageLoopWithin(20);
    }
    EXPECT_TRUE(closed) << "pkexec was never started";
    EXPECT_EQ(dir_.Read("calls"), dir_.str() + "/helper 1 0\n") << "one helper, and no other after the close";
    EXPECT_TRUE(Exists("terminated")) << "pkexec was left to wait for the password";
    EXPECT_EQ(dir_.Read("sys/devices/system/cpu/cpu1/online"), "1\n");
    EXPECT_EQ(dir_.Read("sys/devices/system/cpu/cpu2/online"), "1\n");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    WaitForSamplerBlocked();
    EXPECT_EQ(ShutDown(), 0);

    // The marker went with the program: a new copy could start.
    PVOID marker = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&marker, "\\SHAREMEM\\VELDRAKE", 1, PAG_READ | PAG_WRITE), NO_ERROR);
    DosFreeMem(marker);
}

}  // namespace
}  // namespace apptest
