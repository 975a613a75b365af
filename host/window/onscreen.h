// Dialogs stand wholly on a screen, the window manager's frame included.
// The frame's size is known only once the window manager has framed the
// window; until then the frame of the window it belongs to stands in.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace host::win {

// The outer top-left nearest to wanted at which a window of this inner size
// and frame lies within area; one larger than area keeps its top-left in it.
QPoint OnScreenTopLeft(QPoint wanted, QSize inner, QMargins frame, const QRect &area);

// The window's frame, or while it has none yet (the window manager has not
// framed it) the frame of reference, a window of the same kind of frame.
QMargins EstimatedFrame(const QWidget *window, const QWidget *reference);

// Places the top-level window, whose frame is estimated as frame, so that
// its outer top-left is as near to wanted as the available area of the
// screen there allows. Done before the window is shown: a move after the
// map may reach the window manager only after it has shown the window
// where it first stood.
void PlaceOnScreen(QWidget *window, QPoint wanted, QMargins frame);

}  // namespace host::win
