// Colour and font drops on a client window: a colour (application/x-color,
// as Qt's, KDE's and GTK's colour pickers give it, or exactly "#rrggbb"
// text) sets the background colour presentation parameter, with Ctrl the
// foreground colour; text "<points>.<face>" (font_spec.h) sets the font.
// Anything else is refused when the drag enters. The window reads the
// pointer at the drop point while it handles the change.
#pragma once

#include <QPoint>

#include "host/types.h"

class QMimeData;

namespace host::win {

bool AcceptsDrop(const QMimeData *mime);
// Answers whether the drop was taken.
bool Drop(HWND hwnd, const QMimeData *mime, QPoint global, bool control);

}  // namespace host::win
