// The keys the dialog manager handles for every control of a dialog. Esc
// is WM_COMMAND DID_CANCEL and F1 is WM_HELP, both posted to the dialog.
// Enter presses the focused push button, else the default button; with
// neither, a focused list box notifies LN_ENTER. The arrow keys move the
// focus between the push buttons of one group (a group starts at a control
// with WS_GROUP).
#include <QApplication>
#include <QKeyEvent>
#include <vector>

#include "host/window/dialog.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

Window *FocusedControl(const Window &dialog) {
    Window *w = Find(HwndOfWidget(QApplication::focusWidget()));
    return w != nullptr && w->kind == Kind::Control && w->parent == dialog.hwnd ? w : nullptr;
}

const Window *DefaultButton(const Window &dialog) {
    for (HWND child : ChildrenOf(dialog.hwnd)) {
        const Window *w = Find(child);
        const QWidget *widget = w != nullptr ? w->widget.data() : nullptr;
        if (widget != nullptr && IsDefaultButton(*w) && widget->isEnabled() && widget->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

bool Enter(const Window &dialog) {
    const Window *focus = FocusedControl(dialog);
    if (focus != nullptr && IsPushButton(*focus)) {
        PressButton(*focus);
        return true;
    }
    if (const Window *button = DefaultButton(dialog)) {
        PressButton(*button);
        return true;
    }
    if (focus != nullptr && IsListBox(*focus)) {
        NotifyOwner(*focus, LN_ENTER);
        return true;
    }
    return false;
}

// The controls of the focused control's group, in template order.
std::vector<const Window *> GroupOf(const Window &dialog, const Window &member) {
    std::vector<const Window *> group;
    bool found = false;
    for (HWND child : ChildrenOf(dialog.hwnd)) {
        const Window *w = Find(child);
        if (w == nullptr || w->kind != Kind::Control) {
            continue;
        }
        if ((w->style & WS_GROUP) != 0) {
            if (found) {
                break;
            }
            group.clear();
        }
        group.push_back(w);
        found = found || w == &member;
    }
    return found ? group : std::vector<const Window *>{};
}

bool MoveInGroup(const Window &dialog, int step) {
    const Window *focus = FocusedControl(dialog);
    if (focus == nullptr || !IsPushButton(*focus)) {
        return false;
    }
    const std::vector<const Window *> group = GroupOf(dialog, *focus);
    const auto n = static_cast<int>(group.size());
    int at = 0;
    while (at < n && group[at] != focus) {
        ++at;
    }
    for (int i = 1; i < n; ++i) {
        QWidget *next = group[((at + step * i) % n + n) % n]->widget.data();
        if (next != nullptr && next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return true;
}

}  // namespace

bool DialogKey(Window &dialog, const QKeyEvent *key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const Window *focus = FocusedControl(dialog);
    switch (key->key()) {
    case Qt::Key_Escape:
        WinPostMsg(dialog.hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return true;
    case Qt::Key_F1:
        WinPostMsg(dialog.hwnd, WM_HELP, MPFROMSHORT(focus != nullptr ? static_cast<USHORT>(focus->id) : 0),
                   MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter(dialog);
    case Qt::Key_Left:
    case Qt::Key_Up:
        return MoveInGroup(dialog, -1);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return MoveInGroup(dialog, 1);
    default:
        return false;
    }
}

}  // namespace host::win
