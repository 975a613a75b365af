#include "window_fixture.h"

#include <cstring>

namespace gfxtest {

namespace {

constexpr char CLIENT_CLASS[] = "GraphicsTestClient";

// The painter of the next WM_PAINT; the procedure runs it inside
// WinBeginPaint / WinEndPaint on the space it was given.
std::function<void(HPS)> pendingPainter;
HPS paintSpace = NULLHANDLE;
RECTL *paintRect = nullptr;
bool painted = false;

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL update{};
        const HPS hps = WinBeginPaint(hwnd, paintSpace, &update);
        if (pendingPainter) {
            pendingPainter(hps);
        }
        WinEndPaint(hps);
        if (paintRect != nullptr) {
            *paintRect = update;
        }
        painted = true;
        return nullptr;
    }
    if (msg == WM_ERASEBACKGROUND) {
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void ClientWindow::SetUp() {
    hab_ = TestAnchorBlock();
    static const BOOL registered = WinRegisterClass(hab_, CLIENT_CLASS, ClientProc, CS_SIZEREDRAW, 0);
    ASSERT_TRUE(registered);
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, CLIENT_CLASS, "graphics", 0, NULLHANDLE, 0, &client_);
    ASSERT_NE(frame_, NULLHANDLE);
    ASSERT_NE(client_, NULLHANDLE);
    // Size the frame so that the client is CX x CY: the frame's borders are
    // known only once it has a size, so correct until the client fits.
    RECTL rcl{};
    LONG frameCx = CX + 40, frameCy = CY + 60;
    WinSetWindowPos(frame_, NULLHANDLE, 50, 50, frameCx, frameCy, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The size has arrived when the store has the client's size.
        host::test::ProcessEventsUntil(
            [&] {
                WinQueryWindowRect(client_, &rcl);
                return host::test::BackingStoreImage(client_).size() == QSize(rcl.xRight, rcl.yTop);
            },
            1000);
        if (rcl.xRight == CX && rcl.yTop == CY) {
            break;
        }
        frameCx += CX - rcl.xRight;
        frameCy += CY - rcl.yTop;
        WinSetWindowPos(frame_, NULLHANDLE, 50, 50, frameCx, frameCy, SWP_SIZE | SWP_MOVE);
    }
    ASSERT_EQ(rcl.xRight, CX);
    ASSERT_EQ(rcl.yTop, CY);
    ASSERT_EQ(host::test::BackingStoreImage(client_).size(), QSize(CX, CY));
    // The paint the sizing asked for is done before the test draws.
    WinUpdateWindow(client_);
    const char font[] = "8.Helv";
    WinSetPresParam(client_, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font));
    hdc_ = WinOpenWindowDC(client_);
    ASSERT_NE(hdc_, NULLHANDLE);
    SIZEL size{0, 0};
    hps_ = GpiCreatePS(hab_, hdc_, &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    ASSERT_NE(hps_, NULLHANDLE);
    paintRect = &lastPaintRect_;
    FillPaper();
}

void ClientWindow::TearDown() {
    pendingPainter = nullptr;
    paintRect = nullptr;
    if (hps_ != NULLHANDLE) {
        GpiAssociate(hps_, NULLHANDLE);
        GpiDestroyPS(hps_);
    }
    if (frame_ != NULLHANDLE) {
        WinDestroyWindow(frame_);
    }
}

void ClientWindow::UseRgbMode(LONG line, LONG area) {
    ASSERT_TRUE(GpiCreateLogColorTable(hps_, 0, LCOLF_RGB, 0, 0, nullptr));
    LINEBUNDLE lb{};
    lb.lColor = line;
    ASSERT_TRUE(GpiSetAttrs(hps_, PRIM_LINE, LBB_COLOR, 0, &lb));
    AREABUNDLE ab{};
    ab.lColor = area;
    ASSERT_TRUE(GpiSetAttrs(hps_, PRIM_AREA, ABB_COLOR, 0, &ab));
}

// PAPER is no colour index, so the fill goes through a second space, in RGB
// mode, on the same device context; the test's own space stays as it is.
void ClientWindow::FillPaper() {
    SIZEL size{0, 0};
    const HPS rgb = GpiCreatePS(hab_, hdc_, &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    ASSERT_NE(rgb, NULLHANDLE);
    ASSERT_TRUE(GpiCreateLogColorTable(rgb, 0, LCOLF_RGB, 0, 0, nullptr));
    const RECTL all{0, 0, CX, CY};
    ASSERT_TRUE(WinFillRect(rgb, &all, PAPER));
    ASSERT_TRUE(GpiDestroyPS(rgb));
}

Pels ClientWindow::Inked(LONG ink) const {
    const QImage image = host::test::BackingStoreImage(client_);
    EXPECT_EQ(image.width(), CX);
    EXPECT_EQ(image.height(), CY);
    Pels pels;
    for (int row = 0; row < image.height(); ++row) {
        for (int x = 0; x < image.width(); ++x) {
            const LONG c = static_cast<LONG>(image.pixel(x, row) & 0xFFFFFF);
            const LONG y = CY - 1 - row;
            if (c == ink) {
                pels.insert({x, y});
            } else {
                EXPECT_EQ(c, PAPER) << "pel " << x << "," << y;
            }
        }
    }
    return pels;
}

void ClientWindow::PaintWith(std::function<void(HPS)> painter, const RECTL *invalid, HPS space) {
    pendingPainter = std::move(painter);
    paintSpace = space;
    painted = false;
    ASSERT_TRUE(WinInvalidateRect(client_, invalid, FALSE));
    ASSERT_TRUE(host::test::ProcessEventsUntil([] { return painted; }, 2000));
    pendingPainter = nullptr;
}

}  // namespace gfxtest
