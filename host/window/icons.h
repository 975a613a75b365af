// Icon resources as Qt icons.
#pragma once

#include <QIcon>

#include "host/window/resource.h"

namespace host::win {

// Every image of the resource, each at its own size.
QIcon IconFromResource(const ICONRESOURCE &icon);
// The program's icon is the first icon of its module, the one a shell shows
// for the executable. It becomes the application's window icon, so every
// top-level without an icon of its own (help window, dialogs, message
// boxes) shows it too. Without a module or icon nothing changes.
void SetProgramIcon();

}  // namespace host::win
