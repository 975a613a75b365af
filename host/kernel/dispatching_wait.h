// The seam behind the kernel layer's long waits for a child process (the
// privileged helper behind pkexec's authentication prompt). The window layer
// installs a wait that keeps dispatching the calling thread's messages until
// done() answers true, as a modal box does, so the window keeps painting and
// the sampler keeps running. It answers whether the program is ending (the
// window was closed meanwhile): the kernel then stops the child and starts
// no other. With no wait installed, or when it returns before done() holds
// for another reason, the kernel blocks until the child has ended.
#pragma once

#include <functional>

namespace host {

using DispatchingWait = bool (*)(const std::function<bool()> &done);

// Installs the wait and returns the previous one (nullptr when none).
DispatchingWait SetDispatchingWait(DispatchingWait wait);

}  // namespace host
