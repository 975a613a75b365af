// The live help instances by handle, and which instance serves which frame.
// Window thread only, like every window procedure.
#pragma once

#include <map>
#include <memory>

#include "host/help/instance.h"

namespace host::help {

Instance *FindInstance(HWND hwndHelp);
// The instance associated with a frame, nullptr if none.
Instance *InstanceOfFrame(HWND frame);

void AddInstance(std::unique_ptr<Instance> instance);
// Removes the instance and its associations; returns it for destruction.
std::unique_ptr<Instance> RemoveInstance(HWND hwndHelp);

// Deletes every help window; widgets must not outlive the application.
void DropAllWindows();

void Associate(HWND frame, HWND hwndHelp);
void Dissociate(HWND frame);

}  // namespace host::help
