// One help instance: its help table, its library (or the reason it has
// none), the frame it serves and its help window. Used on the window thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/help/help.h"
#include "host/help/help_window.h"
#include "host/help/library.h"
#include "host/window/resource.h"

namespace host::help {

class Instance {
public:
    Instance(HWND hwnd, const HELPINIT &init);
    ~Instance();
    Instance(const Instance &) = delete;
    Instance &operator=(const Instance &) = delete;

    HWND Handle() const { return hwnd_; }
    // 0 when the library was read, otherwise the HMERR_ code every request answers.
    ULONG LoadError() const { return library_ ? 0 : HMERR_NO_HELP_LIBRARY; }
    const std::string &LibraryError() const { return libraryError_; }

    HWND Frame() const { return frame_; }
    void SetFrame(HWND frame) { frame_ = frame; }

    // The requests; 0 on success, an HMERR_ code otherwise.
    ULONG DisplayHelp(MPARAM mp1, MPARAM mp2);
    ULONG ExtendedHelp();
    ULONG HelpIndex();
    ULONG KeysHelp();
    // F1 on frame with itemId highlighted (0: none). TRUE when a panel is
    // shown, or the box saying why none can be.
    BOOL ContextHelp(HWND frame, ULONG itemId);

    HelpWindow *Window() const { return window_.get(); }
    // Deletes the help window, for when the application object goes away.
    void DropWindow() { window_.reset(); }

private:
    ULONG Show(ULONG page);
    // Shows the box that says why there is no library; HMERR_NO_HELP_LIBRARY.
    ULONG Unavailable();
    const HELPTABLE *Table() const;
    const HELPTABLEENTRY *EntryFor(HWND frame) const;

    HWND hwnd_;
    QString title_;
    uintptr_t helpTable_;  // resource form (0xFFFF in the high half) or a pointer
    std::optional<Library> library_;
    std::string libraryError_;
    HWND frame_ = NULLHANDLE;
    bool reporting_ = false;
    std::unique_ptr<HelpWindow> window_;
};

}  // namespace host::help
