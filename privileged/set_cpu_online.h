// The privileged helper's whole logic: set one processor online or offline.
// The installed program passes the fixed sysfs directory; tests pass a
// temporary tree. Nothing else reaches it: no environment, no other file.
#pragma once

namespace veldrake::privileged {

// Exit codes. pkexec itself uses 126 (not authorised) and 127 (error).
inline constexpr int kDone = 0;
inline constexpr int kBadArguments = 2;  // not exactly "<number> <0|1>"
inline constexpr int kNoSuchProcessor = 3;  // not present, or no plain `online` file
inline constexpr int kRefused = 4;  // the kernel refused the write

// argv[1] is the Linux processor number (plain decimal digits, at most 4,
// no leading zero), argv[2] is "0" or "1". cpuDir is the directory that
// holds `present` and cpuN/, e.g. "/sys/devices/system/cpu". Says why on
// stderr when it refuses.
int SetCpuOnline(int argc, const char *const *argv, const char *cpuDir);

}  // namespace veldrake::privileged
