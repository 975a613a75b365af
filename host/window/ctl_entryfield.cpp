// Entry fields: one line of text, 32 characters unless EM_SETTEXTLIMIT says
// otherwise. Every change of the text, typed or set by the program, sends
// EN_CHANGE to the owner. With insert mode off (EM_SETINSERTMODE FALSE) a
// typed character replaces the one after the cursor; a paste replaces as
// many characters as it brings, just as typing them would. ES_MARGIN draws
// the field's border around its text rectangle: the field grows vertically
// until a line of its font fits.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

#include "host/window/dialog.h"

namespace host::win {
namespace {

constexpr int DEFAULT_TEXT_LIMIT = 32;

class EntryFieldWidget : public QLineEdit {
public:
    EntryFieldWidget(HWND hwnd, QWidget *parent) : QLineEdit(parent), hwnd_(hwnd) {
        setMaxLength(DEFAULT_TEXT_LIMIT);
        connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (Window *w = Find(hwnd_)) {
                w->text = text.toStdString();
                NotifyOwner(*w, EN_CHANGE);
            }
        });
    }
    bool insertMode = true;

    // What a person's paste does: the clipboard's first line, typed in.
    void PasteAsTyped() {
        if (isReadOnly()) {
            return;
        }
        QString clip = QGuiApplication::clipboard()->text();
        clip = clip.left(clip.indexOf(QLatin1Char('\n')) < 0 ? clip.size() : clip.indexOf(QLatin1Char('\n')));
        if (clip.isEmpty()) {
            return;
        }
        if (!insertMode && !hasSelectedText()) {
            const int start = cursorPosition();
            setSelection(start, static_cast<int>(std::min<qsizetype>(clip.size(), text().size() - start)));
        }
        insert(clip);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override {
        if (e->matches(QKeySequence::Paste)) {
            PasteAsTyped();
            e->accept();
            return;
        }
        const bool printable = !e->text().isEmpty() && e->text()[0].isPrint() &&
                               (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (printable && !insertMode && !hasSelectedText() && cursorPosition() < text().size()) {
            setSelection(cursorPosition(), 1);
        }
        QLineEdit::keyPressEvent(e);
    }

    void contextMenuEvent(QContextMenuEvent *e) override {
        QMenu *menu = createStandardContextMenu();
        for (QAction *a : menu->actions()) {
            if (a->objectName() == QLatin1String("edit-paste")) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this] { PasteAsTyped(); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

private:
    HWND hwnd_;
};

EntryFieldWidget *FieldOf(HWND hwnd) {
    const Window *w = Find(hwnd);
    return w != nullptr ? dynamic_cast<EntryFieldWidget *>(w->widget.data()) : nullptr;
}

// The template rectangle is the text's; the border goes around it.
QRect FieldRect(const QLineEdit &field, const QRect &rect) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const int needed = field.fontMetrics().height() + 2 * frame + 2;
    QRect r = rect;
    if (r.height() < needed) {
        r.setHeight(needed);
        r.moveCenter(rect.center());
    }
    return r;
}

QWidget *CreateEntryField(Window &control, const DLGITEMTEMPLATE &item, QWidget *dialog, const QRect &rect) {
    auto *w = new EntryFieldWidget(control.hwnd, dialog);
    // The template's text is no change: the procedure has not even started.
    w->blockSignals(true);
    w->setText(QString::fromUtf8(control.text.c_str()));
    w->blockSignals(false);
    w->setGeometry((item.style & ES_MARGIN) != 0 ? FieldRect(*w, rect) : rect);
    return w;
}

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    EntryFieldWidget *field = FieldOf(hwnd);
    if (field == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case EM_SETINSERTMODE: {
        const bool previous = field->insertMode;
        field->insertMode = LONGFROMMP(mp1) != FALSE;
        return MRFROMLONG(previous ? TRUE : FALSE);
    }
    case EM_SETTEXTLIMIT:
        field->setMaxLength(std::max(1, static_cast<int>(SHORT1FROMMP(mp1))));
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Setting the same text again still tells the owner, as any setting does.
void EntryTextChanged(Window &control) {
    EntryFieldWidget *field = FieldOf(control.hwnd);
    if (field == nullptr) {
        return;
    }
    const QString text = QString::fromUtf8(control.text.c_str());
    if (field->text() == text) {
        NotifyOwner(control, EN_CHANGE);
    } else {
        field->setText(text);
    }
}

}  // namespace

const ControlClass entryFieldClass{WC_ENTRYFIELD, CreateEntryField, EntryFieldProc, EntryTextChanged};

}  // namespace host::win
