// Filled boxes held back and written together, row by row. A step of the
// line view fills tall, narrow boxes side by side (the erased band, the
// cursor's border columns and its red): in a large store each row lies on
// a page of its own, and writing the boxes one after another walks those
// rows, their pages and cache lines, once a box. Held, they are written in
// one walk over the rows. Every pel ends as it would if each box had been
// written when it came: in each row the boxes are written in the order
// they came.
//
// Per thread (a store is drawn on its window's thread). Whatever else reads
// or writes a store (lines, text, the copies to the screen, a resize, the
// window's end) flushes first.
#pragma once

#include <QImage>
#include <QRect>

namespace host::gfx {

// Holds a box of device pixels inside a 32-bit image; what is held for
// another image is written first.
void HoldFill(QImage &image, const QRect &device, QRgb color);
// Writes every held box.
void FlushHeldFills();

}  // namespace host::gfx
