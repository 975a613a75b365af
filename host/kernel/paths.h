// Where the kernel layer looks at the machine: the procfs and sysfs roots and
// where the single-instance marker may live. Tests point them at temporary
// directories (host/kernel/testing.h).
#pragma once

#include <string>

namespace host::detail {

std::string ProcfsRoot();  // "/proc" unless overridden
std::string SysfsRoot();  // "/sys" unless overridden
// The marker directory a test set, empty unless one is set.
std::string MarkerDirOverride();
// "/run/user/<uid>" unless overridden.
std::string UserRunDir();
// The home directory a test set, empty unless one is set.
std::string HomeDirOverride();

}  // namespace host::detail
