// Error recording of the window system: every failing call records an error
// id and a text for WinGetLastError / WinGetErrorInfo of the calling thread.
#pragma once

#include <string>

#include "host/window/window.h"

namespace host {

void SetError(ERRORID id, const std::string &text);
void ClearError();

// Runs body; an exception inside it records PMERR_INTERNAL and gives fail,
// so that no exception crosses the C boundary.
template <typename R, typename F>
R Guarded(R fail, F &&body) {
    try {
        return body();
    } catch (...) {
        SetError(PMERR_INTERNAL, "internal error in the window system");
        return fail;
    }
}

}  // namespace host
