// Following processors that something else takes offline or back online
// while the monitor runs (another program, the administrator, a hotplug
// event), on the window thread.
#pragma once

// cpuStatus[0 .. cpuCount - 1] from the kernel (online, offline, or absent
// when not present); an entry whose status cannot be read keeps its value.
void ReadCpuStatus();
// onlineCount: the bound processors whose status is online; and the list
// of processors the views show (shownCount, shownCpu: all but the absent).
void RecountOnlineCpus();
// Takes the host's count of processor-set changes as already followed.
void NoteProcessorChanges();
// On each sample tick: when the set of online processors has changed since
// it was last followed, re-reads every status and recounts onlineCount.
void FollowProcessorChanges();
