// The anchor block: WinInitialize creates the one QApplication of the
// process, but only after making sure Qt can connect to a display, because
// Qt ends the process when it cannot.
#include <QApplication>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "host/kernel/beep_sink.h"
#include "host/window/coords.h"
#include "host/window/errors.h"
#include "host/window/input.h"
#include "host/window/records.h"
#include "host/window/x11.h"

namespace host::win {
namespace {

// Not a static object: Qt must not be torn down by static destructors.
QApplication *application = nullptr;
std::thread::id applicationThread;
std::atomic<HAB> nextHab{1};
thread_local HAB threadHab = 0;

// The platform Qt will pick; empty when left to Qt.
std::string PlatformName() {
    const char *env = std::getenv("QT_QPA_PLATFORM");
    return env != nullptr ? env : "";
}

bool StartsWith(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

// Decides the platform argument for QApplication, or fails with a reason.
bool ChoosePlatform(std::string &argument, std::string &reason) {
    const std::string platform = PlatformName();
    if (StartsWith(platform, "xcb")) {
        return x11::CanOpenDisplay(reason);
    }
    if (!platform.empty()) {
        return true;  // offscreen, wayland, ...: Qt's own choice
    }
    // Left to Qt, it may pick a Wayland plugin that is not installed; with a
    // working X display, say xcb outright.
    if (x11::CanOpenDisplay(reason)) {
        argument = "xcb";
        return true;
    }
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland != nullptr && *wayland != '\0';
}

bool CreateApplication() {
    std::string platform, reason;
    if (!ChoosePlatform(platform, reason)) {
        SetError(PMERR_NO_DISPLAY, reason.empty() ? "cannot connect to the display" : reason);
        return false;
    }
    static char arg0[] = "veldrake";
    static char arg1[] = "-platform";
    static char arg2[32];
    static char *argv[] = {arg0, arg1, arg2, nullptr};
    static int argc = 1;
    if (!platform.empty()) {
        std::strncpy(arg2, platform.c_str(), sizeof arg2 - 1);
        argc = 3;
    }
    application = new QApplication(argc, argv);
    applicationThread = std::this_thread::get_id();
    QApplication::setQuitOnLastWindowClosed(false);
    InstallInputFilter();
    InstallPointerTracker();
    host::SetBeepSink(x11::RingBell);
    return true;
}

}  // namespace
}  // namespace host::win

HAB WinInitialize(ULONG) {
    using namespace host::win;
    if (threadHab != 0) {
        return threadHab;
    }
    return host::Guarded<HAB>(0, [&]() -> HAB {
        if (QCoreApplication::instance() == nullptr && !CreateApplication()) {
            return 0;
        }
        threadHab = nextHab++;
        return threadHab;
    });
}

BOOL WinTerminate(HAB hab) {
    using namespace host::win;
    if (hab == 0 || hab != threadHab) {
        host::SetError(PMERR_INVALID_HAB, "invalid anchor block");
        return FALSE;
    }
    threadHab = 0;
    // The thread that created the application ends it, with every window
    // still left on that thread.
    if (application != nullptr && applicationThread == std::this_thread::get_id()) {
        for (HWND hwnd : AllWindows()) {
            const Window *w = Find(hwnd);
            if (w != nullptr && (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT)) {
                WinDestroyWindow(hwnd);
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete application;
        application = nullptr;
    }
    return TRUE;
}
