// The graph window's procedure: creation, layout on resize, painting with
// the freeze rule, the sampler's tick, erasing, closing and keys help here;
// the user's commands, the popup menu, colour and font drops and the
// frame-control toggle in the files named after them.
#include "client/client.h"

#include <iterator>

#include "client/cpu_menus.h"
#include "client/handlers.h"
#include "client/processor_set.h"
#include "host/graphics/graphics.h"
#include "host/help/help.h"
#include "host/kernel/kernel.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "render/readout.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

HWND hwndTitleBar, hwndSysMenu, hwndMinMax, hwndMainMenu, hwndPopupMenu;

static_assert(std::size(colorTable) == 17 && std::size(namedColorRgb) == NAMED_COLORS);
static_assert(std::size(frozenUtil) == HISTORY_ROWS);

inline constexpr ULONG INITIAL_DISPLAY_FLAGS = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
inline constexpr ULONG INITIAL_INTERVAL_MS = 150;
// Above this many processors the program starts in the heat map.
inline constexpr ULONG HEAT_START_CPUS = 32;

void SetMenuCheck(HWND hwndMenu, USHORT id, BOOL fChecked) {
    WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_CHECKED, fChecked ? MIA_CHECKED : 0));
}

void LayoutClient(HWND hwnd) {
    RECTL client;
    WinQueryWindowRect(hwnd, &client);
    ComputeLayout(hpsClient, hwnd, client.xRight - client.xLeft, client.yTop - client.yBottom);
}

void CaptureFrozenValues() {
    for (ULONG j = 0; j <= shownCount; j++) {
        frozenUtil[SeriesRow(j)] = RingValue(SeriesRow(j), NewestSlot());
    }
    CaptureFrozenHistory();
}

void RedrawGraphNow() {
    if (displayFlags & DF_FREEZE) {
        CaptureFrozenValues();
    }
    DrawGraph(hpsClient, FALSE);
}

// The series-colour submenu lists all 16 processors; drop those this
// machine does not have. The popup holds no such items, so its removal
// finds nothing. Above 16 SyncProcessorMenus replaces them all.
static void RemoveAbsentCpuItems() {
    for (ULONG n = cpuCount + 1; n <= CPU_COLOR_ENTRIES; n++) {
        const USHORT id = static_cast<USHORT>(IDM_CPUCOLOR + n);
        WinSendMsg(hwndMainMenu, MM_REMOVEITEM, MPFROM2SHORT(id, TRUE), nullptr);
        WinSendMsg(hwndPopupMenu, MM_REMOVEITEM, MPFROM2SHORT(id, TRUE), nullptr);
    }
}

// The RGB values are read in the default colour table, so this must run
// before the space is switched to RGB mode.
static void FillColorTable() {
    for (ULONG k = 0; k < std::size(colorTable); k++) {
        colorTable[k].rgb = GpiQueryRGBColor(hpsClient, LCOLOPT_REALIZED, colorTable[k].index);
        if (k < NAMED_COLORS) {
            namedColorRgb[k] = static_cast<ULONG>(colorTable[k].rgb);
        }
    }
}

// No result is tested: a failed call leaves a null handle and creation goes on.
static void CreateClient(HWND hwnd) {
    hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    hwndTitleBar = WinWindowFromID(hwndFrame, FID_TITLEBAR);
    hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
    hwndMinMax = WinWindowFromID(hwndFrame, FID_MINMAX);
    hwndPopupMenu = WinLoadMenu(hwnd, NULLHANDLE, IDM_POPUP);
    hwndMainMenu = WinLoadMenu(hwndFrame, NULLHANDLE, ID_MAINWND);
    SetMenuCheck(hwndMainMenu, IDM_VLABELS, TRUE);
    SetMenuCheck(hwndMainMenu, IDM_HLABELS, TRUE);
    RemoveAbsentCpuItems();

    hdcClient = WinOpenWindowDC(hwnd);
    SIZEL sizl = {0, 0};
    hpsClient = GpiCreatePS(hab, hdcClient, &sizl, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    FillColorTable();
    GpiCreateLogColorTable(hpsClient, 0, LCOLF_RGB, 0, 0, nullptr);

    displayFlags = INITIAL_DISPLAY_FLAGS;
    sampleIntervalMs.store(INITIAL_INTERVAL_MS, std::memory_order_relaxed);
    RecountOnlineCpus();
    NoteProcessorChanges();
    if (shownCount > HEAT_START_CPUS) {
        displayFlags = (displayFlags & ~DF_LINE) | DF_HEAT;
    }
    SyncProcessorMenus(hwnd, TRUE);
    NameGraph(hwnd);
}

static bool SameRect(const RECTL &a, const RECTL &b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

// A frozen picture must match frozenUtil, which the hit test reads. Only a
// paint of the whole client may draw, and it captures the sample it shows;
// a smaller paint would put new data beside the old picture, so it draws
// nothing and asks for a whole repaint instead.
static BOOL FreezeAllowsPaint(const RECTL &update) {
    RECTL client;
    WinQueryWindowRect(hwndClient, &client);
    if (!SameRect(client, update)) {
        WinInvalidateRect(hwndClient, nullptr, FALSE);
        return FALSE;
    }
    CaptureFrozenValues();
    return TRUE;
}

static void PaintClient(HWND hwnd) {
    RECTL update;
    const HPS hps = WinBeginPaint(hwnd, hpsClient, &update);
    BOOL fPaint = TRUE;
    if (displayFlags & DF_FREEZE) {
        fPaint = FreezeAllowsPaint(update);
    }
    if (fPaint) {
        AREABUNDLE area = {};
        area.lColor = colorTable[0].rgb;
        GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, 0, &area);
        const POINTL lowerLeft = {update.xLeft, update.yBottom};
        const POINTL upperRight = {update.xRight, update.yTop};
        GpiMove(hps, &lowerLeft);
        GpiBox(hps, DRO_FILL, &upperRight, 0, 0);
        DrawGraph(hps, FALSE);
    }
    WinEndPaint(hps);
}

// The sampler waits on hevSampleDone before it stores the sample after a
// tick; posting it here, frozen or not, is what lets it store the next one.
static void HandleSampleTick(MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != SAMPLE_TIMER_ID) {
        return;
    }
    // The sampler stored this slot and stores no other before the post: it
    // is complete until then.
    completeSlot = sampleIndex.load(std::memory_order_relaxed);
    const ULONG shownBefore = shownCount;
    if (samplesShown < HISTORY_SLOTS) {
        samplesShown++;
    }
    FollowProcessorChanges();
    if (shownCount != shownBefore) {
        // Processors came or went: new menus, legend rows, bar and row sizes.
        SyncProcessorMenus(hwndClient, FALSE);
        LayoutClient(hwndClient);
        WinInvalidateRect(hwndClient, nullptr, FALSE);
    }
    if ((displayFlags & (DF_BAR | DF_LINE | DF_HEAT)) && !(displayFlags & DF_FREEZE)) {
        DrawGraph(hpsClient, TRUE);
    }
    DosPostEventSem(hevSampleDone);
    // Read like a full repaint, from completeSlot, after the sampler goes on.
    FollowReadouts(hwndClient);
}

static void EraseBackground(MPARAM mp1, MPARAM mp2) {
    const HPS hps = static_cast<HPS>(ULONGFROMMP(mp1));
    const LONG rgb = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0);
    WinFillRect(hps, static_cast<const RECTL *>(PVOIDFROMMP(mp2)), GpiQueryColorIndex(hps, 0, rgb));
}

MRESULT ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        CreateClient(hwnd);
        return MRFROMLONG(0);
    case WM_SIZE:
        ComputeLayout(hpsClient, hwnd, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return MRFROMLONG(0);
    case WM_COMMAND:
        ExecuteCommand(hwnd, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_PAINT:
        PaintClient(hwnd);
        return MRFROMLONG(0);
    case WM_TIMER:
        HandleSampleTick(mp1);
        return MRFROMLONG(0);
    case WM_INITMENU:
        FillProcessorMenu(SHORT1FROMMP(mp1), HWNDFROMMP(mp2));
        return MRFROMLONG(0);
    case WM_PRESPARAMCHANGED:
        ApplyPresParam(hwnd, ULONGFROMMP(mp1));
        return MRFROMLONG(0);
    case WM_ERASEBACKGROUND:
        EraseBackground(mp1, mp2);
        return MRFROMLONG(0);
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        UnbindCpuCounters();
        return MRFROMLONG(0);
    case WM_BUTTON1DBLCLK:
        if (frameControlsHidden) {
            ShowFrameControls(hwndFrame);
        } else {
            HideFrameControls(hwndFrame);
        }
        return MRFROMLONG(0);
    case WM_BUTTON2UP:
        ShowPopupMenu(hwnd, POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))});
        return MRFROMLONG(0);
    case WM_CONTEXTMENU:
        if (SHORT2FROMMP(mp2)) {
            ShowPopupByKeyboard(hwnd);
        }
        return MRFROMLONG(0);
    case WM_QUERYTIP:
        return AnswerTipQuery(mp1, mp2);
    case HM_QUERY_KEYS_HELP:
        return MRFROMLONG(IDH_KEYS);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
