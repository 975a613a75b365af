// Push buttons. A press (mouse, Space, or Enter through the dialog) posts
// WM_COMMAND with the button's id to its owner; BS_DEFAULT marks the button
// that Enter presses wherever the focus is.
#include <QMouseEvent>
#include <QPushButton>

#include "host/window/dialog.h"
#include "host/window/menus.h"

namespace host::win {
namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(HWND hwnd, QWidget *parent) : QPushButton(parent), hwnd_(hwnd) {
        // In a QDialog an auto-default button becomes the default when it gains focus, which would
        // take Enter away from the one marked BS_DEFAULT.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            // Looked up by handle at each click, so a button whose window is no longer found posts
            // nothing.
            if (const Window *w = Find(hwnd_)) {
                PostButtonCommand(*w, byMouse_);
            }
            byMouse_ = false;
        });
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override {
        // The base handler emits clicked before it returns, so the flag must be set first. It is
        // cleared afterwards because a release outside the button emits no click, and a later
        // press by Space would then count as the mouse's.
        byMouse_ = e->button() == Qt::LeftButton;
        QPushButton::mouseReleaseEvent(e);
        byMouse_ = false;
    }

private:
    HWND hwnd_;
    bool byMouse_ = false;
};

QWidget *CreateButton(Window &control, const DLGITEMTEMPLATE &item, QWidget *dialog, const QRect &rect) {
    auto *w = new ButtonWidget(control.hwnd, dialog);
    w->setText(MenuText(control.text.c_str()));
    w->setDefault((item.style & BS_DEFAULT) != 0);
    w->setGeometry(rect);
    return w;
}

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

void ButtonTextChanged(Window &control) {
    if (auto *w = dynamic_cast<ButtonWidget *>(control.widget.data())) {
        w->setText(MenuText(control.text.c_str()));
    }
}

}  // namespace

const ControlClass buttonClass{WC_BUTTON, CreateButton, ButtonProc, ButtonTextChanged};

// The address of the class record identifies the kind, not its name.
bool IsPushButton(const Window &control) { return control.control == &buttonClass; }

bool IsDefaultButton(const Window &control) { return IsPushButton(control) && (control.style & BS_DEFAULT) != 0; }

// click() runs the clicked handler before it returns, with byMouse_ still false, so the command is
// reported as not from the mouse. A disabled button posts nothing.
void PressButton(const Window &button) {
    if (auto *w = dynamic_cast<QPushButton *>(button.widget.data()); w != nullptr && w->isEnabled()) {
        w->click();
    }
}

// mp1 carries the id cut to 16 bits; mp2 carries the source and whether the mouse was used.
void PostButtonCommand(const Window &button, bool mouse) {
    WinPostMsg(button.owner, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(button.id)),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, mouse ? TRUE : FALSE));
}

}  // namespace host::win
