// The commands that run a modal dialog: processor status, sample rate, a
// series colour and product information.
#include "client/handlers.h"
#include "client/processor_set.h"
#include "dialogs/dialogs.h"
#include "host/kernel/kernel.h"
#include "host/window/resource.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

// The dialog starts from the statuses the kernel reports now, and lists the
// processors there are now, and writes back those it accepted; the
// average's divisor is recounted whatever it answers. A status that cannot
// be read leaves the entry as it was.
void RunProcessorStatus() {
    ReadCpuStatus();
    RecountOnlineCpus();
    WinDlgBox(HWND_DESKTOP, hwndFrame, ProcStatusDlgProc, NULLHANDLE, IDD_PROCSTATUS, cpuStatus);
    RecountOnlineCpus();
}

// On OK the dialog has stored the new interval; it shows from the next sample.
void RunSampleRate(HWND hwnd) {
    if (WinDlgBox(HWND_DESKTOP, hwnd, SampleRateDlgProc, NULLHANDLE, IDD_SAMPLERATE, nullptr) == DID_OK) {
        DrawGraph(hpsClient, FALSE);
    }
}

// The dialog reads the 16-bit command id to find the colour entry it sets.
// In line mode the label strip holds the legend's colour boxes.
void RunGraphColor(HWND hwnd, USHORT id) {
    USHORT command = id;
    if (WinDlgBox(HWND_DESKTOP, hwnd, GraphColorDlgProc, NULLHANDLE, IDD_GRAPHCOLOR, &command) != DID_OK) {
        return;
    }
    InvalidateGrown(hwnd, rclGraph);
    if ((displayFlags & DF_HLABELS) && (displayFlags & DF_LINE)) {
        InvalidateGrown(hwnd, rclHLabels);
    }
}

void RunProductInfo() { WinDlgBox(HWND_DESKTOP, hwndFrame, ProductInfoDlgProc, NULLHANDLE, IDD_PRODUCTINFO, nullptr); }
