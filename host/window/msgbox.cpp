// Message boxes: application-modal, so their owner and any dialog that is
// up are disabled while the box is shown; posted messages keep being
// dispatched meanwhile, as in any modal loop. A test responder answers
// instead of a person.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <mutex>

#include "host/window/errors.h"
#include "host/window/modal.h"
#include "host/window/queue.h"
#include "host/window/records.h"
#include "host/window/testing.h"

namespace host::win {
namespace {

// Held both when SetMessageBoxResponder replaces the responder and when CurrentResponder copies
// it.
std::mutex responderLock;
host::test::MessageBoxResponder responder;

// Answers a copy, so the lock is free again before the responder runs: one that sets another
// responder or opens a second box would otherwise block on this mutex.
host::test::MessageBoxResponder CurrentResponder() {
    std::lock_guard guard(responderLock);
    return responder;
}

// escape is a member of buttons in each set, and also the answer when the box ends with no button
// clicked.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsFor(ULONG style) {
    // The low four bits are one number, not separate flags, so they are compared whole: MB_YESNO |
    // MB_ICONHAND gives Yes and No here and Critical in IconFor. A set not listed gets a lone OK.
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MB_CANCEL:
        return {QMessageBox::Cancel, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

QMessageBox::Icon IconFor(ULONG style) {
    switch (style & 0x00F0) {
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    case MB_ICONHAND:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

ULONG ResultOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok:
        return MBID_OK;
    case QMessageBox::Cancel:
        return MBID_CANCEL;
    case QMessageBox::Retry:
        return MBID_RETRY;
    case QMessageBox::Yes:
        return MBID_YES;
    case QMessageBox::No:
        return MBID_NO;
    default:
        return MBID_ERROR;
    }
}

ULONG ShowBox(HWND owner, const QString &text, const QString &caption, ULONG style) {
    const ButtonSet set = ButtonsFor(style);
    // No Qt parent: a child of the disabled owner would be disabled with it.
    QMessageBox box(IconFor(style), caption, text, set.buttons);
    box.setEscapeButton(set.escape);
    // RunModalFor has already disabled the owner and the open dialogs, so Qt is not asked to block
    // windows as well.
    box.setWindowModality(Qt::NonModal);
    const Window *o = Find(owner);
    if (o != nullptr && o->widget && o->widget->windowHandle() != nullptr) {
        // Called for its side effect: it creates the native window, before which windowHandle() is
        // null.
        box.winId();
        box.windowHandle()->setTransientParent(o->widget->windowHandle());
    }
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&done] { done = true; });
    box.show();
    // RunModalFor was given 0 as self, so the box is recorded here. Declared after box, the record
    // ends before the box is destroyed.
    const ShownModal shown(&box);
    RunModalLoop([&done] { return done; });
    QAbstractButton *clicked = box.clickedButton();
    // A WM_QUIT ends the loop with nothing clicked and stays queued for the outer loops; an
    // MB_YESNO box then answers MBID_NO.
    const QMessageBox::StandardButton b = clicked != nullptr ? box.standardButton(clicked) : set.escape;
    return ResultOf(b);
}

}  // namespace
}  // namespace host::win

namespace host::test {
// An empty responder brings the real box back.
void SetMessageBoxResponder(MessageBoxResponder r) {
    std::lock_guard guard(win::responderLock);
    win::responder = std::move(r);
}
}  // namespace host::test

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
    using namespace host::win;
    if (QCoreApplication::instance() == nullptr || !CurrentQueue()) {
        host::SetError(PMERR_NO_MSG_QUEUE, "a message box needs the window system and a message queue");
        return MBID_ERROR;
    }
    // Otherwise RunModalLoop would stop at once at the waiting WM_QUIT and the escape button would
    // pass for an answer.
    if (QuitPending()) {
        return MBID_ERROR;  // the program is ending: nobody would read the box
    }
    return host::Guarded<ULONG>(MBID_ERROR, [&]() -> ULONG {
        const std::string text = pszText != nullptr ? pszText : "";
        const std::string caption = pszCaption != nullptr ? pszCaption : "";
        return RunModalFor(hwndOwner, 0, [&]() -> ULONG {
            // Asked inside RunModalFor, so a responder runs with the same windows disabled as
            // under a real box.
            if (auto answer = CurrentResponder()) {
                return answer(host::test::MessageBoxCall{hwndParent, hwndOwner, text, caption, idWindow, flStyle});
            }
            return ShowBox(ModalOwnerOf(hwndOwner), QString::fromUtf8(text.c_str()), QString::fromUtf8(caption.c_str()),
                           flStyle);
        });
    });
}
