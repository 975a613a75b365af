/*
 * Keeps one process-wide hook pointer, swapped and read atomically; null means no hook is
 * installed.
 */
#include <atomic>

#include "host/window/input.h"

namespace host {
namespace {
std::atomic<HelpHook> helpHook{nullptr};
}

HelpHook SetHelpHook(HelpHook hook) { return helpHook.exchange(hook); }

namespace win {
HelpHook CurrentHelpHook() { return helpHook.load(); }
}  // namespace win

}  // namespace host
