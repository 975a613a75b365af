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
// installed dispatching wait; its exit code, or -1 when it could not be
// started or did not exit by itself. pkexec exits with 126 when the
// authentication was dismissed and 127 when it was refused. When the
// program ends during the wait, pkexec gets SIGTERM; an ending program
// starts none (-1).
int RunStatusHelper(ULONG linuxCpu, ULONG status);

// pkexec's exit codes for a dismissed and a refused authentication.
inline constexpr int PKEXEC_DISMISSED = 126;
inline constexpr int PKEXEC_NOT_AUTHORIZED = 127;

}  // namespace host::detail
