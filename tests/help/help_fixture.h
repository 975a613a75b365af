// Shared set-up of the help tests: files written into a temporary
// directory, the shipped library's source, and a HELPINIT like the
// program's.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <string>

#include "host/help/help.h"
#include "host/help/library.h"
#include "host/window/resource.h"

namespace helptest {

// The anchor block that main creates for every test.
inline HAB hab = NULLHANDLE;

// The help library source that the build ships as VELDRAKE.HLP.
std::string ShippedLibraryPath();
QByteArray ShippedLibraryBytes();
host::help::Library ShippedLibrary();

// A module with help table 300 and subtable 306 in the shape of the
// program's own, and an action bar 300 with an Options submenu (1040) that
// holds the Background Color submenu (1100: 1101, 1102), Grid (1068) and an
// item without a help row (1051).
const RESOURCEMODULE &TestModule();

// Writes bytes to name in dir and returns the full path.
std::string WriteFile(const QTemporaryDir &dir, const std::string &name, const QByteArray &bytes);

// The record the program fills: help table 300 by resource id, the title
// "Orvo Moravane", library "VELDRAKE.HLP".
HELPINIT ProgramHelpInit();

}  // namespace helptest
