#include "host/window/drops.h"

#include <QColor>
#include <QMimeData>
#include <QRegularExpression>

#include "host/window/coords.h"
#include "host/window/window.h"

namespace host::win {
namespace {

bool ColourOf(const QMimeData *mime, QColor &colour) {
    if (mime->hasColor()) {
        colour = qvariant_cast<QColor>(mime->colorData());
    } else if (mime->hasText()) {
        colour = QColor::fromString(mime->text().trimmed());
        if (!mime->text().trimmed().startsWith(u'#')) {
            colour = QColor();  // only "#rrggbb", not every colour name
        }
    }
    return colour.isValid();
}

bool FontOf(const QMimeData *mime, QByteArray &font) {
    static const QRegularExpression form(QStringLiteral("^\\d{1,3}\\.\\S.*$"));
    const QString text = mime->hasText() ? mime->text().trimmed() : QString();
    if (!form.match(text).hasMatch()) {
        return false;
    }
    font = text.toUtf8();
    return true;
}

}  // namespace

bool AcceptsDrop(const QMimeData *mime) {
    QColor colour;
    QByteArray font;
    return mime != nullptr && (ColourOf(mime, colour) || FontOf(mime, font));
}

bool Drop(HWND hwnd, const QMimeData *mime, QPoint global, bool control) {
    if (mime == nullptr) {
        return false;
    }
    QColor colour;
    QByteArray font;
    BOOL done = FALSE;
    SetPointerOverride(global);
    if (ColourOf(mime, colour)) {
        const ULONG rgb = colour.rgb() & 0xFFFFFF;
        done = WinSetPresParam(hwnd, control ? PP_FOREGROUNDCOLOR : PP_BACKGROUNDCOLOR, sizeof rgb,
                               const_cast<ULONG *>(&rgb));
    } else if (FontOf(mime, font)) {
        done = WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1), font.data());
    }
    ClearPointerOverride();
    return done != FALSE;
}

}  // namespace host::win
