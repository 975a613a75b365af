// Modal windows (dialogs and message boxes) share one rule: while one is up
// its owner's top-level and every modal window opened before it are
// disabled, and a nested loop keeps dispatching posted messages, so the
// sampler's ticks go on being drawn.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "host/window/window.h"

namespace host::win {

// The window that has the keyboard while modal windows are up: the newest
// one shown that is still there; nullptr when none is up.
QWidget *TopModalWidget();

// Records widget as shown modally for as long as the object lives.
class ShownModal {
public:
    explicit ShownModal(QWidget *widget);
    ~ShownModal();
    ShownModal(const ShownModal &) = delete;
    ShownModal &operator=(const ShownModal &) = delete;

private:
    QPointer<QWidget> widget_;
};

// The top-level window that a modal window owned by owner disables: a
// dialog itself, otherwise the frame owner belongs to; 0 when none.
HWND ModalOwnerOf(HWND owner);

// Disables the owner's top-level and the open modal windows, calls run
// (which runs the nested loop), enables again what it disabled and
// answers run's result. self (0 for a message box) counts as an open modal
// window while run runs.
ULONG RunModalFor(HWND owner, HWND self, const std::function<ULONG()> &run);

}  // namespace host::win
