#include "host/window/x11.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <X11/Xlib.h>

namespace host::win::x11 {

bool CanOpenDisplay(std::string &reason) {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char *name = std::getenv("DISPLAY");
        reason = "cannot connect to the X display";
        reason += name != nullptr && *name != '\0' ? std::string(" \"") + name + "\"" : " (DISPLAY is not set)";
        return false;
    }
    XCloseDisplay(display);
    return true;
}

void RingBell(ULONG frequency, ULONG duration) {
    auto *app = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = app != nullptr ? app->display() : nullptr;
    if (display == nullptr) {
        return;
    }
    static std::mutex bell;
    std::lock_guard guard(bell);
    XKeyboardState before{};
    XGetKeyboardControl(display, &before);
    XKeyboardControl ring{};
    ring.bell_pitch = static_cast<int>(std::min<ULONG>(frequency, 32767));
    ring.bell_duration = static_cast<int>(std::min<ULONG>(duration, 32767));
    XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &ring);
    XBell(display, 0);
    XSync(display, False);
    // The beep lasts as long as asked, like the call it stands for; the
    // server-wide settings go back only after it has sounded.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<ULONG>(duration, 5000)));
    XKeyboardControl restore{};
    restore.bell_pitch = static_cast<int>(before.bell_pitch);
    restore.bell_duration = static_cast<int>(before.bell_duration);
    XChangeKeyboardControl(display, KBBellPitch | KBBellDuration, &restore);
    XFlush(display);
}

}  // namespace host::win::x11
