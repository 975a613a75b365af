// Colour and font drops on a client window: a colour (application/x-color,
// as Qt's, KDE's and GTK's colour pickers give it, or exactly "#rrggbb"
// text) sets the background colour presentation parameter, with Ctrl the
// foreground colour; text "<points>.<face>" (font_name.h) sets the font.
// Anything else is refused when the drag enters. The window reads the
// pointer at the drop point while it handles the change.
#pragma once

#include <QColor>
#include <QPoint>
#include <optional>

#include "host/types.h"
#include "host/window/font_name.h"

class QMimeData;

namespace host::win {

// What a drag carries, read once when it enters: the data of a drag from
// another program is a round trip to that program, and at the drop it may
// no longer answer.
struct DropValue {
    QColor colour;  // valid for a colour
    std::optional<FontName> font;  // set for a font
    bool Acceptable() const { return colour.isValid() || font.has_value(); }
};

DropValue ReadDrop(const QMimeData *mime);
// Sets the presentation parameter with the pointer at global; answers
// whether the drop was taken.
bool ApplyDrop(HWND hwnd, const DropValue &value, QPoint global, bool control);

}  // namespace host::win
