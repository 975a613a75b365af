// The font presentation parameter "<points>.<face>" ("8.Helv"): what counts
// as one, and the Qt font it stands for.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace host::win {

// Sizes outside this range are no font anyone means to drop: "1.5" would
// shrink the labels to nothing.
inline constexpr int MIN_FONT_POINTS = 4;
inline constexpr int MAX_FONT_POINTS = 72;

struct FontName {
    int points;
    QString face;
};

// Whole points (1 to 3 digits, MIN_FONT_POINTS..MAX_FONT_POINTS), a dot,
// and a face name that starts with a letter and holds no control
// character; surrounding blanks are ignored. Anything else is no font.
std::optional<FontName> ParseFontName(const QString &text);

// The face itself when it is installed and writes Latin text; else the
// generic family its name suggests (Courier: monospace, Tms Rmn and Times:
// serif) and for every other face, Helv included, the desktop's sans-serif.
// So an unknown face never draws boxes.
QFont FontFor(const FontName &name);

}  // namespace host::win
