// The life of the program: start-up in a fixed order, the message loop, and
// the shutdown. Start-up stops half-way only for a second copy; every other
// failure is reported and the following steps run with whatever handles
// exist, the queued WM_QUIT then ending the loop at once.
#include "app/app.h"
#include "client/client.h"
#include "client/processor_set.h"
#include "host/graphics/graphics.h"
#include "host/help/help.h"
#include "host/kernel/kernel.h"
#include "render/display_state.h"
#include "resources/resources.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

namespace {

// Every resource load with hmod NULLHANDLE reads the program's own module;
// it is bound before main runs, as the loader would have done.
[[maybe_unused]] const RESOURCEMODULE *const previousModule = HostBindModule(&veldrakeModule);

constexpr PCSZ CLIENT_CLASS = "Moravane";
constexpr ULONG FRAME_FLAGS = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                              FCF_TASKLIST | FCF_ICON | FCF_ACCELTABLE;
static_assert(FRAME_FLAGS == 0xC83B);
constexpr LONG QUEUE_SIZE = 20;
char clientFont[] = "8.Helv";  // passed with its terminating zero
constexpr LONG TITLE_BUFFER = 41;
constexpr PCSZ MARKER_NAME = "\\SHAREMEM\\VELDRAKE";
constexpr ULONG SAMPLER_STACK = 8192;

// Made at start-up, released at shutdown.
HMQ hmq = NULLHANDLE;
PVOID marker = nullptr;

}  // namespace

void StartUp() {
    CHAR title[TITLE_BUFFER];
    ULONG flFrame = FRAME_FLAGS;

    BindCpuCounters();
    cpuCount = boundRowCount;
    onlineCount.store(cpuCount, std::memory_order_relaxed);
    DosCreateEventSem(nullptr, &hevSampleDone, 0, FALSE);

    hab = WinInitialize(0);
    if (hab == NULLHANDLE) {
        ReportWinErrorAndQuit(hwndFrame, hwndClient);
    }
    hmq = WinCreateMsgQueue(hab, QUEUE_SIZE);
    if (hmq == NULLHANDLE) {
        ReportWinErrorAndQuit(hwndFrame, hwndClient);
    }

    // One copy at a time. A second copy leaves everything it has built to
    // the end of the process. A marker that cannot be made at all is a
    // failed start, said as such: no guard, no program.
    APIRET rc = DosAllocSharedMem(&marker, MARKER_NAME, 1, PAG_READ | PAG_WRITE);
    if (rc != NO_ERROR) {
        if (rc != ERROR_ALREADY_EXISTS) {
            ReportMarkerFailure(rc);
            DosExit(EXIT_PROCESS, 1);
        }
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP,
                      "Another copy of this program is already executing. You can only run one at a time.",
                      "Orvo Moravane", 1, MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE);
        // 0 for a second copy; 1 when the window system already failed
        // (no display), whatever else is running.
        DosExit(EXIT_PROCESS, static_cast<ULONG>(appExitCode));
    }

    cxIcon = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
    cyIcon = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);

    // A status that cannot be read leaves the entry as it was.
    ReadCpuStatus();

    if (!WinRegisterClass(hab, CLIENT_CLASS, ClientWndProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0)) {
        ReportWinErrorAndQuit(hwndFrame, hwndClient);
    }
    // Created invisible; the client window gets WM_CREATE inside this call
    // and loads the menus itself.
    hwndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flFrame, CLIENT_CLASS, "", 0, NULLHANDLE, ID_MAINWND, &hwndClient);
    if (hwndFrame == NULLHANDLE) {
        ReportWinErrorAndQuit(hwndFrame, hwndClient);
    }

    WinSetPresParam(hwndClient, PP_FONTNAMESIZE, sizeof clientFont, clientFont);
    WinLoadString(hab, NULLHANDLE, IDS_APPTITLE, TITLE_BUFFER, title);
    WinSetWindowText(hwndFrame, title);

    // Horizontally centred with a margin of an eighth of the screen on each
    // side, vertically centred, twelve icon heights tall. This comes before
    // the subclass, so the minimum width does not apply to it. On a screen
    // lower than the frame the top edge stays on the screen, so the title
    // bar can still be grabbed.
    const LONG cy = (cyIcon + 1) * 12;
    const LONG y = cy <= cyScreen ? (cyScreen - cy) / 2 : cyScreen - cy;
    if (!WinSetWindowPos(hwndFrame, HWND_TOP, cxScreen / 8, y, cxScreen - cxScreen / 4, cy,
                         SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE)) {
        ReportWinErrorAndQuit(hwndFrame, hwndClient);
    }

    InitHelp();
    pfnFrameProc = WinSubclassWindow(hwndFrame, FrameSubclassProc);

    samplerRunning.store(1, std::memory_order_relaxed);
    if (DosCreateThread(&tidSampler, SamplerThread, 0, 0, SAMPLER_STACK) != NO_ERROR) {
        // No sampler, no program: end quietly, but not with the code of a
        // normal close.
        appExitCode = 1;
        WinPostMsg(hwndClient, WM_QUIT, MPFROMLONG(0), MPFROMLONG(0));
    }
}

// Ends when WinGetMsg retrieves WM_QUIT.
void RunMessageLoop() {
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
}

int ShutDown() {
    // The sampler is told to stop but not waited for: it is normally asleep
    // in its interval or blocked on hevSampleDone, which nobody posts any
    // more, and ends with the process (the caller ends it without running
    // static destructors).
    samplerRunning.store(0, std::memory_order_relaxed);
    WinDestroyHelpInstance(hwndHelp);
    DosFreeMem(marker);
    marker = nullptr;
    // The presentation space goes before any window, while its device
    // context still exists.
    GpiAssociate(hpsClient, NULLHANDLE);
    GpiDestroyPS(hpsClient);
    WinDestroyWindow(hwndFrame);
    WinDestroyMsgQueue(hmq);
    hmq = NULLHANDLE;
    WinTerminate(hab);
    // The second release; the client window's WM_CLOSE made the first.
    UnbindCpuCounters();
    return appExitCode;
}

int AppMain(int, char *[], char *[]) {
    StartUp();
    RunMessageLoop();
    return ShutDown();
}
