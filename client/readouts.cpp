// The readouts of the graph: the tooltip that gives the value under the
// pointer, and the graph as an accessible chart whose description gives
// every processor's newest value.
#include <algorithm>

#include "client/handlers.h"
#include "client/readout_text.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "render/readout.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG NAME_CHARS = 41;
// The description is rebuilt at most this often.
constexpr ULONG DESCRIBE_EVERY_MS = 1000;
// Room for "CPU n: 100 %, " for about 1,000 processors; more are counted,
// not listed. Static, so that it costs memory only once an assistive
// technology has asked for it.
constexpr size_t SUMMARY_CHARS = 24 * 1024;
char summary[SUMMARY_CHARS];
ULONG sinceDescribedMs = DESCRIBE_EVERY_MS;
// A resting tip follows the samples at most this often: a number that
// changes faster cannot be read, and each new text costs the desktop's
// tooltip a layout and a paint.
constexpr ULONG TIP_EVERY_MS = 1000;
ULONG sinceTipMs = TIP_EVERY_MS;

bool InPlot(POINTL ptl) {
    return ptl.x >= rclGraph.xLeft && ptl.x <= rclGraph.xRight && ptl.y >= rclGraph.yBottom && ptl.y <= rclGraph.yTop;
}

}  // namespace

MRESULT AnswerTipQuery(MPARAM mp1, MPARAM mp2) {
    const POINTL ptl{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    auto *query = static_cast<TIPQUERY *>(PVOIDFROMMP(mp2));
    const Readout r = ReadoutAt(ptl);
    if (query == nullptr || r.kind == RO_NONE) {
        return MRFROMLONG(FALSE);
    }
    FormatReadout(r, query->szText, sizeof query->szText);
    // The tip stays while the pointer is in the plot, or in the label strip
    // (the heat map's label column).
    if (InPlot(ptl))
        query->rclKeep = rclGraph;
    else if (ptl.x < rclGraph.xLeft)
        query->rclKeep = RECTL{rclVLabels.xLeft, rclGraph.yBottom, rclVLabels.xRight, rclGraph.yTop};
    else
        query->rclKeep =
            RECTL{rclGraph.xLeft, rclHLabels.yBottom + static_cast<LONG>(textHeight), rclGraph.xRight, rclHLabels.yTop};
    return MRFROMLONG(TRUE);
}

void NameGraph(HWND hwnd) {
    char name[NAME_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_UTILIZATION, NAME_CHARS, name);
    WinSetAccessible(hwnd, AROLE_CHART, name, nullptr);
}

// After each sample: a tip that shows follows the samples once a second, and
// while an assistive technology listens the description is renewed once a
// second.
void FollowReadouts(HWND hwnd) {
    const ULONG intervalMs = sampleIntervalMs.load(std::memory_order_relaxed);
    sinceTipMs = std::min(sinceTipMs + intervalMs, TIP_EVERY_MS);
    if (sinceTipMs >= TIP_EVERY_MS && WinRefreshTip(hwnd)) {
        sinceTipMs = 0;
    }
    if (!WinQueryAccessibilityActive()) {
        sinceDescribedMs = DESCRIBE_EVERY_MS;
        return;
    }
    if (sinceDescribedMs < DESCRIBE_EVERY_MS) {
        sinceDescribedMs += intervalMs;
        return;
    }
    sinceDescribedMs = 0;
    FormatSummary(summary, sizeof summary);
    WinSetAccessible(hwnd, AROLE_CHART, nullptr, summary);
}
