/*
 * Lets tests inspect a help instance by its handle and choose the library file. Lookups go through
 * the registry, so they belong on the window thread.
 */
#include "host/help/testing.h"

#include "host/help/library_path.h"
#include "host/help/registry.h"

namespace host::test {

ShownHelp ShownHelpPanel(HWND hwndHelp) {
    host::help::HelpWindow *window = HelpWindowOf(hwndHelp);
    // Null for an unknown handle and for an instance without a window alike; both give not
    // visible, panel 0 and no title.
    if (window == nullptr) {
        return {};
    }
    return {window->isVisible(), window->CurrentPage(), window->CurrentTitle().toStdString()};
}

std::string HelpLibraryError(HWND hwndHelp) {
    const host::help::Instance *instance = host::help::FindInstance(hwndHelp);
    return instance == nullptr ? std::string("no such help instance") : instance->LibraryError();
}

host::help::HelpWindow *HelpWindowOf(HWND hwndHelp) {
    const host::help::Instance *instance = host::help::FindInstance(hwndHelp);
    return instance == nullptr ? nullptr : instance->Window();
}

void SetHelpLibraryPath(const std::string &path) { host::help::SetLibraryOverride(path); }

}  // namespace host::test
