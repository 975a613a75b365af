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
#include "host/kernel/dispatching_wait.h"
#include "host/window/accessible.h"
#include "host/window/coords.h"
#include "host/window/dispatching_wait.h"
#include "host/window/errors.h"
#include "host/window/font_warmup.h"
#include "host/window/icons.h"
#include "host/window/input.h"
#include "host/window/records.h"
#include "host/window/wayland.h"
#include "host/window/x11.h"
#include "host/window/x11_blit.h"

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
    if (StartsWith(platform, "wayland")) {
        return wayland::CanOpenDisplay(reason);
    }
    if (!platform.empty()) {
        return true;  // offscreen, ...: Qt's own choice
    }
    // Left to Qt: X11 whenever it works, also beside a Wayland display,
    // because only X11 lets a window place itself exactly; Wayland natively
    // when it is the only display.
    if (x11::CanOpenDisplay(reason)) {
        argument = "xcb";
        return true;
    }
    if (!wayland::IsNamed()) {
        return false;
    }
    std::string why;
    if (wayland::CanOpenDisplay(why)) {
        argument = "wayland";
        return true;
    }
    // One line for both: "cannot connect to the X display ... nor to the
    // Wayland display ...".
    const std::string cannot = "cannot connect to the ";
    reason += StartsWith(why, cannot.c_str()) ? " nor to the " + why.substr(cannot.size()) : ", and " + why;
    return false;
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
    // The desktop file's id, which also names the program to a Wayland
    // compositor; it must be known before the first window exists.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELDRAKE_APP_ID));
    // A frame's menu bar is one of its controls, laid out, hidden and shown
    // with the others; it never moves to a desktop's global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    {
        const FontWarmUp fonts;
        application = new QApplication(argc, argv);
    }
    applicationThread = std::this_thread::get_id();
    SetProgramIcon();
    QApplication::setQuitOnLastWindowClosed(false);
    InstallInputFilter();
    InstallPointerTracker();
    InstallAccessibility();
    x11::DecideDirectBlit();
    if (x11::DirectBlitEnabled()) {
        // The client becomes a native window; its siblings (the menu bar)
        // stay in the frame's Qt backing store.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    }
    host::SetBeepSink(x11::RingBell);
    host::SetDispatchingWait(WaitDispatching);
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
