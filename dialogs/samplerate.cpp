// Sample rate dialog: the interval in milliseconds as decimal text. Every
// change of the field is checked at once: a text that is not a number from
// 1 to 32767 (an empty field excepted, so the old value can be cleared
// before typing a new one) is replaced by the interval in force, with a
// short beep. Typing overwrites.
#include "dialogs/dialogs.h"
#include "dialogs/help.h"
#include "host/kernel/kernel.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"

namespace {

constexpr SHORT LONGEST_INTERVAL_MS = 32767;

// The dialog works on the low 16 bits; the high half is always 0.
USHORT IntervalInForce() { return static_cast<USHORT>(sampleIntervalMs.load(std::memory_order_relaxed) & 0xFFFF); }

void CheckRateField(HWND hwnd) {
    SHORT value = 0;
    if (WinQueryDlgItemShort(hwnd, IDC_RATEFIELD, &value, TRUE) && value > 0) {
        return;
    }
    CHAR text[10];
    if (WinQueryDlgItemText(hwnd, IDC_RATEFIELD, sizeof text, text) == 0) {
        return;
    }
    // The change this makes is checked again, and passes.
    WinSetDlgItemShort(hwnd, IDC_RATEFIELD, IntervalInForce(), FALSE);
    DosBeep(1000, 5);
}

// An empty field converts to nothing: the interval in force stays, rather
// than whatever a failed conversion would leave.
void StoreRateField(HWND hwnd) {
    SHORT value = 0;
    if (WinQueryDlgItemShort(hwnd, IDC_RATEFIELD, &value, FALSE) && value >= 1 && value <= LONGEST_INTERVAL_MS) {
        sampleIntervalMs.store(static_cast<ULONG>(value), std::memory_order_relaxed);
    }
}

}  // namespace

MRESULT SampleRateDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        WinSetDlgItemShort(hwnd, IDC_RATEFIELD, IntervalInForce(), FALSE);
        WinSendMsg(WinWindowFromID(hwnd, IDC_RATEFIELD), EM_SETINSERTMODE, MPFROMLONG(FALSE), nullptr);
        return MRFROMLONG(FALSE);  // the dialog manager gives the field the focus
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == IDC_RATEFIELD && SHORT2FROMMP(mp1) == EN_CHANGE) {
            CheckRateField(hwnd);
        }
        return nullptr;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            StoreRateField(hwnd);
            WinDismissDlg(hwnd, DID_OK);
            break;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            break;
        case IDM_RATEHELP:
            DisplayHelpPanel(IDM_SAMPLERATE);  // the panel of the sample-rate command
            break;
        }
        return nullptr;
    case WM_HELP:
        PostHelpCommand(hwnd, IDM_RATEHELP);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
