// The handle table and the class table.
#include "host/window/records.h"

#include <QImage>
#include <mutex>

#include "host/window/dialog.h"
#include "host/window/errors.h"
#include "host/window/menus.h"
#include "host/window/queue.h"

namespace host::win {
namespace {

// Real windows start above the predefined handles (desktop, object, ...).
constexpr HWND FIRST_HANDLE = 0x100;

// The map owns the records. Handles count up and are not reused after Erase, so a stale handle
// finds nothing instead of a newer window.
struct Table {
    std::mutex lock;
    std::map<HWND, std::unique_ptr<Window>> windows;
    HWND next = FIRST_HANDLE;
};

Table &TheTable() {
    static Table table;
    return table;
}

// Classes are process-wide; a registered class keeps its address.
std::mutex classLock;
std::map<std::string, WindowClass> &Classes() {
    static std::map<std::string, WindowClass> classes;
    return classes;
}

}  // namespace

// Defined here, where menus.h and dialog.h are included, because records.h only forward-declares
// types that the record holds by unique_ptr.
Window::Window() = default;
Window::~Window() = default;

// The lock covers the lookup only. The returned pointer is good until Erase, so it must stay on
// the window thread; other threads go through QueueOf.
Window *Find(HWND hwnd) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto it = t.windows.find(hwnd);
    return it == t.windows.end() ? nullptr : it->second.get();
}

Window *Resolve(HWND hwnd) {
    Window *w = Find(hwnd);
    if (w == nullptr) {
        SetError(PMERR_INVALID_HWND, "invalid window handle");
    }
    return w;
}

// Takes a non-null record. The handle is set first because it is also the map key: the first
// window gets 0x100, the next 0x101.
Window *Insert(std::unique_ptr<Window> window) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    window->hwnd = t.next++;
    Window *w = window.get();
    t.windows.emplace(w->hwnd, std::move(window));
    return w;
}

void Erase(HWND hwnd) {
    // Declared outside the inner block so that it outlives the guard. The mutex is not recursive,
    // so a destructor that led back to Find under the lock would deadlock.
    std::unique_ptr<Window> doomed;
    {
        Table &t = TheTable();
        std::lock_guard guard(t.lock);
        auto it = t.windows.find(hwnd);
        if (it == t.windows.end()) {
            return;
        }
        doomed = std::move(it->second);
        t.windows.erase(it);
    }
    // Destroyed outside the lock: the record owns Qt objects.
}

// Copies the shared_ptr under the lock, so the queue stays alive for the caller even if the window
// is erased right after.
std::shared_ptr<MessageQueue> QueueOf(HWND hwnd) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    auto it = t.windows.find(hwnd);
    return it == t.windows.end() ? nullptr : it->second->queue;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    std::vector<HWND> children;
    // The map iterates by rising handle, which is creation order. Handles are returned, not
    // pointers, so a caller can detect a child erased meanwhile.
    for (const auto &[hwnd, w] : t.windows) {
        if (w->parent == parent) {
            children.push_back(hwnd);
        }
    }
    return children;
}

std::vector<HWND> AllWindows() {
    Table &t = TheTable();
    std::lock_guard guard(t.lock);
    std::vector<HWND> all;
    for (const auto &entry : t.windows) {
        all.push_back(entry.first);
    }
    return all;
}

HWND FrameOf(HWND hwnd) {
    // The limit of 16 steps ends the walk if parent and owner links ever form a cycle.
    for (int depth = 0; depth < 16 && hwnd != 0; ++depth) {
        const Window *w = Find(hwnd);
        if (w == nullptr) {
            return 0;
        }
        if (w->kind == Kind::Frame) {
            return hwnd;
        }
        // A parent of 0 or a predefined handle such as the desktop leads no further, so the walk
        // goes on through the owner; an owner of 0 ends it with no frame.
        hwnd = w->parent > HWND_BOTTOM ? w->parent : w->owner;
    }
    return 0;
}

HWND ChildWithId(HWND parent, ULONG id) {
    // With duplicate ids the oldest child wins.
    for (HWND child : ChildrenOf(parent)) {
        const Window *w = Find(child);
        if (w != nullptr && w->id == id) {
            return child;
        }
    }
    return 0;
}

bool ValidParent(HWND parent) { return parent == HWND_DESKTOP || parent == HWND_OBJECT || Find(parent) != nullptr; }

const WindowClass *FindClass(const std::string &name) {
    std::lock_guard guard(classLock);
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

// Registering a name again assigns into the existing map node, so pointers from FindClass stay
// valid and see the new contents.
bool AddClass(WindowClass cls) {
    std::lock_guard guard(classLock);
    std::string name = cls.name;
    Classes()[name] = std::move(cls);
    return true;
}

}  // namespace host::win
