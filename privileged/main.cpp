// veldrake-set-cpu-online <linux cpu number> <0|1>: run as root through
// pkexec, authorised by the polkit action org.veldrake.Veldrake.set-cpu-online.
#include "privileged/set_cpu_online.h"

int main(int argc, char **argv) { return veldrake::privileged::SetCpuOnline(argc, argv, "/sys/devices/system/cpu"); }
