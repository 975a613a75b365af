// The program's entry.
#include "app/app.h"
#include "host/kernel/kernel.h"

// The sampler thread is still blocked on its semaphore (or sleeping between
// two snapshots, about to post to a window that is gone) when the shutdown is
// done. Ending the process here instead of returning runs no static
// destructor under that thread's feet (the window table it looks up
// included) and no exit-time leak check over what it still holds.
int main(int argc, char *argv[], char *envp[]) { DosExit(EXIT_PROCESS, static_cast<ULONG>(AppMain(argc, argv, envp))); }
