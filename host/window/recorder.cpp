#include "host/window/recorder.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "host/window/testing.h"

namespace host::win::recorder {
namespace {

std::atomic<bool> recording{false};
std::mutex lock;
std::vector<host::test::RecordedMessage> messages;

}  // namespace

size_t Enter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool sent) {
    if (!recording.load(std::memory_order_relaxed)) {
        return SIZE_MAX;
    }
    std::lock_guard guard(lock);
    messages.push_back({hwnd, msg, mp1, mp2, sent, nullptr});
    return messages.size() - 1;
}

void Leave(size_t entry, MRESULT result) {
    if (entry == SIZE_MAX) {
        return;
    }
    std::lock_guard guard(lock);
    if (entry < messages.size()) {
        messages[entry].result = result;
    }
}

}  // namespace host::win::recorder

namespace host::test {

void StartRecording() {
    std::lock_guard guard(win::recorder::lock);
    win::recorder::messages.clear();
    win::recorder::recording = true;
}

std::vector<RecordedMessage> StopRecording() {
    std::lock_guard guard(win::recorder::lock);
    win::recorder::recording = false;
    return std::move(win::recorder::messages);
}

std::string MessageName(ULONG msg) {
    static const struct {
        ULONG msg;
        const char *name;
    } names[] = {
        {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"},
        {WM_ENABLE, "WM_ENABLE"}, {WM_SHOW, "WM_SHOW"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
        {WM_ADJUSTWINDOWPOS, "WM_ADJUSTWINDOWPOS"}, {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_HELP, "WM_HELP"}, {WM_PAINT, "WM_PAINT"}, {WM_TIMER, "WM_TIMER"}, {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"}, {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"}, {WM_CONTROL, "WM_CONTROL"},
        {WM_INITDLG, "WM_INITDLG"}, {WM_UPDATEFRAME, "WM_UPDATEFRAME"},
        {WM_ERASEBACKGROUND, "WM_ERASEBACKGROUND"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"}, {WM_BUTTON1UP, "WM_BUTTON1UP"},
        {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"}, {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
        {WM_BUTTON2UP, "WM_BUTTON2UP"}, {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"}, {WM_CHAR, "WM_CHAR"},
        {MM_INSERTITEM, "MM_INSERTITEM"}, {MM_DELETEITEM, "MM_DELETEITEM"},
        {MM_QUERYITEM, "MM_QUERYITEM"}, {MM_SETITEM, "MM_SETITEM"},
        {MM_QUERYITEMCOUNT, "MM_QUERYITEMCOUNT"}, {MM_QUERYITEMTEXT, "MM_QUERYITEMTEXT"},
        {MM_SETITEMATTR, "MM_SETITEMATTR"}, {MM_QUERYITEMATTR, "MM_QUERYITEMATTR"},
        {MM_REMOVEITEM, "MM_REMOVEITEM"},
    };
    for (const auto &n : names) {
        if (n.msg == msg) {
            return n.name;
        }
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", msg);
    return buf;
}

std::string Describe(const std::vector<RecordedMessage> &list) {
    std::string out;
    char line[160];
    for (const RecordedMessage &m : list) {
        std::snprintf(line, sizeof line, "hwnd 0x%x %-20s mp1 0x%lx mp2 0x%lx %s -> 0x%lx\n", m.hwnd,
                      MessageName(m.msg).c_str(), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.mp1)),
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.mp2)), m.sent ? "sent" : "posted",
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.result)));
        out += line;
    }
    return out;
}

}  // namespace host::test
