// The drawing work of one sample in the line view, at the size of a
// 1920 x 1080 client (--client=WxH for another): the band of the newest
// segment filled with the background, nine grid segments, sixteen series
// segments and the sweep cursor (a two-tone border and a red box). "Step"
// draws into the backing store only; "StepAndBlit" also lets Qt copy the
// dirty part to the screen; "Band", "Grid", "Series" and "Cursor" are the
// parts of a step alone, each over the 100 bands in turn as the steps go,
// so each meets memory as cold as a step does; "WholePlot" fills the whole
// plot once (a full redraw's background). "Label" is the cost of one text
// label of a full redraw, for comparison. "ColdStep" meets the caches as
// the program does a sample after the last step, "SleptStep" also sleeps
// between steps as the program's thread does (its TLB is then cold).
//
// --store=KIND puts the client's backing store in memory of another kind,
// to tell what the memory costs from what the drawing costs: "pages"
// (ordinary 4 KiB pages of the process's own, as a QImage has), "shm" (a
// System V shared segment, as a store the X server attaches is), "huge"
// (anonymous memory advised to take transparent huge pages; the context
// line "store" says how much of it got them).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include "bench/cache_eviction.h"
#include "host/graphics/graphics.h"
#include "host/window/surface.h"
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

// A step as the program meets it, a sample (150 ms) after the last: the
// caches and the TLB hold other work's lines and pages by then (untimed
// between steps).
void ColdStep(benchmark::State &state) {
    LONG k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches(k);
        state.ResumeTiming();
        DrawStep(k);
        k = (k + 1) % 100;
    }
    QCoreApplication::processEvents();
}
BENCHMARK(ColdStep)->Unit(benchmark::kMicrosecond);

// The same a sample apart: the thread sleeps between steps as the
// program's does, so the processor may go idle and its TLB be emptied.
void SleptStep(benchmark::State &state) {
    LONG k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches(k);
        usleep(150000);
        state.ResumeTiming();
        DrawStep(k);
        k = (k + 1) % 100;
    }
    QCoreApplication::processEvents();
}
BENCHMARK(SleptStep)->Unit(benchmark::kMicrosecond)->Iterations(60);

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

// Memory of the kind asked for, page-aligned and zeroed; nullptr on failure.
uchar *StoreMemory(const std::string &kind, size_t bytes) {
    if (kind == "shm") {
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            return nullptr;
        }
        void *addr = shmat(id, nullptr, 0);
        shmctl(id, IPC_RMID, nullptr);
        return addr == reinterpret_cast<void *>(-1) ? nullptr : static_cast<uchar *>(addr);
    }
    // 2 MiB-aligned, so every whole huge page of it can be one.
    constexpr size_t HUGE_PAGE = size_t{2} << 20;
    const size_t mapped = bytes + HUGE_PAGE;
    void *addr = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (addr == MAP_FAILED) {
        return nullptr;
    }
    auto *aligned = reinterpret_cast<uchar *>((reinterpret_cast<uintptr_t>(addr) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1));
    if (kind == "huge") {
        madvise(aligned, bytes, MADV_HUGEPAGE);
    } else {
        madvise(aligned, bytes, MADV_NOHUGEPAGE);
    }
    std::memset(aligned, 0, bytes);  // fault every page in now
    return aligned;
}

// The process's AnonHugePages and Shmem lines of /proc/self/smaps_rollup.
std::string MemoryKinds() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line, kinds;
    while (std::getline(rollup, line)) {
        if (line.rfind("AnonHugePages:", 0) == 0 || line.rfind("Shmem:", 0) == 0) {
            kinds += (kinds.empty() ? "" : ", ") + line.substr(0, line.find(':')) + " " +
                     line.substr(line.find_first_not_of(' ', line.find(':') + 1));
        }
    }
    return kinds;
}

// Moves the client's store into memory of this kind, keeping its pels and
// attributes (the memory is never freed: the bench ends with it).
bool MoveStore(const std::string &kind) {
    QImage *store = host::BackingStore(client);
    if (store == nullptr || store->isNull()) {
        return false;
    }
    const auto bytes = static_cast<size_t>(store->sizeInBytes());
    uchar *pels = StoreMemory(kind, bytes);
    if (pels == nullptr) {
        return false;
    }
    std::memcpy(pels, store->constBits(), bytes);
    QImage moved(pels, store->width(), store->height(), store->bytesPerLine(), store->format());
    moved.setDevicePixelRatio(store->devicePixelRatio());
    moved.setDotsPerMeterX(store->dotsPerMeterX());
    moved.setDotsPerMeterY(store->dotsPerMeterY());
    *store = moved;
    return true;
}

}  // namespace

// --store=KIND (taken out of the arguments): "" keeps the store as made.
std::string TakeStoreKind(int &argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--store=", 8) == 0) {
            std::string kind = argv[i] + 8;
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            return kind;
        }
    }
    return {};
}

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
    const std::string storeKind = TakeStoreKind(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!CreateClient()) {
        return 1;
    }
    if (!storeKind.empty()) {
        if (storeKind != "pages" && storeKind != "shm" && storeKind != "huge") {
            std::fprintf(stderr, "bench_drawing: --store= takes pages, shm or huge, not \"%s\"\n", storeKind.c_str());
            return 2;
        }
        if (!MoveStore(storeKind)) {
            std::fprintf(stderr, "bench_drawing: no store in %s memory\n", storeKind.c_str());
            return 1;
        }
        benchmark::AddCustomContext("store", storeKind + " (" + MemoryKinds() + ")");
    }
    RECTL rcl{};
    WinQueryWindowRect(client, &rcl);
    benchmark::AddCustomContext("client", std::to_string(rcl.xRight) + "x" + std::to_string(rcl.yTop));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
