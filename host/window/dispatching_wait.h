// The window layer's wait for the kernel layer (host/kernel/dispatching_wait.h):
// while a child process runs behind an authentication prompt, the window
// thread keeps dispatching its messages, as a modal box does.
#pragma once

#include <functional>

namespace host::win {

// Dispatches this thread's posted messages and paints and runs Qt's events
// until done() holds or the program ends (a WM_QUIT, after the main window
// was closed); meanwhile a person's input to our windows is held back, so no
// command can start a second change, but a close of a frame still reaches
// its procedure. Answers whether the program is ending. Returns at once on
// a thread without a message queue.
bool WaitDispatching(const std::function<bool()> &done);

}  // namespace host::win
