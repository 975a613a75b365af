#include "host/window/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace host::win {

FontWarmUp::FontWarmUp() {
    try {
        // Qt's font database calls FcInit itself and then finds the
        // configuration in place.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: nothing is loaded ahead.
    }
}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace host::win
