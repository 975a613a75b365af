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

bool IsNamed() { return !DisplayName().empty(); }

bool CanOpenDisplay(std::string &reason) {
    // A descriptor handed down in WAYLAND_SOCKET is taken over by whoever
    // connects first, so it is left to Qt untried.
    if (std::getenv("WAYLAND_SOCKET") == nullptr) {
        wl_display *display = wl_display_connect(nullptr);
        const bool answers = display != nullptr && wl_display_roundtrip(display) >= 0;
        if (display != nullptr) {
            wl_display_disconnect(display);
        }
        if (!answers) {
            reason = "cannot connect to the Wayland display \"" + DisplayName() + "\"";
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
