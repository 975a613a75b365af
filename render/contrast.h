// Colours that stay visible on the graph background: the text colour (black
// or white, whichever contrasts more), border and grid shades that fall back
// to it when they nearly vanish, and the series that need an outline.
#pragma once

#include "host/types.h"

// WCAG contrast ratio of two 0xRRGGBB colours, 1 to 21.
double ContrastRatio(LONG rgb1, LONG rgb2);
// Euclidean distance of two colours in OKLab (0 for the same colour, about 1
// for black and white).
double OklabDistance(LONG rgb1, LONG rgb2);

// Black or white for text on the background colorTable[0].
LONG TextColor();
// A border, axis or grid colour drawn on the background: rgb itself, or the
// text colour when rgb would all but vanish there.
LONG VisibleOnBackground(LONG rgb);
// Whether series s's colour is so close to the background that its line and
// swatch get an outline in the text colour.
bool SeriesNeedsOutline(ULONG s);
