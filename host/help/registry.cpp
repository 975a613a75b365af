// Instance registry. The F1 hook is installed while any frame is
// associated, and the previous hook is restored when the last one goes.
#include "host/help/registry.h"

#include "host/window/help_hook.h"

namespace host::help {
namespace {

// The two maps are searched in turn: frame to help handle, then handle to instance. An entry in
// helpOfFrame may name a handle that has no instance.
struct Registry {
    std::map<HWND, std::unique_ptr<Instance>> instances;
    std::map<HWND, HWND> helpOfFrame;
    bool hookInstalled = false;
    HelpHook previousHook = nullptr;
};

Registry &TheRegistry() {
    static Registry registry;
    return registry;
}

// Frames without a live instance fall through to the hook that was there before, so its handling
// of F1 still works while this one is installed.
BOOL OnF1(HWND frame, ULONG itemId) {
    Registry &r = TheRegistry();
    if (Instance *instance = InstanceOfFrame(frame)) {
        return instance->ContextHelp(frame, itemId);
    }
    return r.previousHook != nullptr ? r.previousHook(frame, itemId) : FALSE;
}

void UpdateHook() {
    Registry &r = TheRegistry();
    const bool wanted = !r.helpOfFrame.empty();
    // The hookInstalled test matters: installing twice would save OnF1 as its own previousHook,
    // and a frame without an instance would then recurse without end.
    if (wanted && !r.hookInstalled) {
        r.previousHook = SetHelpHook(&OnF1);
        r.hookInstalled = true;
    } else if (!wanted && r.hookInstalled) {
        SetHelpHook(r.previousHook);
        r.previousHook = nullptr;
        r.hookInstalled = false;
    }
}

}  // namespace

Instance *FindInstance(HWND hwndHelp) {
    auto &instances = TheRegistry().instances;
    auto it = instances.find(hwndHelp);
    return it == instances.end() ? nullptr : it->second.get();
}

Instance *InstanceOfFrame(HWND frame) {
    auto &frames = TheRegistry().helpOfFrame;
    auto it = frames.find(frame);
    return it == frames.end() ? nullptr : FindInstance(it->second);
}

void AddInstance(std::unique_ptr<Instance> instance) {
    const HWND hwnd = instance->Handle();
    TheRegistry().instances[hwnd] = std::move(instance);
}

std::unique_ptr<Instance> RemoveInstance(HWND hwndHelp) {
    Registry &r = TheRegistry();
    auto it = r.instances.find(hwndHelp);
    if (it == r.instances.end()) {
        return nullptr;
    }
    // Ownership leaves the map before the erase, so the instance is still alive when its
    // associations go and the hook is updated; the caller decides when it is destroyed.
    std::unique_ptr<Instance> instance = std::move(it->second);
    r.instances.erase(it);
    std::erase_if(r.helpOfFrame, [hwndHelp](const auto &entry) { return entry.second == hwndHelp; });
    UpdateHook();
    return instance;
}

void DropAllWindows() {
    for (auto &entry : TheRegistry().instances) {
        entry.second->DropWindow();
    }
}

void Associate(HWND frame, HWND hwndHelp) {
    // A frame has one help instance at a time, so the earlier one lets go of it first, unless it
    // has since been given another frame.
    if (Instance *previous = InstanceOfFrame(frame); previous != nullptr && previous->Frame() == frame) {
        previous->SetFrame(NULLHANDLE);
    }
    TheRegistry().helpOfFrame[frame] = hwndHelp;
    if (Instance *instance = FindInstance(hwndHelp)) {
        instance->SetFrame(frame);
    }
    UpdateHook();
}

void Dissociate(HWND frame) {
    Registry &r = TheRegistry();
    auto it = r.helpOfFrame.find(frame);
    if (it != r.helpOfFrame.end()) {
        // Several frames may share an instance. If A and then B were associated with it, SetFrame
        // was last given B, so dissociating A must not clear that.
        if (Instance *instance = FindInstance(it->second); instance != nullptr && instance->Frame() == frame) {
            instance->SetFrame(NULLHANDLE);
        }
        r.helpOfFrame.erase(it);
    }
    UpdateHook();
}

}  // namespace host::help
