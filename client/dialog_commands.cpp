// The commands that run a modal dialog: processor status, sample rate, a
// series colour and product information.
#include "client/handlers.h"
#include "host/kernel/kernel.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

// Until the dialog manager is in the host layer, every dialog answers as if
// cancelled. (Replaced by WinDlgBox and the dialog procedures.)
#if __has_include("dialogs/dialogs.h")
#include "dialogs/dialogs.h"
#define VELDRAKE_HAVE_DIALOGS 1
#else
#define VELDRAKE_HAVE_DIALOGS 0
#endif

namespace {

constexpr ULONG DIALOG_CONFIRMED = 1;

#if !VELDRAKE_HAVE_DIALOGS
ULONG WinDlgBox(HWND, HWND, PFNWP, HMODULE, ULONG, PVOID) { return 0; }
MRESULT ProcStatusDlgProc(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }
MRESULT SampleRateDlgProc(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }
MRESULT GraphColorDlgProc(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }
MRESULT ProductInfoDlgProc(HWND, ULONG, MPARAM, MPARAM) { return nullptr; }
#endif

}  // namespace

// The dialog starts from the statuses the kernel reports now and writes back
// those it accepted; the average's divisor is recounted whatever it answers.
// A status that cannot be read leaves the entry as it was.
void RunProcessorStatus()
{
    for (ULONG i = 0; i < cpuCount; i++) {
        ULONG status = cpuStatus[i].load(std::memory_order_relaxed);
        DosGetProcessorStatus(i + 1, &status);
        cpuStatus[i].store(status, std::memory_order_relaxed);
    }
    WinDlgBox(HWND_DESKTOP, hwndFrame, ProcStatusDlgProc, NULLHANDLE, IDD_PROCSTATUS, cpuStatus);
    onlineCount.store(CountOnlineCpus(), std::memory_order_relaxed);
}

// The dialog has stored the new interval when it answers confirmed.
void RunSampleRate(HWND hwnd)
{
    if (WinDlgBox(HWND_DESKTOP, hwnd, SampleRateDlgProc, NULLHANDLE, IDD_SAMPLERATE, nullptr) ==
        DIALOG_CONFIRMED) {
        DrawGraph(hpsClient, FALSE);
    }
}

// The dialog reads the 16-bit command id to find the colour entry it sets.
// In line mode the label strip holds the legend's colour boxes.
void RunGraphColor(HWND hwnd, USHORT id)
{
    USHORT command = id;
    if (WinDlgBox(HWND_DESKTOP, hwnd, GraphColorDlgProc, NULLHANDLE, IDD_GRAPHCOLOR, &command) !=
        DIALOG_CONFIRMED) {
        return;
    }
    InvalidateGrown(hwnd, rclGraph);
    if ((displayFlags & DF_HLABELS) && (displayFlags & DF_LINE)) {
        InvalidateGrown(hwnd, rclHLabels);
    }
}

void RunProductInfo()
{
    WinDlgBox(HWND_DESKTOP, hwndFrame, ProductInfoDlgProc, NULLHANDLE, IDD_PRODUCTINFO, nullptr);
}
