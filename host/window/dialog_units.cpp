// Dialog units. A horizontal unit is a quarter of the dialog font's average
// letter width, a vertical unit an eighth of its line height, so a template
// keeps its proportions at any font size and DPI. The templates were laid
// out for a narrower face than the desktop's sans-serif; where a text would
// not fit its control, the horizontal unit grows until it does, so that no
// label is ever cut off.
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <cmath>
#include <cstring>

#include "host/window/dialog.h"
#include "host/window/menus.h"

namespace host::win {
namespace {

constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool Is(const DLGITEMTEMPLATE &item, PCSZ cls) { return std::strcmp(item.windowClass, cls) == 0; }

// The room a text needs in its control beyond its own width.
double TextMargin(const DLGITEMTEMPLATE &item) {
    if (Is(item, WC_BUTTON)) {
        return 2.0 * (QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin) + 2);
    }
    return 1.0;
}

bool ShowsText(const DLGITEMTEMPLATE &item) {
    if (item.text == nullptr || *item.text == '\0') {
        return false;
    }
    return Is(item, WC_BUTTON) || (Is(item, WC_STATIC) && (item.style & 0x000F) == SS_TEXT);
}

int Pel(double units, double unit) { return static_cast<int>(std::lround(units * unit)); }

}  // namespace

QRect DialogUnits::ToQt(LONG x0, LONG y0, LONG cx, LONG cy) const {
    const int left = Pel(x0, x);
    const int right = Pel(x0 + cx, x);
    const int top = height - Pel(y0 + cy, y);
    const int bottom = height - Pel(y0, y);
    return QRect(left, top, right - left, bottom - top);
}

DialogUnits UnitsFor(const DLGTEMPLATE &tmpl, const QFont &font) {
    // Whole pels, as text is measured and drawn.
    const QFontMetrics metrics(font);
    DialogUnits units;
    units.y = metrics.height() / 8.0;
    units.x = metrics.horizontalAdvance(QString::fromLatin1(LETTERS)) / double{sizeof LETTERS - 1} / 4.0;
    for (ULONG i = 0; i < tmpl.count; ++i) {
        const DLGITEMTEMPLATE &item = tmpl.items[i];
        if (!ShowsText(item) || item.cx <= 0) {
            continue;
        }
        // The mnemonic marker takes no room.
        QString shown = MenuText(item.text);
        shown.remove(QLatin1Char('&'));
        // One pel to spare: the control edges are rounded one by one.
        const double needed = (metrics.horizontalAdvance(shown) + TextMargin(item) + 1.0) / item.cx;
        units.x = std::max(units.x, needed);
    }
    units.height = Pel(tmpl.cy, units.y);
    return units;
}

}  // namespace host::win
