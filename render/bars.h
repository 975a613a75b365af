// The bar view: one bar per processor and one for the average.
#pragma once

#include "host/types.h"

// Draws every bar from the newest sample, erasing what is left of a bar that
// dropped and restoring the grid in that band. fIncremental: the step after
// a sample over the bars drawn for the previous sample, which draws only
// the rows between each bar's previous and new top, to the same pels.
void DrawBars(HPS hps, BOOL fIncremental);
