// String resources from the bound module.
#include <algorithm>
#include <cstring>

#include "host/window/errors.h"
#include "host/window/resource.h"
#include "host/window/window.h"

// Copies a string resource into the caller's buffer and returns its length without the terminator;
// on failure it sets an error and returns 0.
LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer) {
    if (pchBuffer == nullptr || cchMax <= 0) {
        host::SetError(PMERR_INVALID_PARAMETER, "no buffer for the string");
        return 0;
    }
    pchBuffer[0] = '\0';
    PCSZ text = hmod == NULLHANDLE ? HostFindString(id) : nullptr;
    if (text == nullptr) {
        host::SetError(PMERR_RESOURCE_NOT_FOUND, "string resource not found");
        return 0;
    }
    // One byte is kept for the terminator: with cchMax 5, a 6-byte text gives n = 4.
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(cchMax - 1));
    std::memcpy(pchBuffer, text, n);
    pchBuffer[n] = '\0';
    return static_cast<LONG>(n);
}
