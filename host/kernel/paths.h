// Where the kernel layer looks at the machine: the procfs and sysfs roots and
// the directory of the single-instance marker. Tests point them at temporary
// directories (host/kernel/testing.h).
#pragma once

#include <string>

namespace host::detail {

std::string ProcfsRoot();  // "/proc" unless overridden
std::string SysfsRoot();   // "/sys" unless overridden
// Directory and file-name prefix of marker files: "$XDG_RUNTIME_DIR/veldrake-"
// when that is a usable directory, else "/tmp/veldrake-<uid>-".
std::string MarkerPrefix();

}  // namespace host::detail
