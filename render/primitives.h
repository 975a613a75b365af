// Small drawing steps shared by the render files: colour attributes set
// immediately before use (never restored), lines and filled boxes between
// inclusive corners, and the plot's size in the unsigned arithmetic of the
// geometry.
#pragma once

#include "host/graphics/graphics.h"
#include "render/layout.h"

inline void SetLineColor(HPS hps, LONG rgb) {
    LINEBUNDLE lb{};
    lb.lColor = rgb;
    GpiSetAttrs(hps, PRIM_LINE, LBB_COLOR, 0, &lb);
}

inline void SetAreaColor(HPS hps, LONG rgb) {
    AREABUNDLE ab{};
    ab.lColor = rgb;
    GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, 0, &ab);
}

inline void DrawLine(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
    const POINTL from{x0, y0}, to{x1, y1};
    GpiMove(hps, &from);
    GpiLine(hps, &to);
}

// A filled box without outline; both corners are covered, in either order.
inline void FillBox(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
    const POINTL from{x0, y0}, to{x1, y1};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_FILL, &to, 0, 0);
}

inline ULONG GraphWidth() { return static_cast<ULONG>(rclGraph.xRight - rclGraph.xLeft); }
inline ULONG GraphHeight() { return static_cast<ULONG>(rclGraph.yTop - rclGraph.yBottom); }

// A client smaller than its margins leaves the plotting rectangle inverted;
// nothing of the graph is drawn then, so no unsigned width wraps around.
inline bool GraphInverted() { return rclGraph.xRight < rclGraph.xLeft || rclGraph.yTop < rclGraph.yBottom; }

// Height of grid level or tick i (0 to 10) above the plot's bottom row.
inline LONG LevelY(ULONG i) { return rclGraph.yBottom + static_cast<LONG>(GraphHeight() * i / 10); }

// The row of value v (0 to 100) in the plot.
inline LONG ValueY(ULONG v) { return rclGraph.yBottom + static_cast<LONG>(GraphHeight() * v / 100); }
