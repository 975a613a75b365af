// Processor status dialog: one 40-character line per processor ("CPU n",
// blanks to column 19, the 20-character status text in columns 20-39),
// flipped in a working copy by Enter or a double-click, applied by OK one
// processor at a time in ascending order. A processor the kernel refuses
// gets its own error box and its line and working copy are put back; the
// dialog then stays open, and what succeeded stays applied.
#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "dialogs/help.h"
#include "host/kernel/kernel.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG LINE_SIZE = 41;  // 40 characters and the terminator
constexpr ULONG STATUS_COLUMN = 20;
constexpr ULONG STATUS_WIDTH = 20;
constexpr LONG MESSAGE_SIZE = 200;
constexpr LONG TITLE_SIZE = 21;

// Columns 20-39 take the other status: online if they show the offline text.
void FlipStatusColumn(CHAR *line) {
    const CHAR *text = std::strstr(line, offlineText) != nullptr ? onlineText : offlineText;
    std::memcpy(line + STATUS_COLUMN, text, STATUS_WIDTH);
}

void FormatStatusLine(CHAR *line, ULONG i, ULONG status) {
    std::memset(line, ' ', LINE_SIZE);
    line[LINE_SIZE - 1] = '\0';
    WinLoadString(hab, NULLHANDLE, IDS_CPU, LINE_SIZE, line);
    const size_t end = std::strlen(line);
    std::snprintf(line + end, LINE_SIZE - end, " %u", i + 1);
    line[std::strlen(line)] = ' ';
    std::memcpy(line + STATUS_COLUMN, status == 1 ? onlineText : offlineText, STATUS_WIDTH);
}

void FillStatusList(HWND hwnd) {
    CHAR line[LINE_SIZE];
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    WinLoadString(hab, NULLHANDLE, IDS_ONLINE, sizeof onlineText, onlineText);
    WinLoadString(hab, NULLHANDLE, IDS_OFFLINE, sizeof offlineText, offlineText);
    for (ULONG i = 0; i < cpuCount; i++) {
        pendingStatus[i] = cpuStatus[i].load(std::memory_order_relaxed);
        FormatStatusLine(line, i, pendingStatus[i]);
        WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(line));
    }
}

// Reads entry index, flips its status column and writes it back; answers
// whether the list took the new text.
BOOL FlipEntry(HWND list, LONG index) {
    CHAR line[LINE_SIZE];
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), LINE_SIZE), MPFROMP(line));
    FlipStatusColumn(line);
    return LONGFROMMR(WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(index), MPFROMP(line)));
}

void FlipSelectedEntry(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    const LONG index = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), nullptr));
    if (index == LIT_NONE) {
        return;
    }
    if (FlipEntry(list, index)) {
        pendingStatus[index] ^= 1;
    }
}

void ReportRefusedProcessor(ULONG i) {
    CHAR message[MESSAGE_SIZE], scratch[MESSAGE_SIZE], title[TITLE_SIZE];
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILHEAD, MESSAGE_SIZE, message);
    std::snprintf(scratch, sizeof scratch, " %u ", i + 1);
    std::strncat(message, scratch, sizeof message - std::strlen(message) - 1);
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILTAIL, MESSAGE_SIZE, scratch);
    std::strncat(message, scratch, sizeof message - std::strlen(message) - 1);
    WinLoadString(hab, NULLHANDLE, IDS_ERRORTITLE, TITLE_SIZE, title);
    WinMessageBox(HWND_DESKTOP, hwndFrame, message, title, 0, MB_OK | MB_ERROR);
}

void ApplyStatusChanges(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    BOOL failed = FALSE;
    for (ULONG i = 0; i < cpuCount; i++) {
        if (pendingStatus[i] == cpuStatus[i].load(std::memory_order_relaxed)) {
            continue;
        }
        if (DosSetProcessorStatus(i + 1, pendingStatus[i]) == NO_ERROR) {
            cpuStatus[i].store(pendingStatus[i], std::memory_order_relaxed);
            continue;
        }
        failed = TRUE;
        ReportRefusedProcessor(i);
        FlipEntry(list, static_cast<LONG>(i));
        pendingStatus[i] ^= 1;
    }
    if (!failed) {
        WinDismissDlg(hwnd, DID_OK);
    }
}

}  // namespace

MRESULT ProcStatusDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        FillStatusList(hwnd);
        return MRFROMLONG(TRUE);  // the focus goes to no control
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == IDC_CPULIST && SHORT2FROMMP(mp1) == LN_ENTER) {
            FlipSelectedEntry(hwnd);
        }
        return nullptr;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            ApplyStatusChanges(hwnd);
            break;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            break;
        case IDM_STATUSHELP:
            DisplayHelpPanel(IDM_STATUS);  // the panel of the status command
            break;
        }
        return nullptr;
    case WM_HELP:
        PostHelpCommand(hwnd, IDM_STATUSHELP);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
