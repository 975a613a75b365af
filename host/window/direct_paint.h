// Clients whose pels go from their backing store straight to the X server
// (host/window/x11_blit.h): what they drew since the last flush, and the
// flush itself, which runs after every dispatched message and before the
// thread waits, so a drawing step reaches the screen in one go.
#pragma once

#include <QRect>
#include <QRegion>

#include "host/types.h"

namespace host::win {

struct Window;

// Drawing changed these pels of a direct client's store.
void NoteDirectDirty(HWND hwnd, const QRect &rect);
// Something other than a client's store was queued for the server (a tip's
// put): the next flush sends it, with whatever else is pending.
void NoteDirectOutput();
// Sends every pending part; cheap when nothing is pending.
void FlushDirectPaint();
// Whether the window is a client whose pels go straight to the X server.
bool SendsDirectly(const Window &w);
// Sends these pels of the client's store now (an expose); false when the
// window cannot take its pels directly and must paint through Qt.
bool SendStoreNow(HWND hwnd, const QRegion &pels);

}  // namespace host::win
