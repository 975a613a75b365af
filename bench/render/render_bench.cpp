// Microseconds per DrawGraph call: a full redraw and the step after a
// sample, in the bar, line and heat-map views, for an 800 x 400, a
// 1920 x 1080 and a 3840 x 2160 client at 16 processors and, for the views
// of many processors, at 256 and 1,024. Beside them what the readouts cost
// at those counts: one tooltip's reading and text over a heat-map row or a
// bar (a resting tip does this after every sample), and the accessible
// description (once a second while an assistive technology listens). Run
// on the offscreen platform with the test fonts.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/cache_eviction.h"
#include "client/readout_text.h"
#include "host/graphics/graphics.h"
#include "host/window/resource.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/layout.h"
#include "render/readout.h"
#include "render/ring.h"
#include "resources/resources.h"
#include "sampling/sampler.h"

namespace {

struct Client {
    HWND hwnd;
    HPS hps;
};

MRESULT BenchClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

Client CreateClient(LONG cx, LONG cy) {
    static char font[] = "8.Helv";
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "RenderBenchClient", "", WS_VISIBLE, 0, 0, cx, cy, NULLHANDLE,
                                      HWND_TOP, 1, nullptr, nullptr);
    WinSetPresParam(hwnd, PP_FONTNAMESIZE, sizeof font, font);
    SIZEL size{0, 0};
    const HPS hps = GpiCreatePS(hab, WinOpenWindowDC(hwnd), &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    return {hwnd, hps};
}

const Client &ClientOfWidth(LONG cx) {
    static const Client small = CreateClient(800, 400);
    static const Client large = CreateClient(1920, 1080);
    static const Client uhd = CreateClient(3840, 2160);
    return cx == 800 ? small : cx == 1920 ? large : uhd;
}

// A ring full of varied values, so every bar and segment has its own height.
void FillRing(ULONG cpus) {
    cpuCount = shownCount = cpus;
    for (ULONG i = 0; i < cpus; ++i) {
        shownCpu[i] = i;
        cpuStatus[i].store(CPU_ONLINE, std::memory_order_relaxed);
    }
    for (ULONG r = 0; r < HISTORY_ROWS; ++r)
        for (ULONG s = 0; s < HISTORY_SLOTS; ++s)
            utilHistory[r * HISTORY_SLOTS + s].store((r * 37 + s * 53) % 101, std::memory_order_relaxed);
    for (ULONG e = 0; e < 17; ++e)
        colorTable[e].rgb = static_cast<LONG>(0x203040 + e * 0x0A0B0C);
}

void DrawView(benchmark::State &state, ULONG view, BOOL fIncremental) {
    const LONG cx = static_cast<LONG>(state.range(0)), cy = static_cast<LONG>(state.range(1));
    const Client &client = ClientOfWidth(cx);
    FillRing(static_cast<ULONG>(state.range(2)));
    displayFlags = view | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
    ComputeLayout(client.hps, client.hwnd, cx, cy);
    ULONG k = 0;
    for (auto _ : state) {
        // Each step follows a new sample, as the sampler advances the slot.
        k = (k + 1) % HISTORY_SLOTS;
        sampleIndex.store(k, std::memory_order_relaxed);
        completeSlot = k;  // as the client's tick sets it
        DrawGraph(client.hps, fIncremental);
    }
}

// The line view's step on a quiet machine (every value 0 to 3 %), with the
// caches emptied between steps (untimed): what a sample costs the window
// thread of a copy on an idle desktop.
void BM_LineStepQuietCold(benchmark::State &state) {
    const LONG cx = static_cast<LONG>(state.range(0)), cy = static_cast<LONG>(state.range(1));
    const Client &client = ClientOfWidth(cx);
    FillRing(static_cast<ULONG>(state.range(2)));
    for (ULONG r = 0; r < HISTORY_ROWS; ++r)
        for (ULONG s = 0; s < HISTORY_SLOTS; ++s)
            utilHistory[r * HISTORY_SLOTS + s].store((r + s) % 4, std::memory_order_relaxed);
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
    ComputeLayout(client.hps, client.hwnd, cx, cy);
    completeSlot = 0;
    DrawGraph(client.hps, FALSE);
    ULONG k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches(k);
        k = (k + 1) % HISTORY_SLOTS;
        sampleIndex.store(k, std::memory_order_relaxed);
        completeSlot = k;
        state.ResumeTiming();
        DrawGraph(client.hps, TRUE);
    }
}

void BM_BarFull(benchmark::State &state) { DrawView(state, DF_BAR, FALSE); }
void BM_BarStep(benchmark::State &state) { DrawView(state, DF_BAR, TRUE); }
void BM_LineFull(benchmark::State &state) { DrawView(state, DF_LINE, FALSE); }
void BM_LineStep(benchmark::State &state) { DrawView(state, DF_LINE, TRUE); }
void BM_HeatFull(benchmark::State &state) { DrawView(state, DF_HEAT, FALSE); }
void BM_HeatStep(benchmark::State &state) { DrawView(state, DF_HEAT, TRUE); }

// The tip's reading and text at the middle of the plot, a few slots behind
// the cursor, after each sample.
void ReadAndFormat(benchmark::State &state, ULONG view) {
    const LONG cx = static_cast<LONG>(state.range(0)), cy = static_cast<LONG>(state.range(1));
    const Client &client = ClientOfWidth(cx);
    FillRing(static_cast<ULONG>(state.range(2)));
    displayFlags = view | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
    ComputeLayout(client.hps, client.hwnd, cx, cy);
    samplesShown = HISTORY_SLOTS;
    const POINTL at{(rclGraph.xLeft + rclGraph.xRight) / 2, (rclGraph.yBottom + rclGraph.yTop) / 2};
    char text[TIP_TEXT_CHARS];
    ULONG k = 0;
    for (auto _ : state) {
        k = (k + 1) % HISTORY_SLOTS;
        completeSlot = k;
        const Readout r = ReadoutAt(at);
        FormatReadout(r, text, sizeof text);
        benchmark::DoNotOptimize(text);
    }
}

void BM_TipHeat(benchmark::State &state) { ReadAndFormat(state, DF_HEAT); }
void BM_TipBar(benchmark::State &state) { ReadAndFormat(state, DF_BAR); }

void BM_Describe(benchmark::State &state) {
    FillRing(static_cast<ULONG>(state.range(2)));
    displayFlags = DF_HEAT;
    static char summary[24 * 1024];
    for (auto _ : state) {
        FormatSummary(summary, sizeof summary);
        benchmark::DoNotOptimize(summary);
    }
}

#define CLIENT_SIZES Args({800, 400, 16})->Args({1920, 1080, 16})->Args({3840, 2160, 16})->Unit(benchmark::kMicrosecond)
#define MANY_CPUS Args({800, 400, 256})->Args({1920, 1080, 256})->Args({800, 400, 1024})->Args({1920, 1080, 1024})
BENCHMARK(BM_BarFull)->CLIENT_SIZES->MANY_CPUS;
BENCHMARK(BM_BarStep)->CLIENT_SIZES->MANY_CPUS;
BENCHMARK(BM_LineFull)->CLIENT_SIZES;
BENCHMARK(BM_LineStep)->CLIENT_SIZES;
BENCHMARK(BM_LineStepQuietCold)->CLIENT_SIZES->Iterations(400);
BENCHMARK(BM_HeatFull)->MANY_CPUS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeatStep)->MANY_CPUS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TipHeat)->MANY_CPUS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TipBar)->MANY_CPUS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Describe)
    ->Args({0, 0, 16})
    ->Args({0, 0, 256})
    ->Args({0, 0, 1024})
    ->Args({0, 0, 8192})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELDRAKE_FONTS_CONF, 0);
    HostBindModule(&veldrakeModule);
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "RenderBenchClient", BenchClientWndProc, 0, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
