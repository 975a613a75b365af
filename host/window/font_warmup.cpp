#include "host/window/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace host::win {
namespace {

std::thread &WarmUp() {
    static std::thread thread;
    return thread;
}

}  // namespace

void StartFontWarmUp() {
    if (WarmUp().joinable()) {
        return;
    }
    try {
        // Qt's font database calls FcInit itself and then finds the
        // configuration in place.
        WarmUp() = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: Qt loads the configuration itself when it needs it.
    }
}

void FinishFontWarmUp() {
    if (WarmUp().joinable()) {
        WarmUp().join();
    }
}

}  // namespace host::win
