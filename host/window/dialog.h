// The dialog manager's internals: the modal state of a dialog record, the
// dialog's top-level widget, the control classes, and the keys a dialog
// handles for all its controls.
#pragma once

#include <QWidget>
#include <functional>

#include "host/window/records.h"

class QKeyEvent;

namespace host::win {

// Dialog units to pels (Qt logical pixels) for one dialog: from the
// dialog font's character box, widened where a text of the template would
// not fit its control in that font.
struct DialogUnits {
    double x = 2.0;
    double y = 2.0;
    int height = 0;  // of the dialog, in pels
    // A template rectangle (lower-left origin) as a Qt rectangle in the
    // dialog.
    QRect ToQt(LONG x0, LONG y0, LONG cx, LONG cy) const;
};
struct DialogData {
    const DLGTEMPLATE *tmpl = nullptr;
    DialogUnits units;
    ULONG result = DID_ERROR;
    bool dismissed = false;
};

// The top-level of a dialog. The window manager's close becomes WM_CLOSE
// for the dialog procedure; the dialog itself can hold the focus, for a
// procedure that gives it to no control.
class DialogWidget : public QWidget {
public:
    explicit DialogWidget(HWND hwnd);
    HWND hwnd() const { return hwnd_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    HWND hwnd_;
};

// The dialog record of hwnd, nullptr (and PMERR_INVALID_HWND) when hwnd is
// not a dialog.
Window *ResolveDialog(HWND hwnd);

// Builds the dialog of the template hidden and sends WM_INITDLG; 0 when it
// cannot be made.
HWND LoadDialog(HWND owner, PFNWP proc, const DLGTEMPLATE &tmpl, PVOID createParams);

DialogUnits UnitsFor(const DLGTEMPLATE &tmpl, const QFont &font);

// A control class: builds the widget of a control record from its
// template item and answers the control's messages.
struct ControlClass {
    PCSZ windowClass;  // WC_...
    // rect: the template rectangle in the dialog (pels, Qt coordinates).
    QWidget *(*create)(Window &control, const DLGITEMTEMPLATE &item, QWidget *dialog, const QRect &rect);
    PFNWP proc;
    // The record's text changed (WinSetWindowText): show it.
    void (*textChanged)(Window &control);
};
const ControlClass *FindControlClass(PCSZ windowClass);
extern const ControlClass staticClass;
extern const ControlClass buttonClass;
extern const ControlClass listBoxClass;
extern const ControlClass entryFieldClass;

// Sends WM_CONTROL with the code to the control's owner.
void NotifyOwner(const Window &control, USHORT code);
// Posts WM_COMMAND for a push button (from the mouse or the keyboard).
void PostButtonCommand(const Window &button, bool mouse);

// Push-button details the dialog's keys need.
bool IsPushButton(const Window &control);
bool IsDefaultButton(const Window &control);
void PressButton(const Window &button);
bool IsListBox(const Window &control);

// The test seam's driver for dialogs run by WinDlgBox; empty when a person
// answers.
std::function<void(HWND)> CurrentDialogDriver();

// A key in a dialog (Enter, Esc, F1, arrows between the buttons of a
// group); true when the dialog manager handled it.
bool DialogKey(Window &dialog, const QKeyEvent *key);

}  // namespace host::win
