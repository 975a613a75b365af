// The heat map: one row per processor (or per group of consecutive
// processors when there are more processors than pel rows), the line view's
// 100 sample slots across, load on the checked-in ramp, offline processors
// hatched, and the average as a row of its own below, set apart.
#pragma once

#include "host/types.h"

// Where the rows lie. Row r (0 at the top) holds series r * groupSize to
// r * groupSize + groupSize - 1 (fewer in the last row).
struct HeatRows {
    LONG top;  // top pel row of the processor rows
    ULONG height;  // pel rows they share; 0 when the plot is too low
    ULONG groupSize;
    ULONG rows;
    LONG averageBottom, averageTop;  // the average row's pel rows
};

HeatRows HeatGeometry();
LONG HeatRowTop(const HeatRows &g, ULONG r);
LONG HeatRowBottom(const HeatRows &g, ULONG r);
// Rows from one labelled row to the next: 1, 2, 4, ... so that labels a
// text height apart never overlap.
ULONG HeatLabelStep(const HeatRows &g);

// fIncremental: the band of the newest sample and the cursor; otherwise
// every band (after the panel has been drawn).
void DrawHeatMap(HPS hps, BOOL fIncremental);

// A tick mark from column x0 to x1 at the middle of every labelled row and
// of the average row, in the line colour set.
void DrawHeatTicks(HPS hps, LONG x0, LONG x1);

// The ramp colour of load v (0..100).
LONG HeatColor(ULONG v);
// A box of the background crossed by the grid colour every sixth diagonal,
// lined up across boxes: the mark of an offline processor.
void FillHatched(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1);
