#include "host/window/tooltips.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "host/window/window.h"

namespace host::win {
namespace {

// The tip that shows now, so that a refresh asks the same point again, and
// the text it shows.
struct ShownTip {
    QPointer<QWidget> widget;
    HWND hwnd = 0;
    QPoint local, global;
    QString text;
    qsizetype widestLine = 0;  // in characters, of every text shown since it opened
};
ShownTip shown;

// The label QToolTip shows its text in, while it shows.
QLabel *TipLabel() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String("qtooltip_label")) {
            return qobject_cast<QLabel *>(w);
        }
    }
    return nullptr;
}

qsizetype WidestLine(const QString &text) {
    qsizetype widest = 0;
    for (const auto line : QStringView(text).split(u'\n')) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

// A new text for the tip that shows, set on its label, which keeps its size
// and place: a refresh lays the text out only to paint it (QToolTip::showText
// would measure the text again and place the tip anew every time). The label
// is measured only when a line is longer than any it held or there are more
// lines (the texts differ in their digits, which the desktop's faces set in
// one width); when the text then needs more room, false: the caller shows it
// through QToolTip, which sizes and places the tip on the screen.
bool RetextShownTip(const QString &text) {
    QLabel *label = TipLabel();
    if (label == nullptr) {
        return false;
    }
    const qsizetype widest = WidestLine(text);
    const bool mayGrow = widest > shown.widestLine || text.count(u'\n') > shown.text.count(u'\n');
    label->setText(text);
    if (mayGrow) {
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height()) {
            // QToolTip only resizes a tip whose text differs from the new one.
            label->setText(shown.text);
            return false;
        }
    }
    shown.widestLine = std::max(shown.widestLine, widest);
    return true;
}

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
    const QString text = QString::fromUtf8(query.szText);
    const bool resting = shown.widget == widget && shown.hwnd == hwnd && shown.local == local && QToolTip::isVisible();
    if (resting && text == shown.text) {
        return true;
    }
    if (resting && RetextShownTip(text)) {
        shown.text = text;
        return true;
    }
    const qsizetype widest = resting ? std::max(shown.widestLine, WidestLine(text)) : WidestLine(text);
    // Shown until the pointer leaves the rectangle or the window: the text
    // follows the samples while the pointer rests.
    QToolTip::showText(global, text, widget, KeepRect(widget, query.rclKeep), INT_MAX);
    shown = {widget, hwnd, local, global, text, widest};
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
