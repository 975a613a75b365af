// Painting state of windows with a backing store (host-internal).
#pragma once

#include <QRegion>

#include "host/window/records.h"

namespace host::win {

// Adds to the window's invalid region (pels in Qt orientation, clipped to
// the store) and queues its WM_PAINT. erase: the frame asks the client to
// erase first.
void Invalidate(Window &w, const QRegion &region, bool erase);
// Gives the window a store of this size in pels, at the screen's device
// pixel ratio (StoreRatio), keeping the old picture anchored at the bottom
// left.
void ResizeStore(Window &w, int width, int height);

}  // namespace host::win
