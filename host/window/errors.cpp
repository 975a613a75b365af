// Last error of each thread, and the error-information block that
// WinGetErrorInfo hands out: the fixed ERRINFO part, then an array of one
// 16-bit text offset, then the NUL-terminated text, all in one allocation.
#include "host/window/errors.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

struct LastError {
    ERRORID id = PMERR_OK;
    std::string text;
};
thread_local LastError lastError;

}  // namespace

void SetError(ERRORID id, const std::string &text) {
    lastError.id = id;
    lastError.text = text;
}

void ClearError() { lastError = LastError{}; }

}  // namespace host

ERRORID WinGetLastError(HAB) {
    ERRORID id = host::lastError.id;
    host::lastError.id = PMERR_OK;
    return id;
}

// The anchor block is not needed to find the error: a failed WinInitialize
// has no anchor block and still must report why.
PERRINFO WinGetErrorInfo(HAB) {
    const host::LastError &e = host::lastError;
    if (e.id == PMERR_OK) {
        return nullptr;
    }
    const size_t offArray = sizeof(ERRINFO);
    const size_t offText = offArray + sizeof(int16_t) * 2;  // keeps the text 4-aligned
    const size_t offBinary = offText + e.text.size() + 1;
    auto *block = static_cast<BYTE *>(std::calloc(1, offBinary));
    if (block == nullptr) {
        return nullptr;
    }
    ERRINFO info{static_cast<ULONG>(sizeof(ERRINFO)), e.id, 1, static_cast<ULONG>(offArray),
                 static_cast<ULONG>(offBinary)};
    std::memcpy(block, &info, sizeof info);
    const auto textOffset = static_cast<int16_t>(offText);
    std::memcpy(block + offArray, &textOffset, sizeof textOffset);
    std::memcpy(block + offText, e.text.c_str(), e.text.size() + 1);
    return reinterpret_cast<PERRINFO>(block);
}

BOOL WinFreeErrorInfo(PERRINFO perrinfo) {
    if (perrinfo == nullptr) {
        return FALSE;
    }
    std::free(perrinfo);
    return TRUE;
}
