// Test hooks of the help manager.
#pragma once

#include <string>

#include "host/help/help_window.h"
#include "host/types.h"

namespace host::test {

inline constexpr ULONG kHelpUsingPanel = host::help::kUsingHelpPanel;
inline constexpr ULONG kHelpIndexPage = host::help::kIndexPage;

struct ShownHelp {
    bool visible = false;  // the help window exists and is shown
    ULONG panel = 0;  // panel id, kHelpUsingPanel or kHelpIndexPage
    std::string title;  // the panel's title
};
ShownHelp ShownHelpPanel(HWND hwndHelp);

// Why the instance has no library ("FILE:LINE: ..."), empty when it has one.
std::string HelpLibraryError(HWND hwndHelp);

// The instance's help window, nullptr before its first request.
host::help::HelpWindow *HelpWindowOf(HWND hwndHelp);

// Instances created from now on read this file instead of searching for
// the library; empty restores the normal search.
void SetHelpLibraryPath(const std::string &path);

}  // namespace host::test
