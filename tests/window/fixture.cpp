/*
 * Builds the small program that the window tests run against: menus, accelerators, strings and
 * dialogs in constant tables, plus a client window whose procedure leaves what it saw in globals.
 * The tables point at one another from the leaves up, so submenus come before the menus that open
 * them, and testModule gathers them for SetUp to bind. A test then calls CreateShownWindow, acts
 * on the window, and reads the globals or compares recorded messages through Only and
 * ExpectSequence. TearDown removes the hooks and windows and empties the queue, because the
 * message queue is shared by the whole test program.
 */
#include "fixture.h"

#include <QWidget>

#include "host/graphics/graphics.h"

namespace wintest {
namespace {

constexpr MENUITEMTEMPLATE modeItems[] = {
    {MIS_TEXT, 0, IDM_BAR, "~Bar\tCtrl+B", nullptr},
    {MIS_TEXT, 0, IDM_LINE, "~Line\tCtrl+L", nullptr},
};
// The last number is the length of the item array, kept by hand here and in the other templates.
// Both barItems and popupItems open this same menu, so an item added here appears in both.
constexpr MENUTEMPLATE modeMenu{0, 437, modeItems, 2};

// Ids run from 1101 to 1116 without a gap, so the nth colour is IDM_COLORS + n: Dark Gray, the
// ninth, is 1109.
constexpr MENUITEMTEMPLATE colorItems[] = {
    {MIS_TEXT, 0, 1101, "Pale Gray", nullptr},
    {MIS_TEXT, 0, 1102, "Brown", nullptr},
    {MIS_TEXT, 0, 1103, "Blue", nullptr},
    {MIS_TEXT, 0, 1104, "Red", nullptr},
    {MIS_TEXT, 0, 1105, "Green", nullptr},
    {MIS_TEXT, 0, 1106, "Pink", nullptr},
    {MIS_TEXT, 0, 1107, "Cyan", nullptr},
    {MIS_TEXT, 0, 1108, "Black", nullptr},
    {MIS_TEXT | MIS_BREAKSEPARATOR, 0, 1109, "Dark Gray", nullptr},
    {MIS_TEXT, 0, 1110, "Yellow", nullptr},
    {MIS_TEXT, 0, 1111, "Dark Blue", nullptr},
    {MIS_TEXT, 0, 1112, "Dark Red", nullptr},
    {MIS_TEXT, 0, 1113, "Dark Green", nullptr},
    {MIS_TEXT, 0, 1114, "Dark Pink", nullptr},
    {MIS_TEXT, 0, 1115, "Dark Cyan", nullptr},
    {MIS_TEXT, 0, 1116, "White", nullptr},
};
constexpr MENUTEMPLATE colorMenu{0, 437, colorItems, 16};

// In "Save & ~Exit" the tilde marks the mnemonic and the ampersand is plain text. Qt marks
// mnemonics with an ampersand, so this label shows whether the two notations are kept apart.
constexpr MENUITEMTEMPLATE optionItems[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_COLORS, "Background Color", &colorMenu},
    {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, nullptr, nullptr},
    {MIS_TEXT | MIS_SINGLE, 0, IDM_GRID, "~Grid\tCtrl+G", nullptr},
    {MIS_TEXT, 0, IDM_SAVE, "Save & ~Exit", nullptr},
};
constexpr MENUTEMPLATE optionMenu{0, 437, optionItems, 4};

constexpr MENUITEMTEMPLATE barItems[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_MODE, "~Graph Mode", &modeMenu},
    {MIS_TEXT, 0, IDM_STATUS, "~Status", nullptr},
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_OPTIONS, "~Options", &optionMenu},
};
// The id equals that of accelTable and the resource id CreateShownWindow passes. FRAME_FLAGS lacks
// FCF_MENU, so the frame still starts without an action bar.
constexpr MENUTEMPLATE barMenu{ID_FRAME, 437, barItems, 3};

constexpr MENUITEMTEMPLATE popupItems[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_MODE, "~Processor Time", &modeMenu},
    {MIS_SEPARATOR, MIA_DISABLED, 0xFFFF, nullptr, nullptr},
    {MIS_TEXT, 0, IDM_FREEZE, "~Freeze Screen\tCtrl+F", nullptr},
    {MIS_TEXT, 0, IDM_GRID, "~Grid\tCtrl+G", nullptr},
};
constexpr MENUTEMPLATE popupMenu{ID_POPUP, 437, popupItems, 4};

constexpr const MENUTEMPLATE *menus[] = {&barMenu, &popupMenu};

// Character entries are listed in both letter cases, so Ctrl+B and Ctrl+b give the same command.
constexpr ACCEL accelEntries[] = {
    {AF_CHAR | AF_CONTROL, 'B', IDM_BAR},
    {AF_CHAR | AF_CONTROL, 'G', IDM_GRID},
    {AF_CHAR | AF_CONTROL, 'b', IDM_BAR},
    {AF_CHAR | AF_CONTROL, 'g', IDM_GRID},
};
constexpr ACCELTABLE accelTable{ID_FRAME, 437, accelEntries, 4};
constexpr const ACCELTABLE *accelTables[] = {&accelTable};

// The title is 13 characters long, and TitleFollowsTheWindowText checks both that length and the
// text, so change them together.
constexpr STRINGRESOURCE strings[] = {
    {266, "CPU"},
    {IDS_TITLE, "Orvo Moravane"},
};

constexpr ULONG TEXT = SS_TEXT | DT_LEFT | DT_TOP | WS_GROUP | WS_VISIBLE;
constexpr ULONG BUTTON = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr ULONG FIELD = ES_LEFT | ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP | WS_VISIBLE;
constexpr ULONG LIST = WS_TABSTOP | WS_VISIBLE;
constexpr ULONG DIALOG = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;

// The OK button's style is the parameter because it is the one difference between the two forms.
// WS_GROUP on OK but not on Cancel puts both buttons in one group. The five items must agree with
// the 5 in both form templates.
#define FORM_ITEMS(okStyle)                                                                                \
    {WC_STATIC, 65535, "Name:", 4, 62, 40, 8, TEXT}, {WC_ENTRYFIELD, IDC_FIELD, "", 50, 63, 60, 7, FIELD}, \
        {WC_LISTBOX, IDC_LIST, nullptr, 4, 18, 120, 38, LIST},                                             \
        {WC_BUTTON, DID_OK, "~OK", 4, 2, 40, 12, (okStyle) | WS_GROUP}, {                                  \
        WC_BUTTON, DID_CANCEL, "Cancel", 48, 2, 40, 12, BUTTON                                             \
    }

constexpr DLGITEMTEMPLATE formItems[] = {FORM_ITEMS(BUTTON | BS_DEFAULT)};
constexpr DLGITEMTEMPLATE plainFormItems[] = {FORM_ITEMS(BUTTON)};
#undef FORM_ITEMS

constexpr DLGITEMTEMPLATE wideItems[] = {
    {WC_STATIC, 65535, "A label much wider than the control it was given", 4, 30, 40, 8, TEXT},
    {WC_STATIC, 65535, "", 4, 20, 100, 4, SS_GROUPBOX | WS_GROUP | WS_VISIBLE},
    {WC_BUTTON, DID_OK, "OK", 4, 2, 40, 12, BUTTON},
};

constexpr DLGTEMPLATE formDialog{IDD_FORM, "Form",         20,        30, 130, 80, DIALOG, FCF_TITLEBAR | FCF_SYSMENU,
                                 850,      "9.OmblekSans", formItems, 5};
constexpr DLGTEMPLATE plainFormDialog{
    IDD_PLAINFORM,  "Plain form",   20, 30, 130, 80, DIALOG, FCF_TITLEBAR | FCF_SYSMENU, 850,
    "9.OmblekSans", plainFormItems, 5};
constexpr DLGTEMPLATE wideDialog{IDD_WIDE, "Wide",         0,         0, 110, 40, DIALOG, FCF_TITLEBAR | FCF_SYSMENU,
                                 850,      "9.OmblekSans", wideItems, 3};
constexpr const DLGTEMPLATE *dialogs[] = {&formDialog, &plainFormDialog, &wideDialog};

}  // namespace

RECTL lastPaintRect{};
int paintCount = 0;
LONG paintFill = NO_FILL;
LONG eraseAnswer = FALSE;
POINTL pointerAtChange{};

// Results go into globals because a window procedure has no other way back to the test.
MRESULT PaintingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: {
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &lastPaintRect);
        ++paintCount;
        if (paintFill != NO_FILL) {
            // The fill takes the whole window rectangle, not lastPaintRect, so the colour does not
            // depend on which part was invalid.
            RECTL all{};
            WinQueryWindowRect(hwnd, &all);
            WinFillRect(hps, &all, paintFill);
        }
        WinEndPaint(hps);
        return nullptr;
    }
    // TRUE asks for the background to be erased by the system, FALSE leaves it to the program.
    case WM_ERASEBACKGROUND:
        return MRFROMLONG(eraseAnswer);
    case WM_PRESPARAMCHANGED:
        // The pointer is read in desktop coordinates and then mapped to the client. With the
        // client's corner at (102, 152), a pointer at (132, 192) becomes (30, 40).
        WinQueryPointerPos(HWND_DESKTOP, &pointerAtChange);
        WinMapWindowPoints(HWND_DESKTOP, hwnd, &pointerAtChange, 1);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Each pointer is followed by its count, which must match the array above. The extern declaration
// in the header gives this const object external linkage; without it the other test files could
// not link to it.
const RESOURCEMODULE testModule{menus, 2, accelTables, 1, strings, 2, dialogs, 3, nullptr, 0, nullptr, 0, nullptr, 0};

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
// After a failure the caller still gets a StdWindow, possibly with zero handles.
StdWindow CreateShownWindow(LONG x, LONG y, LONG cx, LONG cy) {
    StdWindow w;
    EXPECT_TRUE(WinRegisterClass(Hab(), "WinTestClient", PaintingProc, CS_SIZEREDRAW, 0));
    ULONG flags = FRAME_FLAGS;
    w.frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WinTestClient", "", 0, NULLHANDLE, ID_FRAME, &w.client);
    EXPECT_NE(w.frame, 0u);
    EXPECT_TRUE(WinSetWindowPos(w.frame, HWND_TOP, x, y, cx, cy, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE));
    // Dispatches the messages of creation and first paint now, so that they don't turn up in a
    // recording the test starts later.
    Drain();
    return w;
}

void Drain() { host::test::ProcessEventsUntil(host::test::QueueIsIdle, 2000); }

std::vector<host::test::RecordedMessage> Only(const std::vector<host::test::RecordedMessage> &all,
                                              const std::vector<ULONG> &msgs) {
    return host::test::OnlyMessages(all, msgs);
}

// A mismatch is a non-fatal failure and the test goes on, so a caller that indexes the sequence
// afterwards must assert its size first.
void ExpectSequence(const std::vector<host::test::RecordedMessage> &actual, const std::vector<Expected> &expected) {
    std::vector<host::test::ExpectedMessage> rows;
    for (const Expected &e : expected) {
        rows.push_back({e.hwnd, e.msg, e.sent ? host::test::Delivery::Sent : host::test::Delivery::Posted});
    }
    const host::test::SequenceMatch match = host::test::MatchSequence(actual, rows);
    EXPECT_TRUE(match) << match.report;
}

// A fixture that overrides this must call it before creating windows, since they need the bound
// module. The globals are reset because they outlive a single test.
void WindowTest::SetUp() {
    HostBindModule(&testModule);
    paintCount = 0;
    lastPaintRect = RECTL{};
    paintFill = NO_FILL;
    eraseAnswer = FALSE;
}

void WindowTest::TearDown() {
    host::test::SetDialogDriver({});
    host::test::SetMessageBoxResponder({});
    host::test::ClearSysValueOverrides();
    host::test::DestroyAllWindows();
    // Whatever the test left queued goes with its windows.
    QMSG msg{};
    // Messages are taken out without being dispatched, as their windows are gone. The idle check
    // comes before each WinGetMsg because that call blocks on an empty queue; its result is
    // ignored so that a leftover WM_QUIT is simply removed.
    while (!host::test::QueueIsIdle()) {
        WinGetMsg(Hab(), &msg, 0, 0, 0);
    }
}

}  // namespace wintest
