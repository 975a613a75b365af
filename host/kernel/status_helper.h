// The privileged way to set a processor's status: the installed helper run
// as root by pkexec once polkit has authorised it. DosSetProcessorStatus
// takes it only when its own write is refused for lack of permission.
#pragma once

#include <string>

#include "host/types.h"

namespace host::detail {

// The installed helper beside our executable, <bindir>/../libexec/veldrake/
// in the standard layout, as an absolute path without "..", "." or symbolic
// links (pkexec matches it against the polkit action's exec.path); empty
// when there is none.
std::string InstalledHelperPath();

// Whether pkexec and the installed helper are both there, and the helper
// is a file that only root can change (OnlyOwnerCanChange).
bool StatusHelperAvailable();

// Runs `pkexec <helper> <linuxCpu> <0|1>` and waits for it through the
// installed dispatching wait; true when it exited with 0. A cancelled or
// refused authentication makes pkexec exit non-zero. When the program ends
// during the wait, pkexec gets SIGTERM; an ending program starts none.
bool RunStatusHelper(ULONG linuxCpu, ULONG status);

}  // namespace host::detail
