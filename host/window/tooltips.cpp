#include "host/window/tooltips.h"

#include <QPointer>
#include <QWidget>

#include "host/window/tip_window.h"
#include "host/window/window.h"

namespace host::win {
namespace {

// Where the tip that shows was asked for, so that a refresh asks the same
// point again.
struct ShownTip {
    QPointer<QWidget> widget;
    HWND hwnd = 0;
    QPoint local, global;
};
ShownTip shown;

// Window coordinates (bottom-left origin, inclusive corners) to the
// widget's (top-left origin).
QRect KeepRect(const QWidget *widget, const RECTL &r) {
    const int h = widget->height();
    return QRect(QPoint(r.xLeft, h - 1 - r.yTop), QPoint(r.xRight, h - 1 - r.yBottom));
}

}  // namespace

bool ShowTipAt(QWidget *widget, HWND hwnd, QPoint local, QPoint global) {
    TIPQUERY query{};
    const auto x = static_cast<USHORT>(local.x()), y = static_cast<USHORT>(widget->height() - 1 - local.y());
    const bool answered = WinSendMsg(hwnd, WM_QUERYTIP, MPFROM2SHORT(x, y), &query) != nullptr;
    query.szText[TIP_TEXT_CHARS - 1] = '\0';
    if (!answered || query.szText[0] == '\0') {
        shown = {};
        TipWindow::HideText();
        return false;
    }
    const QString text = QString::fromUtf8(query.szText);
    TipWindow *tip = TipWindow::Shown();
    if (tip != nullptr && tip->Owner() == widget && shown.widget == widget && shown.hwnd == hwnd &&
        shown.local == local) {
        // Resting: the tip keeps its place, and follows the samples.
        tip->Retext(text);
        return true;
    }
    // Shown until the pointer leaves the rectangle or the window.
    TipWindow::ShowText(widget, global, text, KeepRect(widget, query.rclKeep));
    shown = {widget, hwnd, local, global};
    return true;
}

}  // namespace host::win

BOOL WinRefreshTip(HWND hwnd) {
    using host::win::shown;
    if (hwnd == 0 || shown.hwnd != hwnd || shown.widget.isNull() || host::win::TipWindow::Shown() == nullptr) {
        return FALSE;
    }
    return host::win::ShowTipAt(shown.widget, hwnd, shown.local, shown.global) ? TRUE : FALSE;
}
