// The window tree and the state of a window: parent, owner and siblings,
// ids, text, visibility, enabling and focus.
#include <QApplication>
#include <algorithm>

#include "host/window/dialog.h"
#include "host/window/errors.h"
#include "host/window/frame.h"
#include "host/window/records.h"
#include "host/window/widgets.h"

using namespace host::win;

// Reads and changes the state of single windows through their records, looked up by handle. The
// record holds parent, owner, text and style bits. A change of text or enabling goes into the
// record first and then on to the Qt widget if there is one, so a window without a widget keeps
// its state in the record alone. Frames are shown and hidden through ApplyFramePos, while focus is
// kept by Qt and not in the records.
HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    const Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return 0;
    }
    switch (cmd) {
    case QW_PARENT:
        return w->parent;
    case QW_OWNER:
        return w->owner;
    case QW_TOP:
    case QW_BOTTOM: {
        const std::vector<HWND> children = ChildrenOf(hwnd);
        // The list runs from top to bottom: for children 5, 7, 9 QW_TOP gives 5 and QW_BOTTOM
        // gives 9. Having no children is not an error, just 0.
        return children.empty() ? 0 : cmd == QW_TOP ? children.front() : children.back();
    }
    case QW_NEXT:
    case QW_PREV: {
        const std::vector<HWND> siblings = ChildrenOf(w->parent);
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        if (cmd == QW_NEXT) {
            // With siblings 5, 7, 9 the window after 7 is 9, and after 9 there is none, so the
            // answer is 0. QW_PREV mirrors this at the front of the list.
            return it + 1 < siblings.end() ? *(it + 1) : 0;
        }
        return it != siblings.begin() ? *(it - 1) : 0;
    }
    default:
        host::SetError(PMERR_INVALID_PARAMETER, "unknown WinQueryWindow command");
        return 0;
    }
}

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    // The desktop and object handles pass as parents without a lookup; another parent handle must
    // resolve to a record.
    if (hwndParent != HWND_DESKTOP && hwndParent != HWND_OBJECT && Resolve(hwndParent) == nullptr) {
        return 0;
    }
    const HWND found = ChildWithId(hwndParent, id);
    if (found == 0) {
        host::SetError(PMERR_INVALID_PARAMETER, "no child window with this id");
    }
    return found;
}

BOOL WinIsWindow(HAB, HWND hwnd) { return Find(hwnd) != nullptr ? TRUE : FALSE; }

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        w->text = pszText != nullptr ? pszText : "";
        // The title bar's text is the frame's title.
        Window *target = w->kind == Kind::FrameControl && w->id == FID_TITLEBAR ? Find(w->owner) : w;
        // A frame or dialog given directly is its own target, so the copy below changes nothing.
        // For a title bar it keeps both records at the same text.
        if (target != nullptr && (target->kind == Kind::Frame || target->kind == Kind::Dialog) && target->widget) {
            target->text = w->text;
            target->widget->setWindowTitle(QString::fromUtf8(w->text.c_str()));
        }
        // Called after the record is updated, so the control reads the new text from it.
        if (w->kind == Kind::Control && w->control != nullptr && w->control->textChanged != nullptr) {
            w->control->textChanged(*w);
        }
        return TRUE;
    });
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer) {
    const Window *w = Resolve(hwnd);
    // A size of 0 or less must stop here, as the size minus one would turn into a huge unsigned
    // count below. The buffer stays untouched.
    if (w == nullptr || pchBuffer == nullptr || cchBufferMax <= 0) {
        return 0;
    }
    // One byte is kept for the terminator: a buffer of 5 and the text "Window" give "Wind" and the
    // result 4. Lengths are in bytes of UTF-8, not characters.
    const size_t n = std::min(w->text.size(), static_cast<size_t>(cchBufferMax - 1));
    std::copy_n(w->text.data(), n, pchBuffer);
    pchBuffer[n] = '\0';
    return static_cast<LONG>(n);
}

// Frame controls and menus only change their record's parent here; the
// frame's decorations follow on WM_UPDATEFRAME.
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
    Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (!ValidParent(hwndNewParent) || hwndNewParent == hwnd) {
        host::SetError(PMERR_INVALID_HWND, "invalid new parent window");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        w->parent = hwndNewParent;
        if (w->kind == Kind::Client && w->widget) {
            const Window *parent = Find(hwndNewParent);
            if (parent != nullptr && parent->widget) {
                w->widget->setParent(parent->widget);
                // Qt hides a widget when its parent changes, so it has to be shown again.
                w->widget->show();
            } else {
                // With no parent widget to sit in, the client is only hidden and keeps its old Qt
                // parent until a later call gives it a new one.
                w->widget->hide();
            }
        }
        return TRUE;
    });
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (w->kind == Kind::Frame) {
        return ApplyFramePos(*w, SWP{fShow != FALSE ? SWP_SHOW : SWP_HIDE, 0, 0, 0, 0, 0, hwnd, 0, 0});
    }
    if (fShow != FALSE) {
        w->style |= WS_VISIBLE;
    } else {
        w->style &= ~WS_VISIBLE;
    }
    if (QWidget *widget = w->widget.data(); widget != nullptr) {
        widget->setVisible(fShow != FALSE);
    }
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) {
    const Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (const QWidget *widget = w->widget.data(); widget != nullptr) {
        return widget->isVisible() ? TRUE : FALSE;
    }
    // Without a widget the style bit alone is not enough: a frame control with WS_VISIBLE set
    // still counts as hidden while its frame's widget is hidden.
    const Window *parent = Find(w->parent);
    const QWidget *parentWidget = parent != nullptr ? parent->widget.data() : nullptr;
    return (w->style & WS_VISIBLE) != 0 && parentWidget != nullptr && parentWidget->isVisible() ? TRUE : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // Read before the style changes, so that WM_ENABLE goes out only on a real change: disabling a
    // window twice sends it once.
    const bool wasEnabled = (w->style & WS_DISABLED) == 0;
    if (fEnable != FALSE) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
    }
    if (w->widget) {
        w->widget->setEnabled(fEnable != FALSE);
    }
    if (wasEnabled != (fEnable != FALSE)) {
        WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable != FALSE ? TRUE : FALSE), nullptr);
    }
    return TRUE;
}

BOOL WinSetFocus(HWND, HWND hwndSetFocus) {
    Window *w = Resolve(hwndSetFocus);
    if (w == nullptr) {
        return FALSE;
    }
    if (w->widget) {
        // A dialog's procedure sets the focus before the dialog is shown.
        if (w->widget->window()->isVisible()) {
            w->widget->activateWindow();
        }
        // Qt remembers the focus for a window that is not yet active and applies it on activation.
        w->widget->setFocus(Qt::OtherFocusReason);
    }
    return TRUE;
}

HWND WinQueryFocus(HWND) { return HwndOfWidget(QApplication::focusWidget()); }
