// Shared pieces of the window-system tests: the anchor block, a small
// resource module of the test's own, a standard window like the program's,
// and the comparison of recorded message sequences.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/resource.h"
#include "host/window/testing.h"
#include "host/window/window.h"

namespace wintest {

HAB Hab();
// The child side of the bell test (main runs it for --probe-bell).
int ProbeBell();

inline constexpr ULONG ID_FRAME = 300;  // icon, accelerators, action bar
inline constexpr ULONG ID_POPUP = 1060;
inline constexpr USHORT IDM_MODE = 1061;  // submenu in both menus
inline constexpr USHORT IDM_BAR = 1000;
inline constexpr USHORT IDM_LINE = 1010;
inline constexpr USHORT IDM_STATUS = 1030;  // a command on the action bar itself
inline constexpr USHORT IDM_OPTIONS = 1040;
inline constexpr USHORT IDM_COLORS = 1100;  // 16 entries, a break before the ninth
inline constexpr USHORT IDM_GRID = 1068;
inline constexpr USHORT IDM_SAVE = 1090;  // text with a literal "&"
inline constexpr USHORT IDM_FREEZE = 1066;
inline constexpr ULONG IDS_TITLE = 292;
inline constexpr ULONG FRAME_FLAGS = 0xC83B;
// Dialogs: a form (a label, entry field IDC_FIELD, list IDC_LIST, "~OK"
// as the default button, "Cancel"), the same form without a default
// button, and one whose label is far wider than its control.
inline constexpr ULONG IDD_FORM = 500;
inline constexpr ULONG IDD_PLAINFORM = 510;
inline constexpr ULONG IDD_WIDE = 520;
inline constexpr USHORT IDC_FIELD = 501;
inline constexpr USHORT IDC_LIST = 502;

extern const RESOURCEMODULE testModule;

// The client class "WinTestClient" (PaintingProc): paints with
// WinBeginPaint/WinEndPaint, remembers the update rectangle, fills the whole
// window with paintFill (when not NO_FILL), answers WM_ERASEBACKGROUND with
// eraseAnswer, reads the pointer on WM_PRESPARAMCHANGED into
// pointerAtChange (client coordinates), and leaves everything else to
// WinDefWindowProc.
inline constexpr LONG NO_FILL = -100;
extern RECTL lastPaintRect;
extern int paintCount;
extern LONG paintFill;
extern LONG eraseAnswer;
extern POINTL pointerAtChange;
MRESULT PaintingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

struct StdWindow {
    HWND frame = 0;
    HWND client = 0;
};
// A frame like the program's (flags 0xC83B, resource id 300), placed at
// (x, y, cx, cy) in desktop coordinates and shown.
StdWindow CreateShownWindow(LONG x = 100, LONG y = 100, LONG cx = 400, LONG cy = 300);

// Dispatches everything that is queued (posted messages and paints).
void Drain();

struct Expected {
    HWND hwnd;
    ULONG msg;
    bool sent;
};
// Only the messages of these numbers, in order.
std::vector<host::test::RecordedMessage> Only(const std::vector<host::test::RecordedMessage> &all,
                                              const std::vector<ULONG> &msgs);
// Compares window, message and sent/posted with the shared matcher, which
// prints the whole actual sequence on a mismatch.
void ExpectSequence(const std::vector<host::test::RecordedMessage> &actual, const std::vector<Expected> &expected);

// Every test starts from the test module and no windows left over.
class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace wintest
