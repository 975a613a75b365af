#include "host/window/input.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "host/window/dialog.h"
#include "host/window/menus.h"
#include "host/window/modal.h"
#include "host/window/records.h"
#include "host/window/widgets.h"

namespace host::win {

namespace {

// The character an AF_CHAR entry compares with: Qt reports letters by key
// whatever the shift state, and the text of a Ctrl+letter is a control code.
USHORT TypedChar(const QKeyEvent *e) {
    const int key = e->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const bool upper = (e->modifiers() & Qt::ShiftModifier) != 0;
        return static_cast<USHORT>((upper ? 'A' : 'a') + (key - Qt::Key_A));
    }
    const QString text = e->text();
    return text.size() == 1 && text[0].unicode() >= 0x20 ? text[0].unicode() : 0;
}

bool MatchAccelerator(const Window &frame, const QKeyEvent *e) {
    if (frame.accel == nullptr) {
        return false;
    }
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
    const USHORT ch = TypedChar(e);
    for (ULONG i = 0; i < frame.accel->count; ++i) {
        const ACCEL &a = frame.accel->entries[i];
        if ((a.fs & AF_CHAR) == 0 || a.key != ch || ch == 0) {
            continue;
        }
        if (((a.fs & AF_CONTROL) != 0) != ctrl || ((a.fs & AF_ALT) != 0) != alt) {
            continue;
        }
        WinPostMsg(frame.hwnd, WM_COMMAND, MPFROMSHORT(a.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    return false;
}

// F1 on an open menu names the highlighted item (or submenu).
bool HelpOnMenu(QMenu *menu) {
    const Window *w = Find(MenuWindowOf(menu));
    if (w == nullptr || !w->menu) {
        return false;
    }
    const HWND frame = FrameOf(w->menu->frame != 0 ? w->menu->frame : w->menu->commandOwner);
    const QAction *active = menu->activeAction();
    const ULONG item = active != nullptr && !active->isSeparator() ? static_cast<ULONG>(active->data().toInt()) : 0;
    HelpHook hook = CurrentHelpHook();
    return hook != nullptr && hook(frame, item) != FALSE;
}

// F1 elsewhere in a frame: general help for that frame; without a help
// manager to take it, the client gets WM_HELP.
bool HelpOnFrame(HWND frame) {
    HelpHook hook = CurrentHelpHook();
    if (hook != nullptr && hook(frame, 0) != FALSE) {
        return true;
    }
    const HWND client = ChildWithId(frame, FID_CLIENT);
    WinPostMsg(client != 0 ? client : frame, WM_HELP, nullptr, MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    return true;
}

// A frame or dialog of ours that a modal window has disabled. The window
// manager still lets a click activate it, and Qt then hands it the keys.
bool BehindAModalWindow(const QWidget *top) {
    const Window *w = Find(HwndOfWidget(top));
    return w != nullptr && (w->kind == Kind::Frame || w->kind == Kind::Dialog) &&
           ((w->style & WS_DISABLED) != 0 || !top->isEnabled());
}

// The newest modal window takes the keyboard back, once the activation
// that went to the window behind it is done.
void GiveTheKeyboardToTheModalWindow() {
    QTimer::singleShot(0, qApp, [] {
        QWidget *modal = TopModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // The offscreen platform has no stacking order and says so on every raise().
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            modal->raise();
        }
        modal->activateWindow();
    });
}

class InputFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        QWidget *top = static_cast<QWidget *>(watched)->window();
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowActivate && watched == top) || type == QEvent::MouseButtonPress) {
            if (BehindAModalWindow(top)) {
                GiveTheKeyboardToTheModalWindow();
            }
            return false;
        }
        if (type != QEvent::KeyPress) {
            return false;
        }
        // No accelerator, help or dialog key reaches a disabled window.
        if (BehindAModalWindow(top)) {
            return true;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        if (auto *menu = qobject_cast<QMenu *>(top); menu != nullptr) {
            return key->key() == Qt::Key_F1 && HelpOnMenu(menu);
        }
        if (Window *dialog = Find(HwndOfWidget(top)); dialog != nullptr && dialog->kind == Kind::Dialog) {
            return DialogKey(*dialog, key);
        }
        const HWND frame = FrameOf(HwndOfWidget(top));
        const Window *w = Find(frame);
        if (w == nullptr) {
            return false;
        }
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            return HelpOnFrame(frame);
        }
        return MatchAccelerator(*w, key);
    }
};

}  // namespace

void InstallInputFilter() {
    static InputFilter *filter = nullptr;
    if (filter == nullptr) {
        filter = new InputFilter;
    }
    qApp->installEventFilter(filter);
}

}  // namespace host::win
