// Layout of the client area: the plotting rectangle, the percent-label
// column left of it, the processor-label strip below it and the title above
// it, all derived from the extent of "100" in the client's label font.
#pragma once

#include "host/types.h"

// Extent of "100" and the unit of margins, ticks and axis offset (width / 3).
extern ULONG textHeight, textWidth, labelUnit;
// Inclusive corners when drawn; add 1 to xRight and yTop to invalidate one.
extern RECTL rclGraph, rclVLabels, rclHLabels, rclTitle;
// Rows of legend entries in the label strip: 1, or more in the line view
// when more than 16 processors need room for a readable number and swatch;
// 0 when they would need more than a quarter of the client.
extern ULONG legendRows;
// Width of the heat map's label column: its widest processor range or
// "Average", measured by ComputeLayout (0: the width of "100").
extern ULONG heatLabelWidth;

// Measures "100" in hps and lays out a client of cx by cy pels for the
// current display flags.
void ComputeLayout(HPS hps, HWND hwnd, LONG cx, LONG cy);

// The arithmetic of ComputeLayout for a given extent of "100" (th high, tw
// wide): sets every metric and rectangle; rclTitle receives the whole title
// strip, which ComputeLayout then narrows to the extent of "TITLE".
void LayoutForTextSize(ULONG th, ULONG tw, LONG cx, LONG cy);

// Legend entries per row for legendRows rows.
ULONG LegendEntriesPerRow();
// Legend entry i's slot in the label strip: entries fill the rows from the
// top, LegendEntriesPerRow() in each, a text height apart.
RECTL LegendEntryRect(ULONG i);
// The entry whose slot holds ptl (the upper one where two rows' slots
// overlap), or shownCount on none.
ULONG LegendEntryAt(POINTL ptl);
