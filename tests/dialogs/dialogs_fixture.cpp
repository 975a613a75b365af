/*
 * Builds the surroundings the dialogs expect and takes them down again after each test. SetUp
 * creates the owner windows and publishes them through the program's global handles, then puts
 * recorders in place of message boxes, beeps and help, which append to static vectors the tests
 * read afterwards. Processor statuses live twice, in the program's arrays and as files below a
 * temporary folder, and SetProcessors writes both. Run installs the driver before it opens the
 * dialog, since the call does not return until the dialog ends.
 */
#include "dialogs_fixture.h"

#include <stdlib.h>

#include <fstream>

#include "host/help/help.h"
#include "host/kernel/beep_sink.h"
#include "host/kernel/testing.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "resources/resources.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

// Static because the recorders are plain functions and captureless lambdas with no fixture object
// at hand; SetUp empties them so that no test sees another's records.
std::vector<DialogsTest::Box> DialogsTest::boxes;
std::vector<ULONG> DialogsTest::beeps;
std::vector<ULONG> DialogsTest::helpPanels;

namespace {

host::BeepSink previousBeep = nullptr;

// One number per beep: 800 for 50 is recorded as 8000050. The two parts stay separable while the
// duration is below 10000.
void RecordBeep(ULONG frequency, ULONG duration) { DialogsTest::beeps.push_back(frequency * 10000 + duration); }

MRESULT FakeHelpProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_DISPLAY_HELP) {
        // mp1 can be read as a panel number only when mp2 says that it is a resource id.
        EXPECT_EQ(SHORT1FROMMP(mp2), HM_RESOURCEID);
        DialogsTest::helpPanels.push_back(SHORT1FROMMP(mp1));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT PlainClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

}  // namespace

void DialogsTest::SetUp() {
    HostBindModule(&veldrakeModule);
    boxes.clear();
    beeps.clear();
    helpPanels.clear();
    ASSERT_TRUE(WinRegisterClass(hab, "DialogsTestClient", PlainClientProc, 0, 0));
    ASSERT_TRUE(WinRegisterClass(hab, "DialogsTestHelp", FakeHelpProc, 0, 0));
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "DialogsTestClient", "Owner", 0, NULLHANDLE, 300, &client_);
    ASSERT_NE(frame_, 0u);
    WinSetWindowPos(frame_, HWND_TOP, 40, 40, 700, 500, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    hwndFrame = frame_;
    hwndClient = client_;
    hwndHelp =
        WinCreateWindow(HWND_OBJECT, "DialogsTestHelp", nullptr, 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
    host::test::SetMessageBoxResponder([](const host::test::MessageBoxCall &call) {
        boxes.push_back({call.text, call.caption, call.owner, call.style});
        return MBID_OK;
    });
    previousBeep = host::SetBeepSink(RecordBeep);

    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/veldrake-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    sysfs_ = pattern;
    host::test::SetSysfsRoot(sysfs_.string());
    // Must follow the assignment of sysfs_: with that path empty, OnlineFile would give a path
    // relative to the working directory.
    SetProcessors({1, 1});
    sampleIntervalMs.store(150);
    // Recognisable values: named colour 7 becomes 0x080808, and no named colour equals any of the
    // 0xA00000 + e values put in colorTable below.
    for (ULONG k = 0; k < 16; k++) {
        namedColorRgb[k] = 0x010101 * (k + 1);
    }
    for (ULONG e = 0; e < 17; e++) {
        colorTable[e] = ColorEntry{static_cast<LONG>(e), static_cast<LONG>(0xA00000 + e)};
    }
    // Works off what creating and showing the windows left in the queue, so a test starts from an
    // idle one.
    host::test::ProcessEventsUntil(host::test::QueueIsIdle, 1000);
}

void DialogsTest::TearDown() {
    host::test::SetDialogDriver({});
    host::test::SetMessageBoxResponder({});
    host::SetBeepSink(previousBeep);
    host::test::SetSysfsRoot("");
    std::error_code ec;
    std::filesystem::remove_all(sysfs_, ec);
    host::test::DestroyAllWindows();
    QMSG msg{};
    // Runs after the windows are gone, so messages left by their destruction are removed too,
    // without being dispatched. WinGetMsg waits on an empty queue, hence the idle check before
    // each call.
    while (!host::test::QueueIsIdle()) {
        WinGetMsg(hab, &msg, 0, 0, 0);
    }
    hwndFrame = hwndClient = hwndHelp = 0;
}

// The driver has to close the dialog, or this call never returns. The result is the one the dialog
// was dismissed with, such as DID_OK or DID_CANCEL.
ULONG DialogsTest::Run(PFNWP proc, ULONG id, HWND owner, PVOID param, const std::function<void(HWND)> &drive) {
    host::test::SetDialogDriver(drive);
    return WinDlgBox(HWND_DESKTOP, owner, proc, NULLHANDLE, id, param);
}

void DialogsTest::SetProcessors(const std::vector<ULONG> &status) {
    cpuCount = static_cast<ULONG>(status.size());
    ShowStatuses(status);
    for (ULONG i = 0; i < status.size(); i++) {
        const std::filesystem::path file = OnlineFile(i + 1);
        // RefuseChanges may have left a directory under this name, which could not be opened as a
        // file.
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << status[i] << "\n";
    }
}

void DialogsTest::ShowStatuses(const std::vector<ULONG> &status) {
    shownCount = 0;
    // Runs over the whole array so that statuses from an earlier, longer list are reset to 0.
    // shownCpu holds zero-based indexes without gaps: for {1, CPU_ABSENT, 1} it becomes 0, 2 and
    // shownCount 2.
    for (ULONG i = 0; i < MAX_CPUS; i++) {
        cpuStatus[i].store(i < status.size() ? status[i] : 0);
        if (i < status.size() && status[i] != CPU_ABSENT) {
            shownCpu[shownCount++] = i;
        }
    }
}

void DialogsTest::RefuseChanges(ULONG n) {
    // A directory where the online file should be cannot be written.
    const std::filesystem::path file = OnlineFile(n);
    // The regular file has to go first, as a directory cannot be created over it. Unlike a
    // read-only mode, a directory also stops root from writing.
    std::filesystem::remove_all(file);
    std::filesystem::create_directories(file);
}

std::string DialogsTest::OnlineFile(ULONG n) const {
    // Processor numbers start at 1 and folders at 0, so processor 1 is cpu0; n must not be 0.
    return (sysfs_ / ("devices/system/cpu/cpu" + std::to_string(n - 1)) / "online").string();
}
