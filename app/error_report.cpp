// The common reaction to a window-system failure during start-up, and the
// report of a single-instance marker that cannot be made.
#include <cstdint>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "host/kernel/kernel.h"
#include "sampling/sampler.h"

int appExitCode = 0;

namespace {

// The message text lies in the error block itself: offaoffszMsg is the
// offset of an array of offsets, whose first (16-bit) entry is the offset
// of the text, both from the start of the block.
PCSZ ErrorText(const ERRINFO *info) {
    const BYTE *block = reinterpret_cast<const BYTE *>(info);
    SHORT offText;
    std::memcpy(&offText, block + info->offaoffszMsg, sizeof offText);
    return reinterpret_cast<PCSZ>(block + offText);
}

}  // namespace

void ReportWinErrorAndQuit(HWND hwndOwner, HWND hwndQuit) {
    DosBeep(100, 100);

    PERRINFO info = WinGetErrorInfo(hab);
    if (info != nullptr) {
        PCSZ text = ErrorText(info);
        if (hwndOwner != NULLHANDLE && hwndQuit != NULLHANDLE) {
            WinMessageBox(HWND_DESKTOP, hwndOwner, text, "Error", 1001, MB_CANCEL | MB_ICONHAND | MB_MOVEABLE);
        } else if (appExitCode == 0) {
            // No window to own a box (no display, say): whoever started
            // the program still learns why it did not come up. The steps
            // that fail after the first fail because of it, so only the
            // first says so.
            std::fprintf(stderr, "%s\n", text);
        }
        WinFreeErrorInfo(info);
    }
    // A failed start-up must not end with the code of a normal close.
    appExitCode = 1;

    // With hwndQuit 0 the message goes to this thread's own queue.
    WinPostMsg(hwndQuit, WM_QUIT, MPFROMLONG(0), MPFROMLONG(0));
}

void ReportMarkerFailure(APIRET rc) {
    CHAR text[640];
    const PCSZ why = HostMarkerError();
    std::snprintf(text, sizeof text, "Cannot make sure that only one copy of this program runs (error %" PRIu32 "): %s",
                  rc, why[0] != '\0' ? why : "no reason given");
    std::fprintf(stderr, "%s\n", text);
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Orvo Moravane", 1, MB_OK | MB_ICONHAND | MB_MOVEABLE);
}
