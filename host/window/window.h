// Window system: anchor block and message queues, window classes, frame and
// client windows, painting, menus, accelerators, message boxes, strings,
// presentation parameters, system values and colours. Implemented on Qt 6.
//
// Coordinates are device pixels with the origin at the bottom left of the
// window (or of the screen for desktop coordinates), y growing upward.
#pragma once

#include "host/kernel/post.h"
#include "host/types.h"

// ---- Window procedures and messages -------------------------------------

using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);

inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_ADJUSTWINDOWPOS = 0x0008;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x002F;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_INITDLG = 0x003B;
// Sent to a menu's owner (a frame hands it to its client) as a submenu is
// about to open: mp1 = MPFROMSHORT(submenu id), mp2 = the submenu's window,
// to which MM_INSERTITEM can add items before it shows.
inline constexpr ULONG WM_INITMENU = 0x0033;
inline constexpr ULONG WM_UPDATEFRAME = 0x0042;
inline constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
inline constexpr ULONG WM_CHAR = 0x007A;
// The context menu key (the Menu key or Shift+F10) on a window: mp1 the
// pointer's position in it, mp2 = MPFROM2SHORT(0, TRUE) for the keyboard.
inline constexpr ULONG WM_CONTEXTMENU = 0x0404;
// Sent when the pointer rests on a window, or moves on it while its tip shows:
// mp1 = MPFROM2SHORT(x, y) in the window, mp2 a TIPQUERY to fill. Answer TRUE
// to show szText as the desktop's tooltip, kept while the pointer stays in
// rclKeep (window coordinates, inclusive corners); FALSE shows none.
inline constexpr ULONG WM_QUERYTIP = 0x0405;
inline constexpr ULONG WM_USER = 0x1000;

// WM_COMMAND sources (high half of mp2's low word).
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_OTHER = 0;

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};

// ---- Anchor block, queues, dispatch ---------------------------------------

// Creates the application object. Returns 0, with a readable error text for
// WinGetErrorInfo, when there is no display to connect to.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
// Posted messages first, then a synthesized WM_PAINT for a window with an
// invalid region, otherwise waits for input. FALSE on WM_QUIT.
BOOL WinGetMsg(HAB hab, QMSG *pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
MRESULT WinDispatchMsg(HAB hab, const QMSG *pqmsg);
// WinPostMsg (host/kernel/post.h) is safe from any thread; a null window
// posts to the calling thread's queue.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Error information block. The message text lies in the same block:
// offaoffszMsg is the offset of an array of offsets whose first entry (a
// signed 16-bit value) is the offset of the NUL-terminated text.
struct ERRINFO {
    ULONG cbFixedErrInfo;
    ERRORID idError;
    ULONG cDetailLevel;
    ULONG offaoffszMsg;
    ULONG offBinaryData;
};
using PERRINFO = ERRINFO *;
PERRINFO WinGetErrorInfo(HAB hab);
BOOL WinFreeErrorInfo(PERRINFO perrinfo);
ERRORID WinGetLastError(HAB hab);

// Error ids recorded by the window system (WinGetLastError, ERRINFO.idError).
inline constexpr ERRORID PMERR_OK = 0;
inline constexpr ERRORID PMERR_INVALID_HAB = 0x1001;
inline constexpr ERRORID PMERR_INVALID_HWND = 0x1002;
inline constexpr ERRORID PMERR_INVALID_PARAMETER = 0x1003;
inline constexpr ERRORID PMERR_NO_MSG_QUEUE = 0x1004;
inline constexpr ERRORID PMERR_RESOURCE_NOT_FOUND = 0x1005;
inline constexpr ERRORID PMERR_NO_DISPLAY = 0x1006;
inline constexpr ERRORID PMERR_CLASS_NOT_REGISTERED = 0x1007;
inline constexpr ERRORID PMERR_NOT_IMPLEMENTED = 0x1008;
inline constexpr ERRORID PMERR_INTERNAL = 0x1009;

// ---- Windows --------------------------------------------------------------

inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Class styles.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_CLIPCHILDREN = 0x20000000;

// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// Frame creation flags.
inline constexpr ULONG FCF_TITLEBAR = 0x0001;
inline constexpr ULONG FCF_SYSMENU = 0x0002;
inline constexpr ULONG FCF_MENU = 0x0004;
inline constexpr ULONG FCF_SIZEBORDER = 0x0008;
inline constexpr ULONG FCF_MINBUTTON = 0x0010;
inline constexpr ULONG FCF_MAXBUTTON = 0x0020;
inline constexpr ULONG FCF_MINMAX = 0x0030;
inline constexpr ULONG FCF_DLGBORDER = 0x0100;
inline constexpr ULONG FCF_TASKLIST = 0x0800;
inline constexpr ULONG FCF_ICON = 0x4000;
inline constexpr ULONG FCF_ACCELTABLE = 0x8000;

// Frame styles.
inline constexpr ULONG FS_DLGBORDER = 0x00000004;
inline constexpr ULONG FS_NOBYTEALIGN = 0x00000002;

// Frame control ids.
inline constexpr ULONG FID_SYSMENU = 0x8002;
inline constexpr ULONG FID_TITLEBAR = 0x8003;
inline constexpr ULONG FID_MINMAX = 0x8004;
inline constexpr ULONG FID_MENU = 0x8005;
inline constexpr ULONG FID_CLIENT = 0x8008;

// WinQueryWindow.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG *pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG styleClient, HMODULE hmod, ULONG idResources, HWND *phwndClient);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData, PVOID pPresParams);
BOOL WinDestroyWindow(HWND hwnd);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop);

// Window position record (WM_ADJUSTWINDOWPOS passes one in mp1).
struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
using PSWP = SWP *;
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_DEACTIVATE = 0x0100;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_RESTORE = 0x1000;
// WM_ADJUSTWINDOWPOS answer bits.
inline constexpr ULONG AWP_MINIMIZED = 0x00010000;
inline constexpr ULONG AWP_MAXIMIZED = 0x00020000;
inline constexpr ULONG AWP_RESTORED = 0x00040000;
inline constexpr ULONG AWP_ACTIVATE = 0x00080000;
inline constexpr ULONG AWP_DEACTIVATE = 0x00100000;

// Frame windows: desktop coordinates. Other windows: parent coordinates.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
// (0, 0, width, height), right and top exclusive.
BOOL WinQueryWindowRect(HWND hwnd, RECTL *prclDest);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL *prgptl, LONG cwpt);
BOOL WinQueryPointerPos(HWND hwndDesktop, POINTL *pptl);

// ---- System values and colours ------------------------------------------

inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXICON = 38;
inline constexpr LONG SV_CYICON = 39;
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);

inline constexpr LONG SYSCLR_BACKGROUND = -24;
inline constexpr LONG SYSCLR_HILITEBACKGROUND = -32;
inline constexpr LONG SYSCLR_HILITEFOREGROUND = -33;
inline constexpr LONG SYSCLR_WINDOW = -22;
inline constexpr LONG SYSCLR_WINDOWTEXT = -12;
// Returns 0xRRGGBB.
LONG WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);

// ---- Tooltips and accessibility -----------------------------------------

inline constexpr ULONG TIP_TEXT_CHARS = 512;
struct TIPQUERY {
    CHAR szText[TIP_TEXT_CHARS];  // UTF-8, lines separated by '\n'
    RECTL rclKeep;
};
// When hwnd's tooltip shows, asks hwnd again (WM_QUERYTIP at the same point)
// and shows the new answer; otherwise does nothing and answers FALSE.
BOOL WinRefreshTip(HWND hwnd);

// TRUE while an assistive technology listens through the desktop's
// accessibility bridge; the accessible texts are read only then.
BOOL WinQueryAccessibilityActive();
inline constexpr ULONG AROLE_DEFAULT = 0;
inline constexpr ULONG AROLE_CHART = 1;
// The window's accessible role, name and description (UTF-8); a null text
// leaves that text as it is. A changed description is announced.
BOOL WinSetAccessible(HWND hwnd, ULONG role, PCSZ pszName, PCSZ pszDescription);

// ---- Presentation parameters ----------------------------------------------

inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_FONTNAMESIZE = 15;
inline constexpr ULONG QPF_NOINHERIT = 0x0001;
// Setting one sends WM_PRESPARAMCHANGED (mp1 = the id) to the window.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// Returns the number of bytes copied, 0 when the parameter is not found.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);

// ---- Strings and message boxes ------------------------------------------

// Copies at most cchMax - 1 characters and a terminator; returns the length.
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);

inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_RETRYCANCEL = 0x0002;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_ERROR = MB_ICONHAND;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_APPLMODAL = 0x0000;
inline constexpr ULONG MB_MOVEABLE = 0x4000;
inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_RETRY = 4;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_ERROR = 0xFFFF;
// Modal; the owner is disabled while the box is shown. Returns the button.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle);

// ---- Menus --------------------------------------------------------------

inline constexpr ULONG MIT_END = 0xFFFF;
inline constexpr USHORT MIT_NONE = 0xFFFF;

inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_BREAK = 0x0400;
inline constexpr USHORT MIS_BREAKSEPARATOR = 0x0800;
inline constexpr USHORT MIS_SINGLE = 0x4000;

inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;
inline constexpr USHORT MIA_HILITED = 0x8000;

// Menu messages. MM_SETITEMATTR: mp1 = MPFROM2SHORT(id, fIncludeSubmenus),
// mp2 = MPFROM2SHORT(mask, value). MM_REMOVEITEM: mp1 = MPFROM2SHORT(id,
// fIncludeSubmenus); answers the number of items left. MM_QUERYITEMATTR: mp1 as
// MM_SETITEMATTR, mp2 = mask; answers the attribute bits.
inline constexpr ULONG MM_INSERTITEM = 0x0180;
inline constexpr ULONG MM_DELETEITEM = 0x0181;
inline constexpr ULONG MM_QUERYITEM = 0x0182;
inline constexpr ULONG MM_SETITEM = 0x0183;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0193;
inline constexpr ULONG MM_REMOVEITEM = 0x0198;

// MM_INSERTITEM: mp1 = MPFROMP(const MENUITEM *), mp2 = the text; inserts
// at iPosition (MIT_END: last) of the menu window it is sent to and answers
// the position, or MIT_ERROR. With MIS_SUBMENU the item gets an empty
// submenu of its own (hwndSubMenu is not read). MM_QUERYITEM: mp1 =
// MPFROM2SHORT(id, fIncludeSubmenus), mp2 = MENUITEM * to fill; for a
// submenu item hwndSubMenu is that submenu's window.
struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    HWND hwndSubMenu;
    ULONG hItem;
};
inline constexpr SHORT MIT_ERROR = -1;

// Loads a menu template. With a frame as owner the menu becomes its menu
// bar (FID_MENU); with any other owner it is a popup owned by that window.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

inline constexpr ULONG PU_POSITIONONITEM = 0x0001;
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_NONE = 0x0000;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_KEYBOARD = 0x0200;
// x, y in the parent's coordinates (HWND_DESKTOP: desktop coordinates). The
// chosen command reaches hwndOwner as WM_COMMAND.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs);

// ---- Accelerators -------------------------------------------------------

inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;

// ---- Painting -----------------------------------------------------------

// The window device context: its device is the window's backing store.
HDC WinOpenWindowDC(HWND hwnd);
// Returns hps (or a cached one when hps is NULLHANDLE) clipped to the invalid
// region; prclPaint receives that region's bounding box. Validates the window.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL *prclPaint);
BOOL WinEndPaint(HPS hps);
// NULL prcl: the whole window. Right column and top row exclusive.
BOOL WinInvalidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren);
BOOL WinUpdateWindow(HWND hwnd);

// ---- Dialogs and their controls -----------------------------------------

// Dialog windows are built from the templates of the bound module: dialog
// units to pels from the dialog's font, origin at the lower left, template
// order as the tab order. WM_INITDLG: mp1 the control that would get the
// focus, mp2 the creation parameter; an answer TRUE means the procedure
// has set the focus itself.
//
// Runs the dialog modally: its owner (and any modal window already open)
// is disabled and posted messages keep being dispatched until the
// procedure calls WinDismissDlg; answers that call's result, DID_ERROR
// when the dialog cannot be made.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
// WM_COMMAND dismisses the dialog with the command id; WM_CLOSE (the
// window's close button) posts WM_COMMAND DID_CANCEL; everything else is
// the default window procedure's.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Decimal text of a control: set from a 16-bit value (signed or not); read
// back as one. Reading answers FALSE, and leaves *psResult as it was, for
// an empty text, anything but digits after an optional "-" (signed only),
// or a value out of the range.
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT psResult, BOOL fSigned);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);

inline constexpr ULONG DID_ERROR = 0xFFFF;

// Notification codes: WM_CONTROL mp1 = MPFROM2SHORT(control id, code),
// mp2 = the control's window. Controls send them to their owner.
inline constexpr USHORT LN_SELECT = 1;  // the selection changed
inline constexpr USHORT EN_CHANGE = 4;  // the text changed (by typing or by the program)
inline constexpr USHORT LN_ENTER = 5;  // Enter in the list, or a double-click on an item

// List box messages. LM_INSERTITEM: mp1 index (LIT_END), mp2 text; answers
// the new index. LM_QUERYSELECTION: mp1 LIT_FIRST or the index to search
// after; answers the index or LIT_NONE. LM_QUERYITEMTEXT: mp1 =
// MPFROM2SHORT(index, buffer size), mp2 buffer; answers the length.
// LM_SETITEMTEXT: mp1 index, mp2 text; answers TRUE or FALSE.
// LM_SELECTITEM: mp1 index, mp2 TRUE to select (FALSE to deselect); with
// extended selection the other entries stay as they are.
// LM_SETEXTENDEDSEL: mp1 TRUE lets the user select several entries (Shift
// and Ctrl with the mouse and the keys), FALSE one; the selection clears.
// LM_QUERYROWSHEIGHT: mp1 a number of entries; answers the list's height in
// pels that shows exactly that many. LM_QUERYCOLUMNX: mp1 =
// MPFROM2SHORT(index, column); answers where character `column` of the
// entry's text begins as drawn, in pels from the list's left edge (-1 when
// there is no such entry).
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_DELETEALL = 0x016E;
inline constexpr ULONG LM_SETEXTENDEDSEL = 0x0170;
inline constexpr ULONG LM_QUERYROWSHEIGHT = 0x0171;
inline constexpr ULONG LM_QUERYCOLUMNX = 0x0172;
inline constexpr LONG LIT_END = -1;
inline constexpr LONG LIT_FIRST = -1;
inline constexpr LONG LIT_NONE = -1;

// Entry field messages. EM_SETINSERTMODE: mp1 FALSE makes typing
// overwrite (TRUE inserts, the initial mode); answers the previous mode.
// EM_SETTEXTLIMIT: mp1 the most characters the field takes (initially 32).
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_SETINSERTMODE = 0x014C;
