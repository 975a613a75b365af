/*
 * Gives each graphics error a readable text and stores both through SetError. Unsupported uses
 * take the same path and are also logged, with a mutex guarding the set of uses already reported.
 */
#include "host/graphics/gpi_error.h"

#include <QDebug>

#include <mutex>
#include <set>
#include <string>

#include "host/graphics/graphics.h"
#include "host/window/errors.h"

namespace host {

namespace {

const char *GpiErrorText(ERRORID id) {
    switch (id) {
    case PMERR_INV_HPS:
        return "invalid presentation space handle";
    case PMERR_INV_HDC:
        return "invalid device context handle";
    case PMERR_INV_COLOR_ATTR:
        return "invalid colour value";
    case PMERR_INV_PRIMITIVE_TYPE:
        return "invalid primitive type";
    case PMERR_NOT_IMPLEMENTED:
        return "graphics feature not implemented";
    default:
        return "invalid parameter";
    }
}

}  // namespace

void RecordGpiError(ERRORID id) { SetError(id, GpiErrorText(id)); }

void WarnUnsupportedOnce(const char *call, const char *feature, long long value) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    // Recorded on each call, since the caller fails each time; only the log line is limited.
    RecordGpiError(PMERR_NOT_IMPLEMENTED);
    const std::lock_guard lock(mutex);
    // The key leaves out the value, so the same feature with another value logs nothing more.
    if (warned.insert(std::string(call) + '/' + feature).second) {
        qWarning("%s: unsupported %s (0x%llx); the call fails", call, feature, value);
    }
}

}  // namespace host
