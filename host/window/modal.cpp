/*
 * Disables other windows while a modal one runs and enables them again afterwards. RunModalFor
 * holds a ModalScope around the callback; the scope disables the owner and the modals already
 * open, so nested modals block the older ones too. ShownModal separately tracks widgets, from
 * which TopModalWidget picks the newest.
 */
#include "host/window/modal.h"

#include <algorithm>
#include <vector>

#include "host/window/records.h"

namespace host::win {
namespace {

// The modal windows that are up, oldest first (window thread only).
std::vector<HWND> &OpenModals() {
    static std::vector<HWND> open;
    return open;
}

// The widgets of the modal windows shown, oldest first.
std::vector<QPointer<QWidget>> &ShownModals() {
    static std::vector<QPointer<QWidget>> shown;
    return shown;
}

bool Enabled(HWND hwnd) {
    const Window *w = Find(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0;
}

}  // namespace

QWidget *TopModalWidget() {
    const auto &shown = ShownModals();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        // A QPointer turns null once its widget is deleted, so dead entries are passed over for
        // the next older one.
        if (!it->isNull()) {
            return it->data();
        }
    }
    return nullptr;
}

ShownModal::ShownModal(QWidget *widget) : widget_(widget) { ShownModals().push_back(widget_); }

ShownModal::~ShownModal() {
    auto &shown = ShownModals();
    shown.erase(std::remove(shown.begin(), shown.end(), widget_), shown.end());
}

HWND ModalOwnerOf(HWND owner) {
    // Values up to HWND_BOTTOM are not looked up; they give 0, which ModalScope skips.
    const Window *w = owner > HWND_BOTTOM ? Find(owner) : nullptr;
    if (w == nullptr) {
        return 0;
    }
    if (w->kind == Kind::Dialog) {
        return owner;
    }
    const HWND frame = FrameOf(owner);
    return frame != 0 ? frame : owner;
}

// Undoes what a modal window did to the others, also when run throws.
class ModalScope {
public:
    ModalScope(HWND owner, HWND self) : self_(self) {
        std::vector<HWND> candidates = OpenModals();
        candidates.push_back(ModalOwnerOf(owner));
        for (HWND h : candidates) {
            // Only windows enabled at this moment are remembered, so one disabled earlier, perhaps
            // by an outer scope, is not enabled too soon. The search keeps an owner that is also
            // an open modal from being listed twice.
            if (h != 0 && h != self && Enabled(h) &&
                std::find(disabled_.begin(), disabled_.end(), h) == disabled_.end()) {
                WinEnableWindow(h, FALSE);
                disabled_.push_back(h);
            }
        }
        // With self 0 the others are still disabled, but nested scopes get no entry for this one.
        if (self != 0) {
            OpenModals().push_back(self);
        }
    }
    ~ModalScope() {
        auto &open = OpenModals();
        open.erase(std::remove(open.begin(), open.end(), self_), open.end());
        for (HWND h : disabled_) {
            // A window destroyed during the run is no longer found and is skipped.
            if (Find(h) != nullptr) {
                WinEnableWindow(h, TRUE);
            }
        }
    }
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

private:
    HWND self_;
    std::vector<HWND> disabled_;
};

ULONG RunModalFor(HWND owner, HWND self, const std::function<ULONG()> &run) {
    const ModalScope scope(owner, self);
    return run();
}

}  // namespace host::win
