// Dialog items by id: their text, and their text as a 16-bit decimal number.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/window/dialog.h"
#include "host/window/errors.h"

namespace host::win {
namespace {

// Maps a dialog and an item id to the item's window, then reads or writes that window's text. The
// number functions are conversions around the same text: setting formats the value and goes
// through WinSetDlgItemText, while querying parses the text held in the item's record. A failed
// lookup yields 0, which each caller turns into its own failure value.
HWND Item(HWND dialog, ULONG id) {
    if (Resolve(dialog) == nullptr) {
        return 0;
    }
    const HWND item = ChildWithId(dialog, id);
    if (item == 0) {
        SetError(PMERR_INVALID_PARAMETER, "the dialog has no item with this id");
    }
    return item;
}

// Digits after an optional "-" (signed only), inside the 16-bit range;
// leading zeros are fine.
bool ParseShort(const std::string &text, bool isSigned, LONG &value) {
    const bool negative = isSigned && !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // Rejects an empty text and a lone "-", which would otherwise pass the loop and count as 0.
    if (first == text.size()) {
        return false;
    }
    LONG v = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // "700000" runs 7, 70, 700, 7000, 70000, then stops at 100000 and fails the range check
        // below.
        v = std::min<LONG>(v * 10 + (text[i] - '0'), 100000);  // past any 16-bit value, and no overflow
    }
    v = negative ? -v : v;
    const LONG low = isSigned ? -32768 : 0;
    const LONG high = isSigned ? 32767 : 65535;
    if (v < low || v > high) {
        return false;
    }
    value = v;
    return true;
}

}  // namespace
}  // namespace host::win

using namespace host::win;

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    const HWND item = Item(hwndDlg, idItem);
    return item != 0 ? WinSetWindowText(item, pszText) : FALSE;
}

LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    const HWND item = Item(hwndDlg, idItem);
    if (item == 0) {
        if (pchBuffer != nullptr && cchBufferMax > 0) {
            *pchBuffer = '\0';
        }
        return 0;
    }
    return WinQueryWindowText(item, cchBufferMax, pchBuffer);
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
    char text[8];
    // 65535 is written as "-1" when signed and "65535" when not; the longest text, "-32768", fits
    // with its terminator.
    std::snprintf(text, sizeof text, "%d", fSigned != FALSE ? LONG{static_cast<SHORT>(usValue)} : LONG{usValue});
    return WinSetDlgItemText(hwndDlg, idItem, text);
}

BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT psResult, BOOL fSigned) {
    const HWND item = Item(hwndDlg, idItem);
    const Window *w = item != 0 ? Find(item) : nullptr;
    LONG value = 0;
    // On failure *psResult keeps its old value.
    if (w == nullptr || psResult == nullptr || !ParseShort(w->text, fSigned != FALSE, value)) {
        return FALSE;
    }
    *psResult = static_cast<SHORT>(value);
    return TRUE;
}
