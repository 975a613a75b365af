// The one entry point through which the client draws the graph.
#pragma once

#include "host/types.h"

// fIncremental zero: panels, title, axis, ticks, grid, labels and the view.
// Nonzero: the step after a sample, the view alone.
void DrawGraph(HPS hps, BOOL fIncremental);
