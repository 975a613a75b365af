// Window classes and the life of a window: creation (plain windows and
// standard frame windows with their controls), destruction, subclassing.
#include <algorithm>

#include "host/window/coords.h"
#include "host/window/errors.h"
#include "host/window/frame.h"
#include "host/window/icons.h"
#include "host/window/menus.h"
#include "host/window/paint.h"
#include "host/window/procs.h"
#include "host/window/queue.h"
#include "host/window/records.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

// Creates the record (and widget) of a window, then sends WM_CREATE. A
// non-zero answer to WM_CREATE destroys the window again.
HWND CreateWindowRecord(std::unique_ptr<Window> record, PVOID ctlData) {
    Window *w = Insert(std::move(record));
    // Taken now because the window procedure may destroy the window during WM_CREATE; after that
    // message only the handle is used, not the record pointer.
    const HWND hwnd = w->hwnd;
    QWidget *parentWidget = nullptr;
    if (const Window *parent = Find(w->parent)) {
        parentWidget = parent->widget;
    }
    if (w->kind == Kind::Frame) {
        auto *frame = new FrameWidget(hwnd);
        w->widget = frame;
        frame->setWindowFlags(FrameWindowFlags(*w));
        frame->setWindowTitle(QString::fromUtf8(w->text.c_str()));
    } else if (w->kind == Kind::Client && (parentWidget != nullptr || w->parent == HWND_DESKTOP)) {
        w->widget = new ClientWidget(hwnd, parentWidget);
        // The client starts with an empty store; its real size comes later from WinSetWindowPos or
        // the frame's layout.
        ResizeStore(*w, 0, 0);
    } else if (w->kind == Kind::Client) {
        w->kind = Kind::Object;  // under the object window: messages only
    }
    if (w->widget) {
        TagWidget(w->widget, hwnd);
    }
    if (WinSendMsg(hwnd, WM_CREATE, ctlData, nullptr) != nullptr) {
        WinDestroyWindow(hwnd);
        SetError(PMERR_INVALID_PARAMETER, "the window procedure refused WM_CREATE");
        return 0;
    }
    return hwnd;
}

// Fills in what the creation paths share. The window belongs to the calling thread's queue and has
// the default procedure until the caller replaces it. It can be found by handle only after Insert.
std::unique_ptr<Window> NewRecord(Kind kind, HWND parent, HWND owner, ULONG id, ULONG style) {
    auto w = std::make_unique<Window>();
    w->kind = kind;
    w->parent = parent;
    w->owner = owner;
    w->id = id;
    w->style = style;
    w->queue = CurrentQueue();
    w->proc = WinDefWindowProc;
    return w;
}

// The frame is both parent and owner: WinSetWindowText goes from the title bar to its frame
// through the owner. The control gets no widget and no WM_CREATE.
void AddFrameControl(HWND frame, ULONG id) {
    auto control = NewRecord(Kind::FrameControl, frame, frame, id, WS_VISIBLE);
    Insert(std::move(control));
}

// A missing icon only records an error; the frame is still created, without that icon.
void SetIcon(QWidget *frame, ULONG id) {
    const ICONRESOURCE *icon = HostFindIcon(id);
    if (icon == nullptr) {
        SetError(PMERR_RESOURCE_NOT_FOUND, "icon resource not found");
        return;
    }
    frame->setWindowIcon(IconFromResource(*icon));
}

// Every window that goes with hwnd: its children and the windows it owns,
// depth first, hwnd itself first.
void CollectFamily(HWND hwnd, std::vector<HWND> &out) {
    // A window can be reached both through its parent and through a different owner, and owners
    // may form a ring. This check lists it once and ends the recursion.
    if (std::find(out.begin(), out.end(), hwnd) != out.end()) {
        return;
    }
    out.push_back(hwnd);
    for (HWND other : AllWindows()) {
        const Window *w = Find(other);
        if (w != nullptr && (w->parent == hwnd || w->owner == hwnd)) {
            CollectFamily(other, out);
        }
    }
}

}  // namespace

}  // namespace host::win

using namespace host::win;

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    if (hab == 0) {
        host::SetError(PMERR_INVALID_HAB, "invalid anchor block");
        return FALSE;
    }
    // An empty name is refused as well; WinCreateStdWindow takes an empty client class to mean
    // that no client is wanted.
    if (pszClassName == nullptr || *pszClassName == '\0' || pfnWndProc == nullptr) {
        host::SetError(PMERR_INVALID_PARAMETER, "a window class needs a name and a procedure");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        AddClass(WindowClass{pszClassName, pfnWndProc, flStyle, cbWindowData});
        return TRUE;
    });
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND, ULONG id, PVOID pCtlData, PVOID) {
    if (!CurrentQueue()) {
        host::SetError(PMERR_NO_MSG_QUEUE, "the calling thread has no message queue");
        return 0;
    }
    if (!ValidParent(hwndParent) || pszClass == nullptr) {
        host::SetError(PMERR_INVALID_HWND, "invalid parent window or class");
        return 0;
    }
    return host::Guarded<HWND>(0, [&]() -> HWND {
        // The frame class needs no registration: cls stays null, FrameWndProc handles the messages
        // and there are no window words.
        const bool frame = std::string(pszClass) == WC_FRAME;
        const WindowClass *cls = frame ? nullptr : FindClass(pszClass);
        if (!frame && cls == nullptr) {
            host::SetError(PMERR_CLASS_NOT_REGISTERED, std::string("window class not registered: ") + pszClass);
            return 0;
        }
        auto record = NewRecord(frame ? Kind::Frame : Kind::Client, hwndParent, hwndOwner, id, flStyle);
        record->cls = cls;
        record->proc = frame ? FrameWndProc : cls->proc;
        record->windowWords.assign(cls != nullptr ? cls->windowWords : 0, 0);
        record->text = pszName != nullptr ? pszName : "";
        // WM_CREATE is sent in here, so the procedure sees the window before it is placed and
        // shown.
        const HWND hwnd = CreateWindowRecord(std::move(record), pCtlData);
        // Four zeros mean no placement here, which leaves a standard window's client to
        // LayoutFrame. Any other set is applied whole: x = 10 with the rest 0 moves the window to
        // (10, 0) and gives it size 0 by 0.
        if (hwnd != 0 && (cx != 0 || cy != 0 || x != 0 || y != 0)) {
            WinSetWindowPos(hwnd, 0, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
        }
        if (hwnd != 0 && (flStyle & WS_VISIBLE) != 0) {
            WinShowWindow(hwnd, TRUE);
        }
        return hwnd;
    });
}

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG *pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG styleClient, HMODULE hmod, ULONG idResources, HWND *phwndClient) {
    // Cleared before the checks, so the caller reads 0 for the client on each failing return.
    if (phwndClient != nullptr) {
        *phwndClient = 0;
    }
    if (!CurrentQueue()) {
        host::SetError(PMERR_NO_MSG_QUEUE, "the calling thread has no message queue");
        return 0;
    }
    if (hwndParent != HWND_DESKTOP) {
        host::SetError(PMERR_INVALID_HWND, "a standard window's parent must be the desktop");
        return 0;
    }
    const std::string clientClass = pszClientClass != nullptr ? pszClientClass : "";
    // Checked before anything is created, so an unknown class leaves no half-built frame to take
    // down.
    if (!clientClass.empty() && FindClass(clientClass) == nullptr) {
        host::SetError(PMERR_CLASS_NOT_REGISTERED, "window class not registered: " + clientClass);
        return 0;
    }
    return host::Guarded<HWND>(0, [&]() -> HWND {
        const ULONG fcf = pflCreateFlags != nullptr ? *pflCreateFlags : 0;
        // WS_VISIBLE is held back and acted on at the end, so the frame first appears with its
        // menu, client and layout in place.
        auto record = NewRecord(Kind::Frame, HWND_DESKTOP, 0, idResources, flStyle & ~WS_VISIBLE);
        record->proc = FrameWndProc;
        record->frameFlags = fcf;
        record->text = pszTitle != nullptr ? pszTitle : "";
        // The frame controls exist before the widget, so its first window
        // flags already show them.
        Window *frame = Insert(std::move(record));
        const HWND hwndFrame = frame->hwnd;
        if ((fcf & FCF_TITLEBAR) != 0) {
            AddFrameControl(hwndFrame, FID_TITLEBAR);
        }
        if ((fcf & FCF_SYSMENU) != 0) {
            AddFrameControl(hwndFrame, FID_SYSMENU);
        }
        if ((fcf & FCF_MINMAX) != 0) {
            AddFrameControl(hwndFrame, FID_MINMAX);
        }
        auto *widget = new FrameWidget(hwndFrame);
        frame->widget = widget;
        TagWidget(widget, hwndFrame);
        widget->setWindowFlags(FrameWindowFlags(*frame));
        widget->setWindowTitle(QString::fromUtf8(frame->text.c_str()));
        if ((fcf & FCF_ICON) != 0) {
            SetIcon(widget, idResources);
        }
        if ((fcf & FCF_ACCELTABLE) != 0) {
            frame->accel = HostFindAccelTable(idResources);
        }
        // The answer is not looked at, unlike in CreateWindowRecord. From here on the frame is
        // reached by its handle, as message handlers may have changed the window table.
        WinSendMsg(hwndFrame, WM_CREATE, nullptr, nullptr);
        if ((fcf & FCF_MENU) != 0) {
            WinLoadMenu(hwndFrame, hmod, idResources);
        }
        HWND client = 0;
        if (!clientClass.empty()) {
            client = WinCreateWindow(hwndFrame, clientClass.c_str(), nullptr, styleClient, 0, 0, 0, 0, hwndFrame,
                                     HWND_TOP, FID_CLIENT, nullptr, nullptr);
            // The class is known to exist, but its procedure can still refuse WM_CREATE. The frame
            // is then destroyed with its controls, and the call fails as a whole.
            if (client == 0) {
                WinDestroyWindow(hwndFrame);
                return 0;
            }
        }
        if (phwndClient != nullptr) {
            *phwndClient = client;
        }
        // Looked up again because the client's procedure has run in between and could have
        // destroyed the frame. Layout comes after the menu and the client, so one pass can take in
        // both.
        if (Window *f = Find(hwndFrame)) {
            LayoutFrame(*f);
        }
        if ((flStyle & WS_VISIBLE) != 0) {
            WinShowWindow(hwndFrame, TRUE);
        }
        return hwndFrame;
    });
}

BOOL WinDestroyWindow(HWND hwnd) {
    if (Resolve(hwnd) == nullptr) {
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        std::vector<HWND> family;
        // The list is fixed before a message is sent, so windows that a procedure creates during
        // WM_DESTROY are not part of it.
        CollectFamily(hwnd, family);
        for (HWND h : family) {
            // The messages go out in a pass of their own, while the family's records still exist,
            // so a procedure can still query its parent or children. A handler may itself destroy
            // a listed window, hence the lookup here and in the second pass.
            if (Find(h) != nullptr) {
                WinSendMsg(h, WM_DESTROY, nullptr, nullptr);
            }
        }
        for (HWND h : family) {
            Window *w = Find(h);
            if (w == nullptr) {
                continue;
            }
            QWidget *widget = w->widget.data();
            // Qt deletes child widgets with their parent, so only top-levels and the window asked
            // for are deleted by hand. Destroying a frame deletes its widget and thereby the
            // client's; destroying just the client deletes the client's own.
            if (widget != nullptr && (widget->isWindow() || h == hwnd)) {
                // Deleted once Qt is back in its loop: the call may come from
                // inside one of the widget's own event handlers.
                widget->hide();
                widget->deleteLater();
            }
            // The handle stops resolving at once, though the widget lives on until the event loop
            // runs. Widget code that runs in between must expect to find no record.
            Erase(h);
        }
        return TRUE;
    });
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    Window *w = Resolve(hwnd);
    if (w == nullptr || pfnwp == nullptr) {
        if (w != nullptr) {
            host::SetError(PMERR_INVALID_PARAMETER, "no window procedure given");
        }
        return nullptr;
    }
    // The caller needs the previous procedure to pass on messages it does not handle and to put it
    // back later. Subclassing twice forms a chain: with A installed, setting B returns A, then
    // setting C returns B.
    PFNWP previous = w->proc;
    w->proc = pfnwp;
    return previous;
}
