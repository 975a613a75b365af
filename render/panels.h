// Drawing pieces shared by the graph views: system colours, 3-D borders,
// panels, centred labels and the axis labels.
#pragma once

#include "host/types.h"

// RGB value of a system colour as drawn on the graph background; hps is not
// used.
LONG SysColor(HPS hps, LONG index);
// Two-tone border one pel outside the inclusive rectangle. Leaves the line
// colour set to the bottom/right colour.
void Draw3DBorder(HPS hps, const RECTL *rcl, BOOL fInset);
// Fills the rectangle with the graph background and gives it an inset border.
// Leaves the area colour set to the background.
void DrawPanel(HPS hps, const RECTL *rcl);
// Text centred in the rectangle on an erased background, in the text colour. With fBorder the
// rectangle first becomes the text's extent and gets an inset border.
void DrawLabel(HPS hps, RECTL *rcl, PCSZ text, BOOL fBorder);
// Percent labels, processor labels or legend, and the caption, as the
// display flags ask.
void DrawAxisLabels(HPS hps);
