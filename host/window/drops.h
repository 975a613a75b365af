// Colour and font drops on a client window: a colour (application/x-color,
// as Qt's and KDE's colour pickers give it, or "#rrggbb" text) sets the
// background colour presentation parameter, with Ctrl the foreground colour;
// text "<points>.<face>" sets the font. The window reads the pointer at the
// drop point while it handles the change.
#pragma once

#include <QPoint>

#include "host/types.h"

class QMimeData;

namespace host::win {

bool AcceptsDrop(const QMimeData *mime);
// Answers whether the drop was taken.
bool Drop(HWND hwnd, const QMimeData *mime, QPoint global, bool control);

}  // namespace host::win
