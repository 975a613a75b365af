// Test seam of SnapshotCounters: when set, it is called after every copy of
// a live range and before the copy is compared with it, so a test can change
// the range "while it is copied". Null in the program.
#pragma once

#include "host/types.h"

using SnapshotCopyHook = void (*)(const BYTE *liveRange);
extern SnapshotCopyHook snapshotCopyHook;
