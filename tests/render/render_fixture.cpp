/*
 * Gives the render tests one real client window and a pixel image to compare it with. The window
 * and its presentation space are created on first use and then shared by every test, so SetUp puts
 * the global display state and the ring back to fixed values and repaints the client before each
 * one. A test then adjusts that state through the static helpers, draws through ClientPS(), and
 * compares Image::Capture() with an Image it has built by hand. Image keeps Qt's top-down rows
 * inside but takes bottom-left coordinates, matching the presentation space.
 */
#include "tests/render/render_fixture.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "host/graphics/graphics.h"
#include "host/window/resource.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "render/ring.h"
#include "resources/resources.h"
#include "sampling/sampler.h"

namespace rendertest {

namespace {

struct ClientWindow {
    HMQ hmq = NULLHANDLE;
    HWND hwnd = NULLHANDLE;
    HDC hdc = NULLHANDLE;
    HPS hps = NULLHANDLE;
};

MRESULT TestClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        // The tests draw outside paints; a paint only validates.
        RECTL rcl;
        // The begin/end pair clears the update region; without it WM_PAINT would keep coming back.
        WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, &rcl));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

const ClientWindow &Window() {
    // Initialised once, by whichever of Client() or ClientPS() is called first; later calls return
    // the same handles.
    static const ClientWindow window = [] {
        ClientWindow w;
        HostBindModule(&veldrakeModule);
        hab = WinInitialize(0);
        w.hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "RenderTestClient", TestClientWndProc, CS_SIZEREDRAW, 0);
        w.hwnd = WinCreateWindow(HWND_DESKTOP, "RenderTestClient", "", WS_VISIBLE, 0, 0, CLIENT_CX, CLIENT_CY,
                                 NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        static char font[] = "8.Helv";
        WinSetPresParam(w.hwnd, PP_FONTNAMESIZE, sizeof font, font);
        w.hdc = WinOpenWindowDC(w.hwnd);
        SIZEL size{0, 0};
        w.hps = GpiCreatePS(hab, w.hdc, &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
        // Switches the space from colour indices to RGB values, so constants such as MARK can be
        // passed as colours directly.
        GpiCreateLogColorTable(w.hps, 0, LCOLF_RGB, 0, 0, nullptr);
        return w;
    }();
    return window;
}

}  // namespace

HWND Client() { return Window().hwnd; }
HPS ClientPS() { return Window().hps; }
LONG HiBack() { return WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0); }
LONG HiFore() { return WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEFOREGROUND, 0); }

Image::Image() : image_(CLIENT_CX, CLIENT_CY, QImage::Format_RGB32) { image_.fill(static_cast<QRgb>(MARK)); }

Image::Image(QImage qtImage) : image_(std::move(qtImage)) {}

Image Image::Capture() { return Image(host::test::BackingStoreImage(Client())); }

LONG Image::Width() const { return image_.width(); }
LONG Image::Height() const { return image_.height(); }

LONG Image::At(LONG x, LONG y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    // Row 0 is the bottom: in an image 360 high, y = 0 reads Qt row 359. Masking off alpha keeps
    // every real colour distinct from the -1 returned outside the image.
    return static_cast<LONG>(image_.pixel(x, Height() - 1 - y) & 0xFFFFFF);
}

void Image::Set(LONG x, LONG y, LONG rgb) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    image_.setPixel(x, Height() - 1 - y, 0xFF000000u | static_cast<QRgb>(rgb));
}

void Image::Fill(LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
    for (LONG y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (LONG x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            Set(x, y, rgb);
}

// The strips never overlap, so their order is free: both top corners get the first colour, both
// bottom corners the second.
void Image::Border(LONG l, LONG b, LONG r, LONG t, LONG first, LONG second) {
    Fill(l - 1, b, l - 1, t + 1, first);
    Fill(l - 1, t + 1, r + 1, t + 1, first);
    Fill(l - 1, b - 1, r + 1, b - 1, second);
    Fill(r + 1, b - 1, r + 1, t, second);
}

// Equal images give an empty string, which EXPECT_IMAGE_EQ relies on. Counting goes on past
// maxReported, so the total is complete even when the list is cut short.
std::string Image::Diff(const Image &other, int maxReported) const {
    if (Width() != other.Width() || Height() != other.Height())
        return "images differ in size";
    std::ostringstream out;
    int count = 0;
    for (LONG y = 0; y < Height(); ++y)
        for (LONG x = 0; x < Width(); ++x)
            if (At(x, y) != other.At(x, y)) {
                if (count < maxReported)
                    out << "(" << x << ", " << y << "): expected " << std::hex << At(x, y) << ", got " << other.At(x, y)
                        << std::dec << "\n";
                ++count;
            }
    if (count > 0)
        out << count << " pels differ";
    return out.str();
}

void RenderTest::SetUp() {
    ASSERT_NE(ClientPS(), NULLHANDLE);
    for (auto &v : utilHistory)
        v.store(0, std::memory_order_relaxed);
    sampleIndex.store(0, std::memory_order_relaxed);
    completeSlot = 0;
    ShowCpus(2);
    legendRows = 1;  // a test of many processors may have laid out more
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS;
    colorTable[0].rgb = BG;
    for (ULONG e = 1; e <= 16; ++e)
        colorTable[e].rgb = SeriesRgb(e);
    for (auto &f : frozenUtil)
        f = 0;
    FillClient(MARK);
}

void RenderTest::FillClient(LONG rgb) {
    AREABUNDLE ab{};
    ab.lColor = rgb;
    GpiSetAttrs(ClientPS(), PRIM_AREA, ABB_COLOR, 0, &ab);
    // GpiBox includes both corners, hence the - 1.
    const POINTL from{0, 0}, to{CLIENT_CX - 1, CLIENT_CY - 1};
    GpiMove(ClientPS(), &from);
    GpiBox(ClientPS(), DRO_FILL, &to, 0, 0);
}

void RenderTest::UseWorkedExample() {
    displayFlags = DF_LINE | DF_TITLE | DF_HLABELS | DF_VLABELS | DF_GRID;
    ShowCpus(2);
    LayoutForTextSize(13, 18, 400, 300);
}

void RenderTest::SetGraph(LONG x, LONG y, LONG w, LONG h) { rclGraph = {x, y, x + w, y + h}; }

void RenderTest::SetValue(ULONG series, ULONG slot, ULONG value) {
    // Each series owns a run of HISTORY_SLOTS values, so slot must stay below that or the write
    // lands in another row.
    utilHistory[SeriesRow(series) * HISTORY_SLOTS + slot].store(value, std::memory_order_relaxed);
}

void RenderTest::ShowCpus(ULONG n) {
    cpuCount = shownCount = n;
    for (ULONG s = 0; s < n; ++s)
        shownCpu[s] = s;
}

void RenderTest::SetNewest(ULONG slot) {
    // Both indices move together, so the newest sample also counts as complete.
    sampleIndex.store(slot, std::memory_order_relaxed);
    completeSlot = slot;
}

}  // namespace rendertest
