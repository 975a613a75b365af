// Running a dialog: WinDlgBox places it over its owner, shows it and runs
// the modal loop until the procedure calls WinDismissDlg; the default
// dialog procedure.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "host/window/dialog.h"
#include "host/window/errors.h"
#include "host/window/modal.h"
#include "host/window/onscreen.h"
#include "host/window/queue.h"
#include "host/window/testing.h"

namespace host::win {
namespace {

// A driven dialog that its driver left open is closed after this long.
constexpr int DRIVEN_DIALOG_TIMEOUT_MS = 5000;

// The template position counts from the owner's lower-left corner to the
// dialog's outer lower-left corner, decorations included: until the window
// manager has framed the dialog, its frame is taken to be that of the
// owner's top-level. The whole dialog, frame included, stays on the screen.
void PlaceOverOwner(const Window &dialog, QWidget *widget, HWND owner) {
    const DLGTEMPLATE &tmpl = *dialog.dialog->tmpl;
    const DialogUnits &units = dialog.dialog->units;
    const Window *o = Find(owner);
    const QWidget *ownerWidget = o != nullptr ? o->widget.data() : nullptr;
    const QMargins frame = EstimatedFrame(widget, ownerWidget != nullptr ? ownerWidget->window() : nullptr);
    const QSize size = widget->size().grownBy(frame);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint topLeft = screen.center() - QPoint(size.width() / 2, size.height() / 2);
    if (ownerWidget != nullptr && ownerWidget->isVisible()) {
        const QPoint lowerLeft = o->kind == Kind::Frame ? ownerWidget->frameGeometry().bottomLeft()
                                                        : ownerWidget->mapToGlobal(ownerWidget->rect().bottomLeft());
        const int dx = static_cast<int>(std::lround(tmpl.x * units.x));
        const int dy = static_cast<int>(std::lround(tmpl.y * units.y));
        topLeft = QPoint(lowerLeft.x() + dx, lowerLeft.y() - dy - size.height() + 1);
    }
    PlaceOnScreen(widget, topLeft, frame);
}

bool Dismissed(HWND hwnd) {
    const Window *w = Find(hwnd);
    return w == nullptr || !w->dialog || w->dialog->dismissed;
}

ULONG ResultOf(HWND hwnd) {
    const Window *w = Find(hwnd);
    return w != nullptr && w->dialog ? w->dialog->result : DID_ERROR;
}

// Without a person: the test's driver plays the user, then the dialog gets
// a little while to close.
void RunDriven(HWND hwnd, const std::function<void(HWND)> &driver) {
    const Window *w = Find(hwnd);
    const QPointer<QWidget> widget = w->widget;
    const ULONG id = w->id;
    host::test::ProcessEventsUntil([widget] { return widget.isNull() || widget->isActiveWindow(); }, 1000);
    driver(hwnd);
    if (!host::test::ProcessEventsUntil([hwnd] { return Dismissed(hwnd) || QuitPending(); },
                                        DRIVEN_DIALOG_TIMEOUT_MS)) {
        qWarning("the test's dialog driver left dialog %u open", id);
        WinDismissDlg(hwnd, DID_ERROR);
    }
}

ULONG ProcessDialog(HWND hwnd, HWND owner) {
    Window *w = Find(hwnd);
    QWidget *widget = w->widget.data();
    if (widget == nullptr) {
        return DID_ERROR;
    }
    w->style |= WS_VISIBLE;
    // Not a Qt child of the owner, which is disabled while the dialog runs;
    // transient for it, so the window manager keeps it above and focuses it.
    const Window *top = Find(ModalOwnerOf(owner));
    const QWidget *topWidget = top != nullptr ? top->widget.data() : nullptr;
    if (topWidget != nullptr && topWidget->windowHandle() != nullptr) {
        widget->winId();
        widget->windowHandle()->setTransientParent(topWidget->windowHandle());
    }
    // Placed before it is mapped: a move after the map may reach the window
    // manager only after it has shown the dialog elsewhere.
    PlaceOverOwner(*w, widget, owner);
    widget->show();
    // The offscreen platform has no stacking order and says so on every raise().
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        widget->raise();
    }
    widget->activateWindow();
    return RunModalFor(owner, hwnd, [hwnd, widget]() -> ULONG {
        const ShownModal shown(widget);
        if (auto driver = CurrentDialogDriver()) {
            RunDriven(hwnd, driver);
        } else {
            RunModalLoop([hwnd] { return Dismissed(hwnd); });
        }
        // Ended by a quit: the dialog goes as the program ends.
        if (!Dismissed(hwnd)) {
            WinDismissDlg(hwnd, DID_ERROR);
        }
        return ResultOf(hwnd);
    });
}

void ActivateOwner(HWND owner) {
    const HWND top = ModalOwnerOf(owner);
    const Window *w = Find(top);
    QWidget *widget = w != nullptr ? w->widget.data() : nullptr;
    if (widget != nullptr && widget->isVisible()) {
        widget->activateWindow();
    }
}

}  // namespace
}  // namespace host::win

using namespace host::win;

ULONG WinDlgBox(HWND, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
    if (!CurrentQueue()) {
        host::SetError(PMERR_NO_MSG_QUEUE, "a dialog needs the window system and a message queue");
        return DID_ERROR;
    }
    if (pfnDlgProc == nullptr || (hwndOwner > HWND_BOTTOM && Resolve(hwndOwner) == nullptr)) {
        host::SetError(PMERR_INVALID_PARAMETER, "a dialog needs a procedure and a valid owner");
        return DID_ERROR;
    }
    const DLGTEMPLATE *tmpl = hmod == NULLHANDLE ? HostFindDialog(idDlg) : nullptr;
    if (tmpl == nullptr) {
        host::SetError(PMERR_RESOURCE_NOT_FOUND, "dialog template not found");
        return DID_ERROR;
    }
    if (QuitPending()) {
        return DID_ERROR;  // the program is ending: no dialog opens
    }
    return host::Guarded<ULONG>(DID_ERROR, [&]() -> ULONG {
        const HWND owner = hwndOwner > HWND_BOTTOM ? hwndOwner : 0;
        const HWND hwnd = LoadDialog(owner, pfnDlgProc, *tmpl, pCreateParams);
        if (hwnd == 0) {
            return DID_ERROR;
        }
        // The procedure may close it already while it starts.
        const ULONG result = Dismissed(hwnd) ? ResultOf(hwnd) : ProcessDialog(hwnd, owner);
        if (Find(hwnd) != nullptr) {
            WinDestroyWindow(hwnd);
        }
        ActivateOwner(owner);
        return result;
    });
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    Window *w = ResolveDialog(hwndDlg);
    if (w == nullptr) {
        return FALSE;
    }
    w->dialog->result = usResult & 0xFFFF;
    w->dialog->dismissed = true;
    w->style &= ~WS_VISIBLE;
    if (QWidget *widget = w->widget.data(); widget != nullptr) {
        widget->hide();
    }
    return TRUE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND:
        WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return nullptr;
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_CONTROL:
    case WM_HELP:
        return nullptr;
    default:
        return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    }
}
