// The bar view: one bar per processor and one for the average.
#pragma once

#include "host/types.h"

// Draws every bar from the newest sample, erasing what is left of a bar that
// dropped and restoring the grid in that band.
void DrawBars(HPS hps);
