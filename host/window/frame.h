// Frame windows: layout of the menu bar and client, the outer rectangle in
// desktop coordinates, the WM_ADJUSTWINDOWPOS path, and the decorations that
// follow which frame controls the frame holds (WM_UPDATEFRAME).
#pragma once

#include <QMargins>

#include "host/window/records.h"

namespace host::win {

class FrameWidget;

FrameWidget *FrameWidgetOf(const Window &frame);
// Places the menu bar (when attached) and the client inside the frame.
void LayoutFrame(Window &frame);
// Sends swp through the frame's procedure chain, then applies the answer.
BOOL ApplyFramePos(Window &frame, SWP swp);
// A Qt geometry change the host did not make (the user dragging, the window
// manager): routed through the chain like WinSetWindowPos, then re-applied.
void CheckFrameGeometry(HWND hwnd);
// WM_UPDATEFRAME: decorations and menu bar follow the attached controls.
void UpdateFrameControls(Window &frame);
// Qt window flags for the controls the frame holds now.
Qt::WindowFlags FrameWindowFlags(const Window &frame);

// Client windows: keeps the backing store at the widget's size, sends
// WM_SIZE and invalidates as the class style asks.
void SyncClientSize(HWND hwnd);

}  // namespace host::win
