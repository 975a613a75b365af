#include "host/window/drops.h"

#include <QColor>
#include <QMimeData>
#include <cstring>

#include "host/window/coords.h"
#include "host/window/window.h"

namespace host::win {
namespace {

// application/x-color as it travels between programs: four 16-bit words,
// red, green, blue and alpha, in the sender's byte order (GTK and Qt alike).
// Qt turns it into a QColor for drops from other programs; where a payload
// is left as bytes, it is read here.
QColor RawColour(const QByteArray &bytes) {
    if (bytes.size() != 8) {
        return {};
    }
    quint16 words[4];
    std::memcpy(words, bytes.constData(), sizeof words);
    QColor c;
    c.setRgba64(QRgba64::fromRgba64(words[0], words[1], words[2], words[3]));
    return c;
}

// Exactly "#rrggbb": not "#rgb", not a colour name, nothing after it.
QColor HexColour(const QString &text) {
    const QString t = text.trimmed();
    return t.size() == 7 && t.front() == u'#' ? QColor::fromString(t) : QColor();
}

QColor ColourOf(const QMimeData *mime) {
    if (mime->hasColor()) {
        const QColor c = qvariant_cast<QColor>(mime->colorData());
        return c.isValid() ? c : RawColour(mime->data(QStringLiteral("application/x-color")));
    }
    return mime->hasText() ? HexColour(mime->text()) : QColor();
}

std::optional<FontName> FontOf(const QMimeData *mime) {
    return mime->hasText() ? ParseFontName(mime->text()) : std::nullopt;
}

}  // namespace

DropValue ReadDrop(const QMimeData *mime) {
    if (mime == nullptr) {
        return {};
    }
    DropValue value{ColourOf(mime), std::nullopt};
    if (!value.colour.isValid()) {
        value.font = FontOf(mime);
    }
    return value;
}

bool ApplyDrop(HWND hwnd, const DropValue &value, QPoint global, bool control) {
    BOOL done = FALSE;
    SetPointerOverride(global);
    if (value.colour.isValid()) {
        const ULONG rgb = value.colour.rgb() & 0xFFFFFF;
        done = WinSetPresParam(hwnd, control ? PP_FOREGROUNDCOLOR : PP_BACKGROUNDCOLOR, sizeof rgb,
                               const_cast<ULONG *>(&rgb));
    } else if (value.font) {
        QByteArray text = (QString::number(value.font->points) + u'.' + value.font->face).toUtf8();
        done = WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(text.size() + 1), text.data());
    }
    ClearPointerOverride();
    return done != FALSE;
}

}  // namespace host::win
