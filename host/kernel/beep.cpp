// DosBeep goes to the sink the window layer (or a test) installed.
#include <atomic>

#include "host/kernel/beep_sink.h"
#include "host/kernel/kernel.h"

namespace host {
namespace {

std::atomic<BeepSink> beepSink{nullptr};

}  // namespace

BeepSink SetBeepSink(BeepSink sink) { return beepSink.exchange(sink); }

}  // namespace host

APIRET DosBeep(ULONG frequency, ULONG duration) {
    host::BeepSink sink = host::beepSink.load();
    if (sink == nullptr)
        return NO_ERROR;
    try {
        sink(frequency, duration);
    } catch (...) {
        return ERROR_INVALID_PARAMETER;
    }
    return NO_ERROR;
}
