#include "host/window/wayland.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <dlfcn.h>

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

// The client library, loaded only when a Wayland display is tried: on X11,
// the usual case, it would only cost start-up time and memory. Qt's Wayland
// plugin depends on it, so without it Wayland cannot be used at all.
class Client {
public:
    Client() : library_(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (library_ != nullptr) {
            connect_ = reinterpret_cast<decltype(connect_)>(dlsym(library_, "wl_display_connect"));
            roundtrip_ = reinterpret_cast<decltype(roundtrip_)>(dlsym(library_, "wl_display_roundtrip"));
            disconnect_ = reinterpret_cast<decltype(disconnect_)>(dlsym(library_, "wl_display_disconnect"));
        }
    }
    ~Client() {
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool Loaded() const { return connect_ != nullptr && roundtrip_ != nullptr && disconnect_ != nullptr; }

    // Whether the compositor accepts a connection and answers a round trip.
    bool Answers() const {
        wl_display *display = connect_(nullptr);
        if (display == nullptr) {
            return false;
        }
        const bool answered = roundtrip_(display) >= 0;
        disconnect_(display);
        return answered;
    }

private:
    void *library_;
    decltype(&wl_display_connect) connect_ = nullptr;
    decltype(&wl_display_roundtrip) roundtrip_ = nullptr;
    decltype(&wl_display_disconnect) disconnect_ = nullptr;
};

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
    const std::string needsQt =
        "the Wayland display \"" + DisplayName() + "\" needs Qt's Wayland platform plugin (Debian package qt6-wayland)";
    // A descriptor handed down in WAYLAND_SOCKET is taken over by whoever
    // connects first, so that case is left to Qt untried.
    if (!IsSet("WAYLAND_SOCKET")) {
        // A relative name lies in XDG_RUNTIME_DIR; without one, libwayland
        // would print a line of its own before failing.
        if (DisplayName().rfind('/', 0) != 0 && !IsSet("XDG_RUNTIME_DIR")) {
            reason = cannot + " (XDG_RUNTIME_DIR is not set)";
            return false;
        }
        const Client client;
        if (!client.Loaded()) {
            reason = needsQt;
            return false;
        }
        if (!client.Answers()) {
            reason = cannot;
            return false;
        }
    }
    if (!HasQtPlugin()) {
        reason = needsQt;
        return false;
    }
    return true;
}

}  // namespace host::win::wayland
