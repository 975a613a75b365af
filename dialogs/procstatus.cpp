// Processor status dialog: one 40-character line per shown processor ("CPU
// n", blanks to column 19, the 20-character status text in columns 20-39),
// flipped in a working copy by Enter or a double-click, applied by OK one
// processor at a time in ascending order. OK writes only the processors
// whose entry the user flipped; every other entry follows the statuses the
// sample tick re-reads while the dialog is open, so a change made outside
// is shown and never undone. A refused processor gets its line and working
// copy put back and an error box (one per processor up to 16 processors,
// one naming them all above); the dialog then stays open, and what
// succeeded stays applied.
//
// Above 16 processors the list takes several entries at once (one Enter
// flips every selected entry), grows with the screen and its heading
// states the count. The headings stand over the columns as the list's own
// face draws them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "dialogs/dialogs.h"
#include "dialogs/help.h"
#include "host/kernel/kernel.h"
#include "host/window/resource.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG LINE_SIZE = 41;  // 40 characters and the terminator
constexpr ULONG STATUS_COLUMN = 20;
constexpr ULONG STATUS_WIDTH = 20;
constexpr LONG MESSAGE_SIZE = 200;
constexpr LONG TITLE_SIZE = 21;
constexpr LONG HEADING_SIZE = 64;
// Up to this many processors the dialog selects one entry at a time and
// reports each refused processor in a box of its own.
constexpr ULONG FEW_CPUS = 16;
// The list grows until the dialog is this share of the screen's height.
constexpr LONG SCREEN_SHARE_NUM = 7, SCREEN_SHARE_DEN = 8;
// The sample tick re-read the statuses (ShowProcessorChanges).
constexpr ULONG WM_STATUSCHANGED = WM_USER + 1;
// "CPU " + the ranges + " can not ...": at most "dddd, " per processor.
constexpr size_t FAILURE_SIZE = MAX_CPUS * 8 + MESSAGE_SIZE;

HWND hwndStatusDlg;  // the open dialog, 0 when none
BOOL headingCounted;  // the processor heading shows the count
CHAR cpuHeadingText[HEADING_SIZE];  // the processor heading's template text
BOOL applyingStatus;  // OK is applying: the list's entries stay as they are
BOOL statusChangedMeanwhile;  // the tick re-read the statuses during OK
ULONG refusedCpu[MAX_CPUS];
CHAR failureText[FAILURE_SIZE];

// Columns 20-39 show the given status.
void SetStatusColumn(CHAR *line, ULONG status) {
    std::memcpy(line + STATUS_COLUMN, status == CPU_ONLINE ? onlineText : offlineText, STATUS_WIDTH);
}

// Columns 20-39 take the other status: online if they show the offline text.
void FlipStatusColumn(CHAR *line) {
    SetStatusColumn(line, std::strstr(line, offlineText) != nullptr ? CPU_ONLINE : CPU_OFFLINE);
}

void FormatStatusLine(CHAR *line, ULONG cpu, ULONG status) {
    std::memset(line, ' ', LINE_SIZE);
    line[LINE_SIZE - 1] = '\0';
    WinLoadString(hab, NULLHANDLE, IDS_CPU, LINE_SIZE, line);
    const size_t end = std::strlen(line);
    std::snprintf(line + end, LINE_SIZE - end, " %u", cpu + 1);
    line[std::strlen(line)] = ' ';
    SetStatusColumn(line, status);
}

void InsertStatusLines(HWND list) {
    CHAR line[LINE_SIZE];
    for (ULONG k = 0; k < statusListCount; k++) {
        const ULONG cpu = statusListCpu[k];
        FormatStatusLine(line, cpu, pendingStatus[cpu]);
        WinSendMsg(list, LM_INSERTITEM, MPFROMLONG(LIT_END), MPFROMP(line));
    }
}

// Entry k, read back, shows the given status.
void ShowEntryStatus(HWND list, ULONG k, ULONG status) {
    CHAR line[LINE_SIZE] = {};
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(k), LINE_SIZE), MPFROMP(line));
    SetStatusColumn(line, status);
    WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(k), MPFROMP(line));
}

// Reads entry index, flips its status column and writes it back; answers
// whether the list took the new text.
BOOL FlipEntry(HWND list, LONG index) {
    CHAR line[LINE_SIZE] = {};  // an entry the list cannot read stays empty
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), LINE_SIZE), MPFROMP(line));
    FlipStatusColumn(line);
    return LONGFROMMR(WinSendMsg(list, LM_SETITEMTEXT, MPFROMLONG(index), MPFROMP(line)));
}

// The heading over the processor column states the count above 16; its
// template text comes back when processors leave until 16 or fewer remain.
void ShowProcessorCount(HWND hwnd) {
    const HWND heading = WinWindowFromID(hwnd, IDC_CPUHEADING);
    if (!headingCounted) {
        WinQueryWindowText(heading, HEADING_SIZE, cpuHeadingText);
    }
    headingCounted = statusListCount > FEW_CPUS;
    if (!headingCounted) {
        WinSetWindowText(heading, cpuHeadingText);
        return;
    }
    CHAR text[HEADING_SIZE];
    const int n = std::snprintf(text, sizeof text, "%u ", statusListCount);
    WinLoadString(hab, NULLHANDLE, IDS_PROCESSORS, HEADING_SIZE - n, text + n);
    WinSetWindowText(heading, text);
}

LONG ColumnX(HWND list, ULONG column) {
    return LONGFROMMR(WinSendMsg(list, LM_QUERYCOLUMNX, MPFROM2SHORT(0, static_cast<USHORT>(column)), nullptr));
}

void PlaceHeading(HWND heading, LONG left, LONG right) {
    SWP pos;
    WinQueryWindowPos(heading, &pos);
    WinSetWindowPos(heading, HWND_TOP, left, pos.y, right - left, pos.cy, SWP_MOVE | SWP_SIZE);
}

// "Processor(s)" from where the processor names begin to the status
// column; "Status", drawn flush right, ends where the status texts end.
void AlignHeadings(HWND hwnd, HWND list) {
    const LONG first = ColumnX(list, 0);
    if (first < 0) {
        return;  // no entry to measure
    }
    SWP pos;
    WinQueryWindowPos(list, &pos);
    const LONG status = pos.x + ColumnX(list, STATUS_COLUMN);
    PlaceHeading(WinWindowFromID(hwnd, IDC_CPUHEADING), pos.x + first, status);
    PlaceHeading(WinWindowFromID(hwnd, IDC_STATUSHEADING), status,
                 pos.x + ColumnX(list, STATUS_COLUMN + STATUS_WIDTH - 1));
}

// Above 16 processors the dialog grows so that the list shows every entry,
// up to 7/8 of the screen's height: the list and what stands above it move
// up, the buttons below it stay.
void GrowList(HWND hwnd, HWND list) {
    if (statusListCount <= FEW_CPUS) {
        return;
    }
    SWP dialog, listPos;
    WinQueryWindowPos(hwnd, &dialog);
    WinQueryWindowPos(list, &listPos);
    const LONG wanted = LONGFROMMR(WinSendMsg(list, LM_QUERYROWSHEIGHT, MPFROMLONG(statusListCount), nullptr));
    const LONG room = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) * SCREEN_SHARE_NUM / SCREEN_SHARE_DEN - dialog.cy;
    const LONG grow = std::min(wanted - listPos.cy, room);
    if (grow <= 0) {
        return;
    }
    SWP controls[16];
    ULONG n = 0;
    for (HWND c = WinQueryWindow(hwnd, QW_TOP); c != 0 && n < std::size(controls); c = WinQueryWindow(c, QW_NEXT)) {
        WinQueryWindowPos(c, &controls[n++]);
    }
    WinSetWindowPos(hwnd, HWND_TOP, 0, 0, dialog.cx, dialog.cy + grow, SWP_SIZE);
    for (ULONG i = 0; i < n; i++) {
        SWP &c = controls[i];
        if (c.hwnd == list) {
            c.cy += grow;
        } else if (c.y >= listPos.y + listPos.cy) {
            c.y += grow;
        }
        WinSetWindowPos(c.hwnd, HWND_TOP, c.x, c.y, c.cx, c.cy, SWP_MOVE | SWP_SIZE);
    }
}

void FillStatusList(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    WinLoadString(hab, NULLHANDLE, IDS_ONLINE, sizeof onlineText, onlineText);
    WinLoadString(hab, NULLHANDLE, IDS_OFFLINE, sizeof offlineText, offlineText);
    statusListCount = shownCount;
    headingCounted = FALSE;
    for (ULONG k = 0; k < statusListCount; k++) {
        const ULONG cpu = shownCpu[k];
        statusListCpu[k] = cpu;
        pendingStatus[cpu] = cpuStatus[cpu].load(std::memory_order_relaxed);
        statusFlipped[cpu] = 0;
    }
    WinSendMsg(list, LM_SETEXTENDEDSEL, MPFROMLONG(statusListCount > FEW_CPUS), nullptr);
    InsertStatusLines(list);
    ShowProcessorCount(hwnd);
    AlignHeadings(hwnd, list);
    GrowList(hwnd, list);
    // Keyboard ready: the list has the focus and its first entry is highlighted.
    WinSetFocus(HWND_DESKTOP, list);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
}

// Enter or a double-click flips every selected entry.
void FlipSelectedEntries(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    LONG index = LIT_FIRST;
    while ((index = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(index), nullptr))) != LIT_NONE) {
        if (static_cast<ULONG>(index) >= statusListCount) {
            break;
        }
        if (FlipEntry(list, index)) {
            const ULONG cpu = statusListCpu[index];
            pendingStatus[cpu] ^= 1;
            statusFlipped[cpu] ^= 1;
        }
    }
}

// Whether the shown processors are still those the list holds.
BOOL SameProcessorsShown() {
    if (shownCount != statusListCount) {
        return FALSE;
    }
    for (ULONG k = 0; k < shownCount; k++) {
        if (shownCpu[k] != statusListCpu[k]) {
            return FALSE;
        }
    }
    return TRUE;
}

// Processors came or went: the list is made again from the shown ones,
// each keeping the user's flip; the first entry is highlighted.
void RebuildStatusList(HWND hwnd, HWND list) {
    // A processor new to the list starts unflipped; both lists ascend.
    ULONG j = 0;
    for (ULONG k = 0; k < shownCount; k++) {
        const ULONG cpu = shownCpu[k];
        while (j < statusListCount && statusListCpu[j] < cpu) {
            j++;
        }
        if (j == statusListCount || statusListCpu[j] != cpu) {
            statusFlipped[cpu] = 0;
        }
    }
    statusListCount = shownCount;
    for (ULONG k = 0; k < statusListCount; k++) {
        const ULONG cpu = shownCpu[k];
        statusListCpu[k] = cpu;
        if (!statusFlipped[cpu]) {
            pendingStatus[cpu] = cpuStatus[cpu].load(std::memory_order_relaxed);
        }
    }
    WinSendMsg(list, LM_DELETEALL, nullptr, nullptr);
    WinSendMsg(list, LM_SETEXTENDEDSEL, MPFROMLONG(statusListCount > FEW_CPUS), nullptr);
    InsertStatusLines(list);
    ShowProcessorCount(hwnd);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(0), MPFROMLONG(TRUE));
}

// Every entry the user has not flipped shows its processor's status now.
void FollowStatusChanges(HWND hwnd) {
    if (applyingStatus) {
        statusChangedMeanwhile = TRUE;
        return;
    }
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    if (!SameProcessorsShown()) {
        RebuildStatusList(hwnd, list);
        return;
    }
    for (ULONG k = 0; k < statusListCount; k++) {
        const ULONG cpu = statusListCpu[k];
        const ULONG now = cpuStatus[cpu].load(std::memory_order_relaxed);
        if (!statusFlipped[cpu] && pendingStatus[cpu] != now) {
            pendingStatus[cpu] = now;
            ShowEntryStatus(list, k, now);
        }
    }
}

void ShowErrorBox(const CHAR *message) {
    CHAR title[TITLE_SIZE];
    WinLoadString(hab, NULLHANDLE, IDS_ERRORTITLE, TITLE_SIZE, title);
    WinMessageBox(HWND_DESKTOP, hwndFrame, message, title, 0, MB_OK | MB_ERROR);
}

void ReportRefusedProcessor(ULONG cpu) {
    CHAR message[MESSAGE_SIZE], scratch[MESSAGE_SIZE];
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILHEAD, MESSAGE_SIZE, message);
    std::snprintf(scratch, sizeof scratch, " %u ", cpu + 1);
    std::strncat(message, scratch, sizeof message - std::strlen(message) - 1);
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILTAIL, MESSAGE_SIZE, scratch);
    std::strncat(message, scratch, sizeof message - std::strlen(message) - 1);
    ShowErrorBox(message);
}

// One box for every refused processor: "The Status of CPU 2–3, 256 can not
// be changed successfully." Consecutive numbers make one range.
void ReportRefusedProcessors(const ULONG *cpus, ULONG count) {
    CHAR scratch[MESSAGE_SIZE];
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILHEAD, MESSAGE_SIZE, failureText);
    size_t used = std::strlen(failureText);
    for (ULONG i = 0; i < count;) {
        ULONG last = i;
        while (last + 1 < count && cpus[last + 1] == cpus[last] + 1) {
            last++;
        }
        const CHAR *separator = i == 0 ? " " : ", ";
        const int n = last == i ? std::snprintf(failureText + used, FAILURE_SIZE - used, "%s%u", separator, cpus[i] + 1)
                                : std::snprintf(failureText + used, FAILURE_SIZE - used, "%s%u\xE2\x80\x93%u",
                                                separator, cpus[i] + 1, cpus[last] + 1);
        used = std::min(used + static_cast<size_t>(std::max(n, 0)), FAILURE_SIZE - 1);
        i = last + 1;
    }
    WinLoadString(hab, NULLHANDLE, IDS_STATUSFAILTAIL, MESSAGE_SIZE, scratch);
    std::snprintf(failureText + used, FAILURE_SIZE - used, " %s", scratch);
    ShowErrorBox(failureText);
}

void ApplyStatusChanges(HWND hwnd) {
    const HWND list = WinWindowFromID(hwnd, IDC_CPULIST);
    const BOOL oneBoxEach = statusListCount <= FEW_CPUS;
    ULONG refused = 0;
    // Once the administrator's authentication was dismissed or refused, the
    // other changes are refused too, without asking again for each.
    BOOL notAuthorized = FALSE;
    applyingStatus = TRUE;
    statusChangedMeanwhile = FALSE;
    for (ULONG k = 0; k < statusListCount; k++) {
        const ULONG cpu = statusListCpu[k];
        if (!statusFlipped[cpu]) {
            continue;
        }
        statusFlipped[cpu] = 0;
        if (pendingStatus[cpu] == cpuStatus[cpu].load(std::memory_order_relaxed)) {
            continue;  // already so, changed from outside
        }
        const APIRET rc = notAuthorized ? ERROR_NOT_AUTHORIZED : DosSetProcessorStatus(cpu + 1, pendingStatus[cpu]);
        if (rc == NO_ERROR) {
            cpuStatus[cpu].store(pendingStatus[cpu], std::memory_order_relaxed);
            continue;
        }
        if (rc == ERROR_NOT_AUTHORIZED) {
            notAuthorized = TRUE;
        }
        refusedCpu[refused++] = cpu;
        if (oneBoxEach) {
            ReportRefusedProcessor(cpu);
        }
        // The entry shows the status the processor still has.
        pendingStatus[cpu] = cpuStatus[cpu].load(std::memory_order_relaxed);
        ShowEntryStatus(list, k, pendingStatus[cpu]);
    }
    applyingStatus = FALSE;
    if (refused > 0 && !oneBoxEach) {
        ReportRefusedProcessors(refusedCpu, refused);
    }
    if (refused == 0) {
        WinDismissDlg(hwnd, DID_OK);
    } else if (statusChangedMeanwhile) {
        FollowStatusChanges(hwnd);
    }
}

}  // namespace

void ShowProcessorChanges() {
    if (hwndStatusDlg != 0) {
        WinSendMsg(hwndStatusDlg, WM_STATUSCHANGED, nullptr, nullptr);
    }
}

MRESULT ProcStatusDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        FillStatusList(hwnd);
        hwndStatusDlg = hwnd;
        return MRFROMLONG(TRUE);  // the list has the focus
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == IDC_CPULIST && SHORT2FROMMP(mp1) == LN_ENTER) {
            FlipSelectedEntries(hwnd);
        }
        return nullptr;
    case WM_STATUSCHANGED:
        FollowStatusChanges(hwnd);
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
    case WM_DESTROY:
        hwndStatusDlg = 0;
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
