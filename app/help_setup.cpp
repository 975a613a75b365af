// The help instance of the main window: help table ID_MAINWND of the
// program's own module and the help library, titled like the frame.
#include "app/app.h"
#include "host/help/help.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG TITLE_BUFFER = 41;
// The help manager keeps the title and library name it is given, so they
// live as long as the instance.
char helpTitle[TITLE_BUFFER];
char helpLibrary[] = "VELDRAKE.HLP";

}  // namespace

void InitHelp() {
    WinLoadString(hab, NULLHANDLE, IDS_APPTITLE, TITLE_BUFFER, helpTitle);

    // The record is 44 bytes only with 32-bit pointers; cb gives its real
    // size here.
    HELPINIT helpinit = {
        .cb = sizeof(HELPINIT),
        .ulReturnCode = 0,
        .pszTutorialName = nullptr,
        .phtHelpTable = PHELPTABLEFROMID(ID_MAINWND),
        .hmodHelpTableModule = NULLHANDLE,
        .hmodAccelActionBarModule = NULLHANDLE,
        .idAccelTable = 0,
        .idActionBar = 0,
        .pszHelpWindowTitle = helpTitle,
        .fShowPanelId = CMIC_HIDE_PANEL_ID,
        .pszHelpLibraryName = helpLibrary,
    };

    // ulReturnCode is not looked at: an instance with a missing or damaged
    // library still counts, and its requests answer with an error later.
    hwndHelp = WinCreateHelpInstance(hab, &helpinit);
    if (hwndHelp != NULLHANDLE) {
        WinAssociateHelpInstance(hwndHelp, hwndFrame);
    } else {
        WinMessageBox(HWND_DESKTOP, hwndFrame, "Failed to load Help Manager", "Error", 1001, MB_OK | MB_ICONHAND);
    }
}
