// Backing stores in memory shared with the X server (MIT-SHM): the store's
// pels are a System V segment that the server has attached too, so a
// changed rectangle reaches the screen with a ShmPutImage that names it
// instead of its pels going through the socket. The store is the segment:
// the pels are held once. Each segment is marked for removal as soon as we
// have attached it, so it goes with the last attachment, also when the
// program is killed. Kept apart from the Qt code because Xlib's headers
// define macros that clash with Qt's.
#pragma once

#include <QImage>

#include <cstddef>

namespace host::win::x11 {

// Decided once with the direct path (x11_blit.h): the server offers MIT-SHM,
// is reached through a local socket and could attach a trial segment.
// Otherwise every store is ordinary memory and its pels go through the
// socket (a remote server, a server in another IPC namespace).
void DecideSharedStores(void *display);
bool SharedStoresEnabled();

// A Format_RGB32 image of this size whose pels are a segment the server is
// attaching; a null image when none can be made (the caller then makes an
// ordinary one). The segment is detached when the image's pels are freed.
QImage NewSharedStore(int width, int height);

// The server's id of the segment that holds these pels and the segment's
// first byte; false when the pels are not in a segment of ours.
bool FindSegment(const uchar *pels, unsigned long &segment, const uchar *&base);

}  // namespace host::win::x11
