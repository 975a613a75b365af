// The drawing work of one sample in the line view, at the size of a
// 1920 x 1080 client (--client=WxH for another): the band of the newest
// segment filled with the background, nine grid segments, sixteen series
// segments and the sweep cursor (a two-tone border and a red box). "Step"
// draws into the backing store only; "StepAndBlit" also lets Qt copy the
// dirty part to the screen; "Band", "Grid", "Series" and "Cursor" are the
// parts of a step alone, each over the 100 bands in turn as the steps go,
// so each meets memory as cold as a step does; "WholePlot" fills the whole
// plot once (a full redraw's background). "Label" is the cost of one text
// label of a full redraw, for comparison.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/graphics/graphics.h"
#include "host/window/window.h"

namespace {

LONG clientCx = 1920;
LONG clientCy = 1080;
// A plot rectangle like the layout gives for the client with labels on.
RECTL PLOT{48, 39, 1904, 1054};

HAB hab = NULLHANDLE;
HWND client = NULLHANDLE;
HPS hps = NULLHANDLE;

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL update{};
        WinEndPaint(WinBeginPaint(hwnd, hps, &update));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void SetLine(LONG rgb) {
    LINEBUNDLE lb{};
    lb.lColor = rgb;
    GpiSetAttrs(hps, PRIM_LINE, LBB_COLOR, 0, &lb);
}

void SetArea(LONG rgb) {
    AREABUNDLE ab{};
    ab.lColor = rgb;
    GpiSetAttrs(hps, PRIM_AREA, ABB_COLOR, 0, &ab);
}

void Line(LONG x0, LONG y0, LONG x1, LONG y1) {
    const POINTL a{x0, y0}, b{x1, y1};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
}

void Box(LONG x0, LONG y0, LONG x1, LONG y1) {
    const POINTL a{x0, y0}, b{x1, y1};
    GpiMove(hps, &a);
    GpiBox(hps, DRO_FILL, &b, 0, 0);
}

LONG X(LONG j) { return PLOT.xLeft + (PLOT.xRight - PLOT.xLeft) * j / 100; }
LONG Y(LONG v) { return PLOT.yBottom + (PLOT.yTop - PLOT.yBottom) * v / 100; }

LONG BandStart(LONG k) { return X((k + 99) % 100); }
LONG BandEnd(LONG k) { return k != 0 ? X(k) - 1 : PLOT.xRight; }

void DrawBand(LONG k) {
    SetArea(0xCCCCCC);
    Box(BandStart(k), PLOT.yBottom, BandEnd(k), PLOT.yTop);
}

void DrawGrid(LONG k) {
    const LONG h = PLOT.yTop - PLOT.yBottom;
    SetLine(0x808080);
    for (LONG i = 1; i <= 9; ++i) {
        const LONG y = PLOT.yBottom + h * i / 10;
        Line(BandStart(k), y, BandEnd(k), y);
    }
}

void DrawSeries(LONG k) {
    const LONG p = (k + 99) % 100;
    for (LONG s = 0; s < 16; ++s) {
        SetLine(0x010101 * (s * 13));
        Line(BandStart(k), Y((s * 7 + p * 3) % 101), BandEnd(k), Y((s * 11 + k * 5) % 101));
    }
}

// The sweep cursor at x(k): a border one pel outside its box, then red.
void DrawCursor(LONG k) {
    const LONG x = X(k);
    const LONG cw = (PLOT.xRight - PLOT.xLeft) / 200;
    const POINTL first[] = {{x, PLOT.yTop + 1}, {x + cw, PLOT.yTop + 1}};
    const POINTL second[] = {{x + cw, PLOT.yBottom - 1}, {x + cw, PLOT.yTop}};
    const POINTL start1{x, PLOT.yBottom}, start2{x, PLOT.yBottom - 1};
    SetLine(0x808080);
    GpiMove(hps, &start1);
    GpiPolyLine(hps, 2, first);
    SetLine(0xFFFFFF);
    GpiMove(hps, &start2);
    GpiPolyLine(hps, 2, second);
    SetArea(0xFF0000);
    Box(x + 1, PLOT.yBottom, x + cw - 1, PLOT.yTop);
}

void DrawStep(LONG k) {
    DrawBand(k);
    DrawGrid(k);
    DrawSeries(k);
    DrawCursor(k);
}

template <void (*Part)(LONG)>
void Steps(benchmark::State &state) {
    LONG k = 0;
    for (auto _ : state) {
        Part(k);
        k = (k + 1) % 100;
    }
    QCoreApplication::processEvents();
}
BENCHMARK(Steps<DrawBand>)->Name("Band")->Unit(benchmark::kMicrosecond);
BENCHMARK(Steps<DrawGrid>)->Name("Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(Steps<DrawSeries>)->Name("Series")->Unit(benchmark::kMicrosecond);
BENCHMARK(Steps<DrawCursor>)->Name("Cursor")->Unit(benchmark::kMicrosecond);

void WholePlot(benchmark::State &state) {
    SetArea(0xCCCCCC);
    for (auto _ : state) {
        Box(PLOT.xLeft, PLOT.yBottom, PLOT.xRight, PLOT.yTop);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(WholePlot)->Unit(benchmark::kMicrosecond);

void Step(benchmark::State &state) {
    LONG k = 0;
    for (auto _ : state) {
        DrawStep(k);
        k = (k + 1) % 100;
    }
    QCoreApplication::processEvents();
}
BENCHMARK(Step)->Unit(benchmark::kMicrosecond);

void StepAndBlit(benchmark::State &state) {
    LONG k = 0;
    for (auto _ : state) {
        DrawStep(k);
        QCoreApplication::processEvents();
        k = (k + 1) % 100;
    }
}
BENCHMARK(StepAndBlit)->Unit(benchmark::kMicrosecond);

// One label of the axis: the extent query and the erase-and-draw of
// DrawLabel, in the window's font, centred in a label rectangle.
void Label(benchmark::State &state) {
    CHARBUNDLE cb{};
    cb.lBackColor = 0xCCCCCC;
    GpiSetAttrs(hps, PRIM_CHAR, CBB_COLOR | CBB_BACK_COLOR, 0, &cb);
    for (auto _ : state) {
        RECTL rcl{6, 500, 27, 513};
        WinDrawText(hps, -1, "100", &rcl, 0, 0, DT_QUERYEXTENT | DT_TEXTATTRS | DT_CENTER | DT_VCENTER);
        WinDrawText(hps, -1, "100", &rcl, 0, 0, DT_ERASERECT | DT_VCENTER | DT_CENTER | DT_TEXTATTRS);
        benchmark::DoNotOptimize(rcl);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(Label)->Unit(benchmark::kMicrosecond);

bool CreateClient() {
    hab = WinInitialize(0);
    if (hab == NULLHANDLE || WinCreateMsgQueue(hab, 0) == NULLHANDLE ||
        !WinRegisterClass(hab, "DrawingBench", ClientProc, CS_SIZEREDRAW, 0)) {
        return false;
    }
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "DrawingBench", "bench", 0, NULLHANDLE, 0, &client);
    if (frame == NULLHANDLE) {
        return false;
    }
    // The frame's borders are known once it has a size: correct until the
    // client has the size wanted.
    LONG frameCx = clientCx, frameCy = clientCy;
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, frameCx, frameCy, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    for (int attempt = 0; attempt < 20; ++attempt) {
        QCoreApplication::processEvents();
        RECTL rcl{};
        WinQueryWindowRect(client, &rcl);
        if (rcl.xRight != clientCx || rcl.yTop != clientCy) {
            frameCx += clientCx - rcl.xRight;
            frameCy += clientCy - rcl.yTop;
            WinSetWindowPos(frame, NULLHANDLE, 0, 0, frameCx, frameCy, SWP_SIZE | SWP_MOVE);
        }
    }
    SIZEL size{0, 0};
    hps = GpiCreatePS(hab, WinOpenWindowDC(client), &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    return hps != NULLHANDLE && GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
}

}  // namespace

// --client=WxH: the client's size (taken out of the arguments); the plot
// keeps the margins it has in a 1920 x 1080 client.
void TakeClientSize(int &argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        int cx = 0, cy = 0;
        if (std::sscanf(argv[i], "--client=%dx%d", &cx, &cy) == 2 && cx > 100 && cy > 100) {
            clientCx = cx;
            clientCy = cy;
            PLOT = RECTL{48, 39, cx - 16, cy - 26};
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            return;
        }
    }
}

int main(int argc, char **argv) {
    TakeClientSize(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!CreateClient()) {
        return 1;
    }
    RECTL rcl{};
    WinQueryWindowRect(client, &rcl);
    benchmark::AddCustomContext("client", std::to_string(rcl.xRight) + "x" + std::to_string(rcl.yTop));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
