// The Wayland side of the display check, beside x11.h: whether the display
// that WAYLAND_DISPLAY names can be used before Qt is asked to, because Qt
// ends the process when its platform plugin cannot start.
#pragma once

#include <string>

namespace host::win::wayland {

// Whether WAYLAND_DISPLAY is set at all.
bool IsNamed();
// Whether the named compositor answers and Qt's Wayland platform plugin is
// installed; otherwise a readable reason.
bool CanOpenDisplay(std::string &reason);

}  // namespace host::win::wayland
