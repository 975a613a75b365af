// The user's commands from the action bar, the popup menu and the
// accelerators. The command's source is not looked at.
#include "client/client.h"
#include "client/cpu_menus.h"
#include "client/handlers.h"
#include "client/options.h"
#include "host/help/help.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "render/graph.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "winstate/handles.h"

namespace {

// Both mode bits cleared; the label, title, grid and freeze bits kept.
constexpr ULONG KEEP_OPTIONS_MASK = 0xF0FF;

struct HelpRequest {
    USHORT id;
    ULONG msg;
};

constexpr HelpRequest helpRequests[] = {
    {IDM_HELPINDEX, HM_HELP_INDEX},
    {IDM_HELPGENERAL, HM_EXT_HELP},
    {IDM_HELPUSING, HM_DISPLAY_HELP},  // panel 0: the help manager's own panel on using help
    {IDM_HELPKEYS, HM_KEYS_HELP},  // the help manager then asks for HM_QUERY_KEYS_HELP
};

void RelayoutAndInvalidate(HWND hwnd) {
    LayoutClient(hwnd);
    RECTL client;
    WinQueryWindowRect(hwnd, &client);
    WinInvalidateRect(hwnd, &client, FALSE);
}

// Switching to the mode already in force still lays out and repaints.
void SetGraphMode(HWND hwnd, USHORT id) {
    displayFlags = (displayFlags & KEEP_OPTIONS_MASK) | FlagOf(graphModes, id);
    RelayoutAndInvalidate(hwnd);
}

// Flips the toggle's bit and shows its state on the action bar; answers
// whether it is now set.
BOOL FlipOption(USHORT id) {
    displayFlags ^= FlagOf(optionToggles, id);
    const BOOL fSet = (displayFlags & FlagOf(optionToggles, id)) != 0;
    SetMenuCheck(hwndMainMenu, id, fSet);
    return fSet;
}

// Freezing draws nothing: the tick stops drawing and the picture stands.
// Thawing repaints the plotting area from the ring as it now stands.
void ToggleFreeze(HWND hwnd) {
    if (FlipOption(IDM_FREEZE)) {
        CaptureFrozenValues();
    } else {
        InvalidateGrown(hwnd, rclGraph);
    }
}

// Without its library the help manager has already shown its own box,
// which names the file and the reason; a second box would say less.
void RequestHelp(USHORT id) {
    for (const HelpRequest &request : helpRequests) {
        if (request.id != id) {
            continue;
        }
        const LONG rc = LONGFROMMR(WinSendMsg(hwndHelp, request.msg, nullptr, nullptr));
        if (rc != 0 && rc != static_cast<LONG>(HMERR_NO_HELP_LIBRARY)) {
            WinMessageBox(HWND_DESKTOP, hwndFrame, "Failed to load Help Manager", "Error", 1001, MB_OK | MB_ERROR);
        }
    }
}

void SetBackgroundColor(HWND hwnd, ULONG n) {
    colorTable[0].rgb = static_cast<LONG>(namedColorRgb[n - 1]);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

void InvalidateGrown(HWND hwnd, const RECTL &rcl) {
    const RECTL grown = {rcl.xLeft, rcl.yBottom, rcl.xRight + 1, rcl.yTop + 1};
    WinInvalidateRect(hwnd, &grown, FALSE);
}

void ExecuteCommand(HWND hwnd, USHORT id) {
    switch (id) {
    case IDM_BAR:
    case IDM_LINE:
        SetGraphMode(hwnd, id);
        break;
    case IDM_HEAT:
        // Offered, and so answered, only above 16 processors.
        if (ManyCpus()) {
            SetGraphMode(hwnd, id);
        }
        break;
    case IDM_HLABELS:
    case IDM_VLABELS:
        FlipOption(id);
        RelayoutAndInvalidate(hwnd);
        break;
    case IDM_FREEZE:
        ToggleFreeze(hwnd);
        break;
    case IDM_GRID:
        FlipOption(IDM_GRID);
        RedrawGraphNow();
        break;
    case IDM_STATUS:
        RunProcessorStatus();
        break;
    case IDM_SAMPLERATE:
        RunSampleRate(hwnd);
        break;
    case IDM_HELPINDEX:
    case IDM_HELPGENERAL:
    case IDM_HELPUSING:
    case IDM_HELPKEYS:
        RequestHelp(id);
        break;
    case IDM_PRODUCTINFO:
        RunProductInfo();
        break;
    default:
        if (const ULONG n = ColorEntryOf(id, IDM_BGCOLOR)) {
            SetBackgroundColor(hwnd, n);
        } else if (ColorEntryOf(id, IDM_CPUCOLOR) != 0) {
            RunGraphColor(hwnd, id);
        } else if (const ULONG entry = CpuColorEntryOf(id); entry > FEW_CPUS && entry <= shownCount) {
            RunGraphColor(hwnd, id);
        }
        break;
    }
}
