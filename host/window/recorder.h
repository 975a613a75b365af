// The message recorder: every dispatched and sent message passes through it.
// It costs one relaxed load per message unless a test is recording.
#pragma once

#include <cstddef>

#include "host/types.h"

namespace host::win::recorder {

// Returns the entry's index (or SIZE_MAX when not recording).
size_t Enter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool sent);
void Leave(size_t entry, MRESULT result);

}  // namespace host::win::recorder
