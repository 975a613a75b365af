// The line view: one line per processor across the plot, redrawn in place
// under a red sweep cursor at the slot of the newest sample.
#pragma once

#include "host/types.h"

// fIncremental: redraw only the band of the newest segment and move the
// cursor; otherwise rebuild every band (after the panel has been drawn).
void DrawLines(HPS hps, BOOL fIncremental);
// The cursor at client column x.
void DrawSweepCursor(HPS hps, LONG x);
