// Test seam of the dialog manager: the driver that plays the user of a
// dialog, and input delivered the way a person's reaches the widgets.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWindow>
#include <mutex>

#include "host/window/dialog.h"
#include "host/window/testing.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

// Plays the user of a dialog for tests and reads back what the user would see. Keys are sent to
// the focused widget and mouse events to the top-level's platform window; each input is followed
// by a bounded wait for the queue to go idle, so its effects have normally reached the procedures
// when the call returns. The driver set here is fetched by the modal code, which calls it with the
// handle of the dialog it has just shown. The query functions at the end send no input.
std::mutex driverLock;
// Read and written under driverLock. While it is empty, a dialog runs the ordinary modal loop.
host::test::DialogDriver driver;

// Lets the effects of an input reach the procedures.
void Settle() { host::test::ProcessEventsUntil(host::test::QueueIsIdle, 1000); }

// The focused widget gets the key only if it lies in the same top-level as the window; otherwise
// the top-level itself does. The result is null for a window without a widget, and SendKey then
// drops the key.
QWidget *KeyTarget(HWND window) {
    const Window *w = Find(window);
    QWidget *top = w != nullptr && w->widget ? w->widget->window() : nullptr;
    QWidget *focus = QApplication::focusWidget();
    return focus != nullptr && top != nullptr && focus->window() == top ? focus : top;
}

int KeyOf(QChar c) {
    if (c.isDigit()) {
        return Qt::Key_0 + (c.unicode() - '0');
    }
    if (c.isLetter() && c.unicode() < 0x80) {
        // 'd' becomes 'D', 3 past 'A', and so Qt::Key_D. Letters outside ASCII end as Key_unknown
        // and are carried by the event's text alone.
        return Qt::Key_A + (c.toUpper().unicode() - 'A');
    }
    return c == QLatin1Char('-') ? Qt::Key_Minus : c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
}

void SendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text) {
    if (target == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// To the top-level's platform window, as the window system delivers it:
// Qt finds the widget under the pointer and gives it the focus on a press.
void SendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers) {
    // A top-level that has no platform window yet cannot be clicked, and the event is dropped.
    QWindow *window = target->window()->windowHandle();
    if (window == nullptr) {
        return;
    }
    // The buttons still held after the event: a release leaves none, though the event itself names
    // the left button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const QPointF local(target->mapTo(target->window(), pos));
    QMouseEvent e(type, local, local, QPointF(target->mapToGlobal(pos)), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(window, &e);
}

QListWidget *ListWidget(HWND list) { return qobject_cast<QListWidget *>(host::test::WidgetOf(list)); }

// Clicks (or double-clicks) the pel at pos of target, as the mouse does,
// with the keyboard modifiers held.
void ClickAt(QWidget *target, QPoint pos, bool twice, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(target, QEvent::MouseButtonPress, pos, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, pos, modifiers);
    // A double click is press, release, double-click, release: the double-click event stands in
    // for the second press.
    if (twice) {
        SendMouse(target, QEvent::MouseButtonDblClick, pos, modifiers);
        SendMouse(target, QEvent::MouseButtonRelease, pos, modifiers);
    }
    Settle();
}

void ClickItem(HWND list, LONG index, bool twice, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListWidget *w = ListWidget(list);
    QListWidgetItem *item = w != nullptr ? w->item(static_cast<int>(index)) : nullptr;
    if (item == nullptr) {
        return;
    }
    // Scrolls first, because the rectangle of a row outside the view would put the click outside
    // the viewport. The rectangle is in viewport coordinates, so the viewport is the target.
    w->scrollToItem(item);
    ClickAt(w->viewport(), w->visualItemRect(item).center(), twice, modifiers);
}

}  // namespace

// Returns a copy, so the driver runs with the lock released and may itself open a dialog or set
// another driver without a deadlock.
std::function<void(HWND)> CurrentDialogDriver() {
    std::lock_guard guard(driverLock);
    return driver;
}

}  // namespace host::win

namespace host::test {

void SetDialogDriver(DialogDriver d) {
    std::lock_guard guard(win::driverLock);
    win::driver = std::move(d);
}

void PressKey(HWND window, int qtKey, Qt::KeyboardModifiers modifiers) {
    // The space bar brings its character, with or without Ctrl, as from a keyboard.
    const QString text = qtKey == Qt::Key_Space ? QStringLiteral(" ") : QString();
    win::SendKey(win::KeyTarget(window), qtKey, modifiers, text);
    win::Settle();
}

// The target is looked up again for each character, since the one before may have moved the focus.
// 'A' goes as Key_A with Shift and the text "A", 'a' as the same key without Shift.
void TypeText(HWND window, const std::string &text) {
    for (const QChar c : QString::fromUtf8(text.c_str())) {
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        win::SendKey(win::KeyTarget(window), win::KeyOf(c), shift, QString(c));
        win::Settle();
    }
}

void PasteText(HWND window, const std::string &text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.c_str()));
    // The text is the control character that Ctrl+V produces on a keyboard. The clipboard keeps
    // the pasted text afterwards.
    win::SendKey(win::KeyTarget(window), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    win::Settle();
}

void Click(HWND control) {
    if (QWidget *w = WidgetOf(control)) {
        win::ClickAt(w, w->rect().center(), false);
    }
}

void ClickListItem(HWND list, LONG index, Qt::KeyboardModifiers modifiers) {
    win::ClickItem(list, index, false, modifiers);
}

void DoubleClickListItem(HWND list, LONG index) { win::ClickItem(list, index, true); }

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    if (const QListWidget *w = win::ListWidget(list)) {
        for (int i = 0; i < w->count(); ++i) {
            // Takes the bytes stored under UserRole, not the text the row displays.
            items.push_back(w->item(i)->data(Qt::UserRole).toByteArray().toStdString());
        }
    }
    return items;
}

LONG ListSelection(HWND list) {
    const QListWidget *w = win::ListWidget(list);
    if (w == nullptr) {
        return LIT_NONE;
    }
    // With several rows selected the lowest index is returned: 2 for rows 2 and 5.
    for (int i = 0; i < w->count(); ++i) {
        if (w->item(i)->isSelected()) {
            return i;
        }
    }
    return LIT_NONE;
}

// Reads the control's record, not its widget. An unknown id gives an empty string, just as an
// empty control does.
std::string ControlText(HWND dialog, ULONG id) {
    const win::Window *w = win::Find(win::ChildWithId(dialog, id));
    return w != nullptr ? w->text : std::string();
}

HWND FocusWindow() { return win::HwndOfWidget(QApplication::focusWidget()); }

}  // namespace host::test
