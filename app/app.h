// The application shell: process entry, help set-up, the reaction to a
// window-system failure at start-up, and the frame subclass that keeps the
// main window from being made too narrow.
#pragma once

#include "host/types.h"
#include "host/window/window.h"
#include "winstate/handles.h"

extern PFNWP pfnFrameProc;  // the frame's procedure before the subclass
extern LONG cxIcon, cyIcon;  // system icon size in pels

// Exit code of the process: 0, or 1 once start-up has failed (a window-system
// failure or a sampler thread that could not be created).
extern int appExitCode;

// The whole life of the program: StartUp, RunMessageLoop, ShutDown.
// Returns the exit code; the caller ends the process with it.
int AppMain(int argc, char *argv[], char *envp[]);
// Binds the counters, connects to the window system, refuses a second copy
// (ending the process: with 0, or with 1 when the marker cannot be made or
// there was no display), creates and places the main window, sets up help
// and the frame subclass, and starts the sampler.
void StartUp();
void RunMessageLoop();
// Tears everything down in order; returns the exit code.
int ShutDown();

void InitHelp();
void ReportWinErrorAndQuit(HWND hwndOwner, HWND hwndQuit);
// The single-instance marker could not be made (rc, not a second copy):
// says why on standard error and in a box.
void ReportMarkerFailure(APIRET rc);
MRESULT FrameSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
