// Making a dialog from its template: the dialog record and its top-level
// widget, one control record per template item in template order (which is
// also the tab order), then WM_INITDLG and the initial focus.
#include <QCloseEvent>
#include <QLineEdit>
#include <QStringList>
#include <cstring>

#include "host/window/dialog.h"
#include "host/window/errors.h"
#include "host/window/queue.h"
#include "host/window/surface.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

const ControlClass *const controlClasses[] = {&staticClass, &buttonClass, &listBoxClass, &entryFieldClass};

Qt::WindowFlags DialogFlags(const DLGTEMPLATE &tmpl) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((tmpl.frameFlags & FCF_TITLEBAR) != 0) {
        flags |= Qt::WindowTitleHint;
    }
    if ((tmpl.frameFlags & FCF_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

Window *NewDialogRecord(HWND owner, PFNWP proc, const DLGTEMPLATE &tmpl) {
    auto record = std::make_unique<Window>();
    record->kind = Kind::Dialog;
    record->parent = HWND_DESKTOP;
    record->owner = owner > HWND_BOTTOM ? owner : 0;
    record->id = tmpl.id;
    record->style = tmpl.style & ~WS_VISIBLE;
    record->frameFlags = tmpl.frameFlags;
    record->text = tmpl.title != nullptr ? tmpl.title : "";
    record->proc = proc;
    record->queue = CurrentQueue();
    record->dialog = std::make_unique<DialogData>();
    record->dialog->tmpl = &tmpl;
    if (tmpl.fontNameSize != nullptr) {
        const auto *font = reinterpret_cast<const BYTE *>(tmpl.fontNameSize);
        record->presParams[PP_FONTNAMESIZE].assign(font, font + std::strlen(tmpl.fontNameSize) + 1);
    }
    return Insert(std::move(record));
}

Qt::FocusPolicy FocusPolicyOf(const ControlClass *cls, ULONG style) {
    if (cls == &staticClass) {
        return Qt::NoFocus;
    }
    return (style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

HWND CreateControl(HWND dialog, const DLGITEMTEMPLATE &item, const DialogUnits &units) {
    const ControlClass *cls = FindControlClass(item.windowClass);
    if (cls == nullptr) {
        SetError(PMERR_CLASS_NOT_REGISTERED, std::string("no dialog control class ") + item.windowClass);
        return 0;
    }
    auto record = std::make_unique<Window>();
    record->kind = Kind::Control;
    record->parent = dialog;
    record->owner = dialog;
    record->id = item.id;
    record->style = item.style;
    record->text = item.text != nullptr ? item.text : "";
    record->proc = cls->proc;
    record->queue = CurrentQueue();
    record->control = cls;
    Window *w = Insert(std::move(record));
    const HWND hwnd = w->hwnd;
    QWidget *widget = cls->create(*w, item, Find(dialog)->widget, units.ToQt(item.x, item.y, item.cx, item.cy));
    w->widget = widget;
    TagWidget(widget, hwnd);
    widget->setFocusPolicy(FocusPolicyOf(cls, item.style));
    widget->setEnabled((item.style & WS_DISABLED) == 0);
    widget->setVisible((item.style & WS_VISIBLE) != 0);
    return hwnd;
}

// The first control that takes the focus by the Tab key, 0 when none.
HWND FirstTabStop(HWND dialog) {
    for (HWND child : ChildrenOf(dialog)) {
        const Window *w = Find(child);
        const QWidget *widget = w != nullptr ? w->widget.data() : nullptr;
        if (widget != nullptr && w->kind == Kind::Control && (w->style & WS_TABSTOP) != 0 && widget->isEnabled()) {
            return child;
        }
    }
    return 0;
}

// An input control's accessible name: the static texts just before it in the
// template on the row of the last of them (a label, or column headings),
// without mnemonic marks or a closing colon.
QString LabelBefore(const DLGTEMPLATE &tmpl, ULONG i) {
    QStringList parts;
    for (ULONG j = i; j > 0; --j) {
        const DLGITEMTEMPLATE &item = tmpl.items[j - 1];
        if (FindControlClass(item.windowClass) != &staticClass || item.text == nullptr ||
            (!parts.isEmpty() && item.y != tmpl.items[i - 1].y)) {
            break;
        }
        parts.prepend(QString::fromUtf8(item.text).remove(u'~').trimmed());
    }
    QString name = parts.join(u' ');
    if (name.endsWith(u':')) {
        name.chop(1);
    }
    return name;
}

bool CreateControls(HWND dialog, const DLGTEMPLATE &tmpl, const DialogUnits &units) {
    QWidget *previous = nullptr;
    for (ULONG i = 0; i < tmpl.count; ++i) {
        const HWND control = CreateControl(dialog, tmpl.items[i], units);
        if (control == 0) {
            return false;
        }
        QWidget *widget = Find(control)->widget.data();
        const ControlClass *cls = FindControlClass(tmpl.items[i].windowClass);
        if (widget != nullptr && (cls == &listBoxClass || cls == &entryFieldClass)) {
            widget->setAccessibleName(LabelBefore(tmpl, i));
        }
        if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    return true;
}

}  // namespace

DialogWidget::DialogWidget(HWND hwnd) : hwnd_(hwnd) {}

void DialogWidget::closeEvent(QCloseEvent *e) {
    e->ignore();
    if (Find(hwnd_) != nullptr) {
        WinPostMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
    }
}

const ControlClass *FindControlClass(PCSZ windowClass) {
    for (const ControlClass *cls : controlClasses) {
        if (windowClass != nullptr && std::strcmp(cls->windowClass, windowClass) == 0) {
            return cls;
        }
    }
    return nullptr;
}

void NotifyOwner(const Window &control, USHORT code) {
    WinSendMsg(control.owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(control.id), code),
               MPFROMHWND(control.hwnd));
}

Window *ResolveDialog(HWND hwnd) {
    Window *w = Find(hwnd);
    if (w == nullptr || w->kind != Kind::Dialog || !w->dialog) {
        SetError(PMERR_INVALID_HWND, "not a dialog window");
        return nullptr;
    }
    return w;
}

// Builds the dialog hidden and runs WM_INITDLG; 0 when it cannot be made.
HWND LoadDialog(HWND owner, PFNWP proc, const DLGTEMPLATE &tmpl, PVOID createParams) {
    Window *record = NewDialogRecord(owner, proc, tmpl);
    const HWND hwnd = record->hwnd;
    auto *widget = new DialogWidget(hwnd);
    record->widget = widget;
    TagWidget(widget, hwnd);
    widget->setWindowFlags(DialogFlags(tmpl));
    widget->setWindowTitle(QString::fromUtf8(record->text.c_str()));
    widget->setFont(WindowFont(hwnd));
    const DialogUnits units = UnitsFor(tmpl, widget->font());
    record->dialog->units = units;
    widget->setFixedSize(units.ToQt(0, 0, tmpl.cx, tmpl.cy).size());
    if (!CreateControls(hwnd, tmpl, units)) {
        WinDestroyWindow(hwnd);
        return 0;
    }
    const HWND first = FirstTabStop(hwnd);
    const bool focusSet = WinSendMsg(hwnd, WM_INITDLG, MPFROMHWND(first), createParams) != nullptr;
    Window *again = Find(hwnd);
    if (again == nullptr) {
        return 0;
    }
    const Window *firstControl = Find(first);
    QWidget *firstWidget = firstControl != nullptr ? firstControl->widget.data() : nullptr;
    if (!focusSet && firstWidget != nullptr) {
        firstWidget->setFocus(Qt::TabFocusReason);
        // An entry field that gets the first focus has its text selected,
        // so typing replaces the value shown (the dialog is still hidden,
        // so Qt's own select-on-tab never happens here).
        if (auto *edit = qobject_cast<QLineEdit *>(firstWidget)) {
            edit->selectAll();
        }
    } else if (widget->focusWidget() == nullptr) {
        // The procedure gave the focus to no control: the dialog keeps it,
        // or Qt would hand it to the first control on activation.
        widget->setFocus(Qt::OtherFocusReason);
    }
    return hwnd;
}

}  // namespace host::win
