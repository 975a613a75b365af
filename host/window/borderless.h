// A frame without decorations (title bar, system menu and min/max control
// detached) keeps a sizing border of its own, drawn and handled by the
// frame widget, and moves when its client is dragged with button 1 held, as
// borderless desktop gadgets do. A plain click and a double-click still
// reach the client.
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

namespace host::win {

// Whether a top-level has no window-manager decorations.
bool IsFrameless(const QWidget *top);
// The border a frameless top-level keeps on each side; none when it is
// decorated (the window manager's border serves then), maximized or full
// screen.
QMargins SizingMargins(const QWidget *top);
// The border's edges under p (the top-level's coordinates); none inside.
Qt::Edges SizingEdgesAt(const QWidget *top, QPoint p);
Qt::CursorShape SizingCursor(Qt::Edges edges);
// A raised bevel in the palette's window colours.
void PaintSizingBorder(QWidget *top);

// Turns a button-1 drag on a frameless frame's client into a move of the
// frame: by the window manager where it offers one (_NET_WM_MOVERESIZE),
// else by following the pointer. The drag starts once the pointer has gone
// the platform's drag distance, so clicks and double-clicks stay clicks.
class MoveDrag {
public:
    // Button 1 went down on the client at global.
    void Press(QWidget *client, QPoint local, QPoint global);
    // The pointer moved; answers true when this motion starts the move.
    bool Motion(QWidget *client, QPoint global, Qt::MouseButtons buttons);
    // Button 1 came up; answers true when it ends a move (the client does
    // not see it: it saw the press end when the move began).
    bool Release();
    QPoint PressPoint() const { return pressLocal_; }

private:
    bool armed_ = false;
    bool moving_ = false;
    bool byWindowManager_ = false;
    QPoint pressLocal_;
    QPoint pressGlobal_;
    QPoint startPos_;
};

}  // namespace host::win
