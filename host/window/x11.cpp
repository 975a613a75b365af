#include "host/window/x11.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host::win::x11 {
namespace {

// Qt's own connection, so that requests keep their order with Qt's.
Display *QtDisplay() {
    auto *app = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app != nullptr ? app->display() : nullptr;
}

// Whether the window manager lists this atom among what it supports.
bool ManagerSupports(Display *display, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    const auto *atoms = reinterpret_cast<const Atom *>(data);
    const bool found = type == XA_ATOM && format == 32 && std::find(atoms, atoms + count, wanted) != atoms + count;
    XFree(data);
    return found;
}

}  // namespace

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
    Display *display = QtDisplay();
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
    // Synced, so the settings are back before the beep returns: a client that
    // reads them next sees them restored.
    XSync(display, False);
}

bool StartManagerMove(unsigned long window, int x, int y) {
    Display *display = QtDisplay();
    if (display == nullptr) {
        return false;
    }
    const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    if (!ManagerSupports(display, moveResize)) {
        return false;
    }
    constexpr long MOVE = 8;  // _NET_WM_MOVERESIZE_MOVE
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = moveResize;
    e.xclient.format = 32;
    e.xclient.data.l[0] = x;
    e.xclient.data.l[1] = y;
    e.xclient.data.l[2] = MOVE;
    e.xclient.data.l[3] = Button1;
    e.xclient.data.l[4] = 1;  // source: a normal application
    // The manager must be able to grab the pointer, which the press holds.
    XUngrabPointer(display, CurrentTime);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
    return true;
}

}  // namespace host::win::x11
