/*
 * Keeps a log of window messages while a test records, and turns log rows into readable text.
 * Enter appends a row before the message is handled, and Leave later writes the handler's result
 * into that same row, so rows stand in order of entry and a nested message follows the one that
 * caused it. StartRecording and StopRecording bracket a run; the row list they share with Enter
 * and Leave is touched only under one mutex. The Describe functions build on MessageName and
 * NotificationName for test output.
 */
#include "host/window/recorder.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "host/window/testing.h"

namespace host::win::recorder {
namespace {

// Read without the mutex as a quick gate. Relaxed order is enough because the flag publishes no
// data; the rows are guarded by the mutex.
std::atomic<bool> recording{false};
std::mutex lock;
std::vector<host::test::RecordedMessage> messages;

}  // namespace

// The caller keeps the returned index for Leave. An index stays good when push_back reallocates
// the vector, which a pointer to the row would not. The result starts as null and stays so until
// Leave runs.
size_t Enter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool sent) {
    if (!recording.load(std::memory_order_relaxed)) {
        return SIZE_MAX;
    }
    std::lock_guard guard(lock);
    messages.push_back({hwnd, msg, mp1, mp2, sent, nullptr});
    return messages.size() - 1;
}

void Leave(size_t entry, MRESULT result) {
    // SIZE_MAX marks a message that entered while recording was off, so it has no row to complete.
    if (entry == SIZE_MAX) {
        return;
    }
    std::lock_guard guard(lock);
    // A handler may still be running when StopRecording empties the list; its index is then out of
    // range and the result is dropped.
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
    // The returned vector is built before the guard is released, so the rows are moved out under
    // the mutex.
    return std::move(win::recorder::messages);
}

std::string MessageName(ULONG msg) {
    static const struct {
        ULONG msg;
        const char *name;
    } names[] = {
        {WM_NULL, "WM_NULL"},
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SHOW, "WM_SHOW"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ADJUSTWINDOWPOS, "WM_ADJUSTWINDOWPOS"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_HELP, "WM_HELP"},
        {WM_PAINT, "WM_PAINT"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},
        {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"},
        {WM_CONTROL, "WM_CONTROL"},
        {WM_INITDLG, "WM_INITDLG"},
        {WM_UPDATEFRAME, "WM_UPDATEFRAME"},
        {WM_ERASEBACKGROUND, "WM_ERASEBACKGROUND"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
        {WM_BUTTON1UP, "WM_BUTTON1UP"},
        {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
        {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
        {WM_BUTTON2UP, "WM_BUTTON2UP"},
        {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
        {WM_CHAR, "WM_CHAR"},
        {MM_INSERTITEM, "MM_INSERTITEM"},
        {MM_DELETEITEM, "MM_DELETEITEM"},
        {MM_QUERYITEM, "MM_QUERYITEM"},
        {MM_SETITEM, "MM_SETITEM"},
        {MM_QUERYITEMCOUNT, "MM_QUERYITEMCOUNT"},
        {MM_QUERYITEMTEXT, "MM_QUERYITEMTEXT"},
        {MM_SETITEMATTR, "MM_SETITEMATTR"},
        {MM_QUERYITEMATTR, "MM_QUERYITEMATTR"},
        {MM_REMOVEITEM, "MM_REMOVEITEM"},
        {LM_QUERYITEMCOUNT, "LM_QUERYITEMCOUNT"},
        {LM_INSERTITEM, "LM_INSERTITEM"},
        {LM_DELETEITEM, "LM_DELETEITEM"},
        {LM_SELECTITEM, "LM_SELECTITEM"},
        {LM_QUERYSELECTION, "LM_QUERYSELECTION"},
        {LM_SETITEMTEXT, "LM_SETITEMTEXT"},
        {LM_QUERYITEMTEXT, "LM_QUERYITEMTEXT"},
        {LM_DELETEALL, "LM_DELETEALL"},
        {LM_SETEXTENDEDSEL, "LM_SETEXTENDEDSEL"},
        {LM_QUERYROWSHEIGHT, "LM_QUERYROWSHEIGHT"},
        {LM_QUERYCOLUMNX, "LM_QUERYCOLUMNX"},
        {EM_SETTEXTLIMIT, "EM_SETTEXTLIMIT"},
        {EM_SETINSERTMODE, "EM_SETINSERTMODE"},
    };
    for (const auto &n : names) {
        if (n.msg == msg) {
            return n.name;
        }
    }
    // Unlisted messages print as at least four hex digits: 0x2a becomes "0x002a".
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", msg);
    return buf;
}

// Codes without a name come back in decimal. A code added here needs a value different from the
// other cases, or the switch will not compile.
std::string NotificationName(USHORT code) {
    switch (code) {
    case LN_SELECT:
        return "LN_SELECT";
    case EN_CHANGE:
        return "EN_CHANGE";
    case LN_ENTER:
        return "LN_ENTER";
    default:
        return std::to_string(code);
    }
}

std::string Describe(const RecordedMessage &m) {
    char line[200];
    std::string name = MessageName(m.msg);
    // WM_CONTROL packs two 16-bit values into mp1, the control id low and the notification code
    // high: 0x00630065 gives "WM_CONTROL(101, 99)".
    if (m.msg == WM_CONTROL) {
        name += "(" + std::to_string(SHORT1FROMMP(m.mp1)) + ", " + NotificationName(SHORT2FROMMP(m.mp1)) + ")";
    }
    // The name is padded to 28 columns so that the parameters line up; snprintf cuts a line that
    // would exceed the buffer.
    std::snprintf(line, sizeof line, "hwnd 0x%x %-28s mp1 0x%lx mp2 0x%lx %s -> 0x%lx", m.hwnd, name.c_str(),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.mp1)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.mp2)), m.sent ? "sent" : "posted",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m.result)));
    return line;
}

std::string Describe(const std::vector<RecordedMessage> &list) {
    std::string out;
    for (const RecordedMessage &m : list) {
        out += Describe(m) + "\n";
    }
    return out;
}

}  // namespace host::test
