#include "render/graph.h"

#include "host/window/window.h"
#include "render/bars.h"
#include "render/display_state.h"
#include "render/heatmap.h"
#include "render/lines.h"
#include "render/panels.h"
#include "render/primitives.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG TITLE_CHARS = 41;

// Panels, title, axis, ticks, grid and labels: everything but the view.
void DrawStaticParts(HPS hps) {
    DrawPanel(hps, &rclGraph);
    if (displayFlags & DF_HLABELS)
        DrawPanel(hps, &rclHLabels);
    if (displayFlags & DF_VLABELS)
        DrawPanel(hps, &rclVLabels);
    if (displayFlags & DF_TITLE) {
        char title[TITLE_CHARS] = "";
        WinLoadString(hab, NULLHANDLE, IDS_UTILIZATION, TITLE_CHARS, title);
        DrawLabel(hps, &rclTitle, title, TRUE);
    }

    // Axis, ticks and grid share the colour of the panels' shaded edges.
    SetLineColor(hps, SysColor(hps, SYSCLR_HILITEBACKGROUND));
    const LONG u = static_cast<LONG>(labelUnit), ax = rclGraph.xLeft - static_cast<LONG>(labelUnit / 2);
    DrawLine(hps, ax, rclGraph.yBottom, ax, rclGraph.yTop);
    // The heat map's rows are processors, not load levels: ticks at its
    // labelled rows, and its own grid between them.
    if (displayFlags & DF_HEAT) {
        DrawHeatTicks(hps, ax - u, ax);
        DrawAxisLabels(hps);
        return;
    }
    for (ULONG i = 0; i <= 10; ++i)
        DrawLine(hps, ax - u, LevelY(i), ax, LevelY(i));
    if (displayFlags & DF_GRID)
        for (ULONG i = 1; i <= 9; ++i)
            DrawLine(hps, rclGraph.xLeft, LevelY(i), rclGraph.xRight, LevelY(i));

    DrawAxisLabels(hps);
}

}  // namespace

void DrawGraph(HPS hps, BOOL fIncremental) {
    if (GraphInverted())
        return;
    if (!fIncremental)
        DrawStaticParts(hps);
    if (displayFlags & DF_BAR)
        DrawBars(hps, fIncremental);
    else if (displayFlags & DF_LINE)
        DrawLines(hps, fIncremental);
    else if (displayFlags & DF_HEAT)
        DrawHeatMap(hps, fIncremental);
}
