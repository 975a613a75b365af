// The window layer's wait for the kernel layer (host/kernel/dispatching_wait.h):
// while a child process runs behind an authentication prompt, the window
// thread keeps dispatching its messages, as a modal box does.
#pragma once

#include <functional>

namespace host::win {

// Dispatches this thread's posted messages and paints and runs Qt's events
// until done() holds; meanwhile a person's input to our windows is held back,
// so no command can start a second change. Returns at once on a thread
// without a message queue.
void WaitDispatching(const std::function<bool()> &done);

}  // namespace host::win
