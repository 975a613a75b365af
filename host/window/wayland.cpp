#include "host/window/wayland.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

#include <wayland-client.h>

namespace host::win::wayland {
namespace {

std::string DisplayName() {
    const char *name = std::getenv("WAYLAND_DISPLAY");
    return name != nullptr ? name : "";
}

bool IsSet(const char *variable) {
    const char *value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether the compositor accepts a connection and answers a round trip. A
// descriptor handed down in WAYLAND_SOCKET is taken over by whoever connects
// first, so that case is left to Qt untried.
bool Answers() {
    wl_display *display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return answered;
}

// Qt loads its platform plugins from the "platforms" folder of each library
// path; the Wayland ones are libqwayland-<shell integration>.so.
bool HasQtPlugin() {
    for (const QString &path : QCoreApplication::libraryPaths()) {
        if (!QDir(path + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland-*.so")}).isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsNamed() { return IsSet("WAYLAND_DISPLAY"); }

bool CanOpenDisplay(std::string &reason) {
    const std::string cannot = "cannot connect to the Wayland display \"" + DisplayName() + "\"";
    if (!IsSet("WAYLAND_SOCKET")) {
        // A relative name lies in XDG_RUNTIME_DIR; without one, libwayland
        // would print a line of its own before failing.
        if (DisplayName().rfind('/', 0) != 0 && !IsSet("XDG_RUNTIME_DIR")) {
            reason = cannot + " (XDG_RUNTIME_DIR is not set)";
            return false;
        }
        if (!Answers()) {
            reason = cannot;
            return false;
        }
    }
    if (!HasQtPlugin()) {
        reason = "the Wayland display \"" + DisplayName() +
                 "\" needs Qt's Wayland platform plugin (Debian package qt6-wayland)";
        return false;
    }
    return true;
}

}  // namespace host::win::wayland
