#include "host/window/tooltips.h"

#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <climits>

#include "host/window/window.h"

namespace host::win {
namespace {

// The tip that shows now, so that a refresh asks the same point again.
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
        QToolTip::hideText();
        return false;
    }
    // Shown until the pointer leaves the rectangle or the window: the text
    // follows the samples while the pointer rests.
    QToolTip::showText(global, QString::fromUtf8(query.szText), widget, KeepRect(widget, query.rclKeep), INT_MAX);
    shown = {widget, hwnd, local, global};
    return true;
}

}  // namespace host::win

BOOL WinRefreshTip(HWND hwnd) {
    using host::win::shown;
    if (hwnd == 0 || shown.hwnd != hwnd || shown.widget.isNull() || !QToolTip::isVisible()) {
        return FALSE;
    }
    return host::win::ShowTipAt(shown.widget, hwnd, shown.local, shown.global) ? TRUE : FALSE;
}
