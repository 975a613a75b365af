// The default window procedure and the default frame procedure.
#include "host/window/errors.h"
#include "host/window/frame.h"
#include "host/window/procs.h"
#include "host/window/queue.h"
#include "host/window/records.h"

namespace host::win {

// The frame hands the commands, help requests and the close of its window
// on to its client, which is where the application handles them.
MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_HELP:
    case WM_INITMENU:
        if (HWND client = ChildWithId(hwnd, FID_CLIENT)) {
            return WinSendMsg(client, msg, mp1, mp2);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_ADJUSTWINDOWPOS:
        return nullptr;  // the record is applied as it stands
    case WM_UPDATEFRAME:
        if (Window *frame = Find(hwnd)) {
            UpdateFrameControls(*frame);
        }
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace host::win

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
    host::win::Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    switch (msg) {
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        return nullptr;
    case WM_PAINT:
        // Validates, so that an unhandled paint does not come back forever.
        if (w->store) {
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
            if (hps != NULLHANDLE) {
                WinEndPaint(hps);
            } else if (host::win::Window *again = host::win::Find(hwnd)) {
                again->invalid = QRegion();
            }
        } else {
            w->invalid = QRegion();
        }
        return nullptr;
    default:
        return nullptr;
    }
}
