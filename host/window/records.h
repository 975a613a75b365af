// Window records: what the host keeps for every window handle. Handles are
// small integers; the records live in one table owned by the window layer.
// Records are created, changed and destroyed on their window thread only; the
// table lock guards the lookup that WinPostMsg makes from other threads.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/window/resource.h"
#include "host/window/window.h"

class QImage;

namespace host::win {

class MessageQueue;
struct MenuData;
struct DialogData;
struct ControlClass;

// What a record stands for; it decides which internal procedure is the
// default and which Qt object (if any) is behind it.
enum class Kind {
    Object,  // message-only window, no widget
    Frame,  // top-level frame: a FrameWidget
    Client,  // a child with its own widget and backing store
    FrameControl,  // title bar, system menu, min/max: records only
    Menu,  // action bar (QMenuBar) or popup (QMenu)
    Dialog,  // a dialog made from a template: a DialogWidget
    Control,  // a control of a dialog: the Qt widget of its class
};

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG windowWords = 0;
};

struct Window {
    HWND hwnd = 0;
    Kind kind = Kind::Object;
    const WindowClass *cls = nullptr;  // nullptr for host-internal classes
    PFNWP proc = nullptr;
    HWND parent = 0;
    HWND owner = 0;
    ULONG id = 0;
    ULONG style = 0;
    std::string text;
    std::shared_ptr<MessageQueue> queue;
    std::map<ULONG, std::vector<BYTE>> presParams;
    std::vector<BYTE> windowWords;

    // Frame, Client and Menu: the Qt widget (a QPointer: Qt may delete it
    // with its parent first).
    QPointer<QWidget> widget;

    // Client: the backing store (device pixels, raster/pels.h) and
    // painting state, in the store's pels (Qt orientation).
    std::unique_ptr<QImage> store;
    QRegion invalid;
    bool erasePending = false;
    std::unique_ptr<QRegion> paintClip;  // set inside WinBeginPaint
    HDC hdc = 0;

    // Frame: the accepted outer rectangle in desktop coordinates (pels,
    // bottom-left origin), the accelerator table, and the
    // decoration margins last seen while decorated.
    SWP pos{};
    const ACCELTABLE *accel = nullptr;
    QMargins decorMargins;
    QMargins appliedMargins;  // the margins the outer rectangle was last set with
    QSize appliedSize;  // the size inside them that the host last set
    // The host placed the frame and neither the user nor the window manager
    // has resized it since: decorations that appear keep its outer rectangle.
    bool placing = false;
    ULONG frameFlags = 0;  // FCF_... it was created with

    // Menu.
    std::unique_ptr<MenuData> menu;

    // Dialog: the modal state. Control: its class (the widget holds the
    // class's own data).
    std::unique_ptr<DialogData> dialog;
    const ControlClass *control = nullptr;

    Window();
    ~Window();
};

// Record lookup. Find answers nullptr for an unknown handle; Resolve also
// records PMERR_INVALID_HWND.
Window *Find(HWND hwnd);
Window *Resolve(HWND hwnd);
Window *Insert(std::unique_ptr<Window> window);  // assigns the handle
void Erase(HWND hwnd);
std::shared_ptr<MessageQueue> QueueOf(HWND hwnd);  // any thread
std::vector<HWND> ChildrenOf(HWND parent);  // in creation order
std::vector<HWND> AllWindows();

// The frame a window belongs to (itself for a frame, the nearest frame
// ancestor or owner otherwise); 0 when none.
HWND FrameOf(HWND hwnd);
// The window's child with this id, 0 when none.
HWND ChildWithId(HWND parent, ULONG id);
// The desktop, the object window or an existing window.
bool ValidParent(HWND parent);

const WindowClass *FindClass(const std::string &name);
bool AddClass(WindowClass cls);

}  // namespace host::win
