// The C boundary of the kernel calls: no exception crosses it.
#pragma once

#include <new>

#include "host/kernel/kernel.h"

namespace host::detail {

// Runs body and returns its code; an exception becomes a failure code.
template <class Body>
APIRET Guarded(Body &&body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return ERROR_NOT_ENOUGH_MEMORY;
    } catch (...) {
        return ERROR_INVALID_PARAMETER;
    }
}

}  // namespace host::detail
