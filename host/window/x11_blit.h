// Sending a client window's pels straight from its backing store to the X
// server: one PutImage per changed rectangle, no second copy in Qt's
// backing store and no synchronous round trip. Kept apart from the Qt code
// because Xlib's headers define macros that clash with Qt's.
#pragma once

#include <QImage>
#include <QRect>

#include <span>

namespace host::win::x11 {

// Decided once, right after the application is created: true on the xcb
// platform when the screen's default visual is 24-bit TrueColor stored in
// 32-bit pels laid out like QImage::Format_RGB32. Otherwise every client
// keeps Qt's painting path (offscreen, Wayland, other visuals).
void DecideDirectBlit();
bool DirectBlitEnabled();

// Queues a copy of these rectangles (device pixels, top-left origin) of the
// store to the same place in the X window. False when this window cannot
// take them directly (its visual differs), so the caller uses Qt's path.
bool PutRects(unsigned long window, const QImage &store, std::span<const QRect> device);
// Sends what PutRects queued (a write, not a round trip).
void Flush();

}  // namespace host::win::x11
