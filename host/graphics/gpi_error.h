// Error recording of the graphics calls, through the window system's
// last-error record of the calling thread.
#pragma once

#include "host/types.h"

namespace host {

// Records id with a readable text for WinGetLastError / WinGetErrorInfo.
void RecordGpiError(ERRORID id);

// Logs an unsupported use of a graphics call once per call and feature and
// records PMERR_NOT_IMPLEMENTED; the caller then fails.
void WarnUnsupportedOnce(const char *call, const char *feature, long long value);

}  // namespace host
