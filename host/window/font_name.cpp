/*
 * Turns text such as "8.Helv" into a point size and a face, and that pair into a Qt font. Parsing
 * checks both halves but not whether the face exists. Building the font looks the face up among
 * the installed families and falls back to a generic one.
 */
#include "host/window/font_name.h"

#include <QFontDatabase>
#include <QHash>

namespace host::win {
namespace {

bool PointsOf(const QString &digits, int &points) {
    // At most three digits, so toInt() cannot overflow; leading zeros pass, and "008" gives 8.
    if (digits.isEmpty() || digits.size() > 3) {
        return false;
    }
    // toInt() alone would also take a sign, as in "+8".
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    points = digits.toInt();
    return points >= MIN_FONT_POINTS && points <= MAX_FONT_POINTS;
}

bool IsFaceName(const QString &face) {
    // "10.5.Helv" splits at its first dot and leaves "5.Helv", refused here for its digit.
    if (face.isEmpty() || !face.front().isLetter()) {
        return false;
    }
    return std::none_of(face.begin(), face.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString GenericFamilyOf(const QString &face) {
    const QString f = face.toLower();
    // Tested first, so a name holding both "mono" and "times" becomes monospace.
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono"))) {
        return QStringLiteral("monospace");
    }
    if (f.contains(QLatin1String("tms rmn")) || f.contains(QLatin1String("times"))) {
        return QStringLiteral("serif");
    }
    return QStringLiteral("sans-serif");
}

// The installed family of that name (any case) that can write Latin text,
// or an empty string. Looked up once per face: the font is asked for on
// every text call.
QString InstalledFamily(const QString &face) {
    static QHash<QString, QString> known;
    const QString key = face.toLower();
    if (auto it = known.constFind(key); it != known.constEnd()) {
        return *it;
    }
    QString found;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (family.compare(face, Qt::CaseInsensitive) == 0) {
            found = family;
            break;
        }
    }
    // A miss is stored too, as an empty string, so a face installed later stays unknown while the
    // program runs.
    known.insert(key, found);
    return found;
}

}  // namespace

std::optional<FontName> ParseFontName(const QString &text) {
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    int points = 0;
    if (dot < 0 || !PointsOf(t.left(dot), points) || !IsFaceName(t.mid(dot + 1))) {
        return std::nullopt;
    }
    return FontName{points, t.mid(dot + 1)};
}

QFont FontFor(const FontName &name) {
    const QString installed = InstalledFamily(name.face);
    const QString family = installed.isEmpty() ? GenericFamilyOf(name.face) : installed;
    QFont font(family);
    // Any other family, even an installed fixed-width face, gets the SansSerif hint.
    font.setStyleHint(family == QLatin1String("monospace") ? QFont::Monospace
                      : family == QLatin1String("serif")   ? QFont::Serif
                                                           : QFont::SansSerif);
    font.setPointSizeF(name.points);
    return font;
}

}  // namespace host::win
