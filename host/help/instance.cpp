// Help requests of one instance: which panel each request shows, from the
// help table, the library and the associated frame.
#include "host/help/instance.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <span>

#include "host/help/library_path.h"
#include "host/help/registry.h"
#include "host/window/window.h"

namespace host::help {
namespace {

bool IsResourceForm(uintptr_t table) { return (table >> 16) == 0xFFFF; }

ParseResult ReadNamedLibrary(PCSZ name) {
    if (name == nullptr || *name == '\0') {
        return {std::nullopt, "no help library named"};
    }
    if (!IsPlainLibraryName(name)) {
        return {std::nullopt, std::string(name) + ": refused, a help library is named by its file name alone"};
    }
    const std::string path = FindLibrary(name);
    if (path.empty()) {
        return {std::nullopt, std::string(name) + ": not found beside the program or in the data directory"};
    }
    return LoadLibraryFile(path);
}

// Help windows are deleted before the application object that they need;
// the routine runs from its destructor, once per application object.
bool windowsCleanupArmed = false;

void DropWindowsAtExit() {
    DropAllWindows();
    windowsCleanupArmed = false;
}

void ArmWindowsCleanup() {
    if (!windowsCleanupArmed) {
        qAddPostRoutine(&DropWindowsAtExit);
        windowsCleanupArmed = true;
    }
}

// Puts a new help window beside the frame, right of it if the screen has
// room there, otherwise left of it; else where the window manager likes.
void PlaceBeside(QWidget &window, HWND frame) {
    SWP swp{};
    QScreen *screen = QGuiApplication::primaryScreen();
    if (frame == NULLHANDLE || screen == nullptr || !WinQueryWindowPos(frame, &swp)) {
        return;
    }
    // The frame's position is in device pixels from the bottom left.
    const qreal ratio = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    const int gap = 8;
    const int left = static_cast<int>(swp.x / ratio);
    const int right = static_cast<int>((swp.x + swp.cx) / ratio);
    const int top = static_cast<int>(screen->geometry().height() - (swp.y + swp.cy) / ratio);
    const int y = std::clamp(top, available.top(), std::max(available.top(), available.bottom() - window.height()));
    if (right + gap + window.width() <= available.right()) {
        window.move(right + gap, y);
    } else if (left - gap - window.width() >= available.left()) {
        window.move(left - gap - window.width(), y);
    }
}

}  // namespace

Instance::Instance(HWND hwnd, const HELPINIT &init)
    : hwnd_(hwnd),
      title_(init.pszHelpWindowTitle != nullptr ? QString::fromLocal8Bit(init.pszHelpWindowTitle) : QString()),
      helpTable_(reinterpret_cast<uintptr_t>(init.phtHelpTable)) {
    ParseResult result = ReadNamedLibrary(init.pszHelpLibraryName);
    library_ = std::move(result.library);
    libraryError_ = std::move(result.error);
}

Instance::~Instance() = default;

const HELPTABLE *Instance::Table() const {
    if (IsResourceForm(helpTable_)) {
        return HostFindHelpTable(static_cast<ULONG>(helpTable_ & 0xFFFF));
    }
    return reinterpret_cast<const HELPTABLE *>(helpTable_);
}

// The help table entry of a frame: the one whose application-window id is
// the frame's window id (the resource id it was created with).
const HELPTABLEENTRY *Instance::EntryFor(HWND frame) const {
    const HELPTABLE *table = Table();
    if (table == nullptr || table->entries == nullptr || frame == NULLHANDLE) {
        return nullptr;
    }
    const HWND parent = WinQueryWindow(frame, QW_PARENT);
    for (const HELPTABLEENTRY &entry : std::span(table->entries, table->count)) {
        if (entry.idAppWindow != 0 && WinWindowFromID(parent, entry.idAppWindow) == frame) {
            return &entry;
        }
    }
    return nullptr;
}

// One box per request, owned by the associated frame, naming the file and
// why it cannot be used. A request made while the box is up (from a dialog
// the box does not disable) gets the error without a second box.
ULONG Instance::Unavailable() {
    if (!reporting_) {
        reporting_ = true;
        const std::string text = "Help is not available: " + libraryError_;
        const std::string caption = title_.isEmpty() ? std::string("Help") : title_.toStdString();
        WinMessageBox(HWND_DESKTOP, frame_ != NULLHANDLE ? frame_ : HWND_DESKTOP, text.c_str(), caption.c_str(), 0,
                      MB_OK | MB_ICONHAND | MB_MOVEABLE);
        reporting_ = false;
    }
    return HMERR_NO_HELP_LIBRARY;
}

ULONG Instance::Show(ULONG page) {
    if (!library_) {
        return Unavailable();
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        return HMERR_LOAD_DLL;  // no window system to show a window on
    }
    if (!window_) {
        ArmWindowsCleanup();
        window_ = std::make_unique<HelpWindow>(title_, *library_);
        PlaceBeside(*window_, frame_);
    }
    if (!window_->ShowPage(page)) {
        return HMERR_PANEL_NOT_FOUND;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return 0;
}

ULONG Instance::DisplayHelp(MPARAM mp1, MPARAM mp2) {
    if (SHORT1FROMMP(mp2) != HM_RESOURCEID) {
        return HMERR_PANEL_NOT_FOUND;  // panels are named by resource id only
    }
    return Show(SHORT1FROMMP(mp1));  // panel 0: the help on using help
}

ULONG Instance::ExtendedHelp() {
    if (!library_) {
        return Unavailable();
    }
    const HELPTABLEENTRY *entry = EntryFor(frame_);
    return entry == nullptr ? HMERR_NO_FRAME_WND_IN_CHAIN : Show(entry->idExtPanel);
}

ULONG Instance::HelpIndex() { return Show(kIndexPage); }

ULONG Instance::KeysHelp() {
    if (!library_) {
        return Unavailable();
    }
    const HWND client = frame_ == NULLHANDLE ? NULLHANDLE : WinWindowFromID(frame_, FID_CLIENT);
    if (client == NULLHANDLE) {
        return HMERR_NO_FRAME_WND_IN_CHAIN;
    }
    const USHORT panel = SHORT1FROMMR(WinSendMsg(client, HM_QUERY_KEYS_HELP, nullptr, nullptr));
    return panel == 0 ? HMERR_PANEL_NOT_FOUND : Show(panel);
}

BOOL Instance::ContextHelp(HWND frame, ULONG itemId) {
    if (!library_) {
        Unavailable();
        return TRUE;  // answered, with the box
    }
    const HELPTABLEENTRY *entry = EntryFor(frame);
    if (entry == nullptr) {
        return FALSE;
    }
    ULONG panel = entry->idExtPanel;
    const HELPSUBTABLE *subtable = itemId == 0 ? nullptr : HostFindHelpSubtable(entry->idSubtable);
    if (subtable != nullptr && subtable->rows != nullptr) {
        for (const HELPSUBTABLEROW &row : std::span(subtable->rows, subtable->count)) {
            if (row.id == itemId) {
                panel = row.panel;
                break;
            }
        }
    }
    return Show(panel) == 0 || Show(entry->idExtPanel) == 0 ? TRUE : FALSE;
}

}  // namespace host::help
