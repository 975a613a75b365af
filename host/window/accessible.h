// Windows as accessible objects for the desktop's accessibility bridge
// (AT-SPI on Linux): the role, name and description the application gives a
// client window, menu items named by their text alone, dialog controls named
// by their labels.
#pragma once

class QAction;
class QWidget;

namespace host::win {

// Lets Qt build client windows' accessible objects with the application's
// role; once, at start-up.
void InstallAccessibility();

}  // namespace host::win
