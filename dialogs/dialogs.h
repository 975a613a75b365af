// The four dialog procedures and the state they keep between messages.
// Each is run by WinDlgBox with its template from resources/.
#pragma once

#include "host/window/window.h"
#include "sampling/counters.h"

// The processor status dialog's working copy of cpuStatus, by processor: 1
// online, 0 offline, as its entry shows it; set when the dialog starts,
// flipped by the user, followed for the entries the user has not flipped.
extern ULONG pendingStatus[MAX_CPUS];
// 1 for a processor whose entry the user flipped (an odd number of times)
// since the dialog started or since OK last applied it: OK writes these.
extern ULONG statusFlipped[MAX_CPUS];
// The processors the status list shows: entry k is processor
// statusListCpu[k], in the kernel's order (shownCpu when it was filled).
extern ULONG statusListCount;
extern ULONG statusListCpu[MAX_CPUS];
// Strings IDS_ONLINE and IDS_OFFLINE, exactly 20 characters each, loaded
// at every start of the processor status dialog.
extern CHAR onlineText[21];
extern CHAR offlineText[21];
// The colorTable entry (1..16) that the graph colour dialog edits.
extern ULONG colorDlgEntry;

// Dialog IDD_PROCSTATUS: owner hwndFrame, parameter not read.
MRESULT ProcStatusDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// After the statuses were re-read (cpuStatus, shownCpu): an open processor
// status dialog shows them in every entry the user has not flipped.
void ShowProcessorChanges();
// Dialog IDD_SAMPLERATE: owner hwndClient, no parameter; DID_OK after OK.
MRESULT SampleRateDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Dialog IDD_GRAPHCOLOR: owner hwndClient, parameter the address of the
// 16-bit command id IDM_CPUCOLOR + n; DID_OK when a colour was stored.
MRESULT GraphColorDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Dialog IDD_PRODUCTINFO: owner hwndFrame, no parameter; always DID_OK.
MRESULT ProductInfoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
