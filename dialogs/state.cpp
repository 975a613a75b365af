/*
 * State shared by the dialogs; statusListCpu maps list entries to the processor numbers indexing
 * pendingStatus and statusFlipped.
 */
#include "dialogs/dialogs.h"

ULONG pendingStatus[MAX_CPUS];
ULONG statusFlipped[MAX_CPUS];
ULONG statusListCount;
ULONG statusListCpu[MAX_CPUS];
CHAR onlineText[21];
CHAR offlineText[21];
ULONG colorDlgEntry;
