// Presentation spaces: the state behind an HPS (the window it draws on, the
// colour table, the drawing attributes, the current position, the cached
// font) and the table of handles. Window thread only, like the window
// records they draw on.
#pragma once

#include <QImage>
#include <QRegion>

#include "host/graphics/colors.h"
#include "host/graphics/text_layout.h"
#include "host/types.h"

namespace host::gfx {

// Resolved 0xRRGGBB values of the colour attributes.
struct Attributes {
    LONG line = 0x000000;
    LONG area = 0x000000;
    LONG charFore = 0x000000;
    LONG charBack = 0xFFFFFF;
};

struct PresentationSpace {
    HDC hdc = NULLHANDLE;  // NULLHANDLE while not associated
    HWND hwnd = NULLHANDLE;  // the DC's window; NULLHANDLE: drawing does nothing
    ColorTable colors;
    Attributes attrs;
    POINTL current{0, 0};
    FontCache fonts;
};

// The device a presentation space draws on right now: the window's backing
// store and, inside a paint, the update region. image is nullptr when the
// space is not associated or the window has no store.
struct Surface {
    HWND hwnd = NULLHANDLE;
    QImage *image = nullptr;
    const QRegion *clip = nullptr;
};
Surface SurfaceOf(const PresentationSpace &ps);

// Handle table. Handles are small integers; a freed handle is reused.
HPS AddPresentationSpace(HWND hwnd, HDC hdc);
PresentationSpace *FindPresentationSpace(HPS hps);
bool RemovePresentationSpace(HPS hps);

// Resolves hps; records PMERR_INV_HPS and returns nullptr when it names no
// presentation space.
PresentationSpace *ResolvePresentationSpace(HPS hps);

}  // namespace host::gfx
