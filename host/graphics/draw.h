// Drawing of one presentation space on its surface: application
// coordinates in, pels of the backing store out, the bounding box of the
// pels written marked dirty for the window layer. A space without a surface
// draws nothing.
#pragma once

#include "host/graphics/presentation_space.h"
#include "host/types.h"

namespace host::gfx {

// Both end points included.
void DrawLine(const PresentationSpace &ps, const POINTL &a, const POINTL &b, LONG rgb);
// Both corners included, in either order.
void FillBox(const PresentationSpace &ps, const POINTL &a, const POINTL &b, LONG rgb);

}  // namespace host::gfx
