#include "host/window/x11_blit.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <map>

#include "host/window/x11_shm.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace host::win::x11 {
namespace {

constexpr int STORE_DEPTH = 24;
constexpr int STORE_BPP = 32;

struct Blitter {
    Display *display = nullptr;
    GC gc = nullptr;
    Visual *visual = nullptr;
    // Per X window: whether it has the default visual and depth (asked once).
    std::map<unsigned long, bool> suitable;
};

Blitter &State() {
    static Blitter blitter;
    return blitter;
}

Display *QtDisplay() {
    auto *app = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app != nullptr ? app->display() : nullptr;
}

bool PelsLikeRgb32(Display *display, int screen) {
    const Visual *v = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != STORE_DEPTH || v->c_class != TrueColor || v->red_mask != 0xFF0000 ||
        v->green_mask != 0x00FF00 || v->blue_mask != 0x0000FF) {
        return false;
    }
    int count = 0;
    XPixmapFormatValues *formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; i++) {
        found = found || (formats[i].depth == STORE_DEPTH && formats[i].bits_per_pixel == STORE_BPP);
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return found;
}

bool Suitable(Blitter &b, unsigned long window) {
    auto it = b.suitable.find(window);
    if (it != b.suitable.end()) {
        return it->second;
    }
    XWindowAttributes attrs{};
    const bool ok =
        XGetWindowAttributes(b.display, window, &attrs) != 0 && attrs.depth == STORE_DEPTH && attrs.visual == b.visual;
    b.suitable.emplace(window, ok);
    return ok;
}

}  // namespace

void DecideDirectBlit() {
    Blitter &b = State();
    if (b.display != nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    Display *display = QtDisplay();
    if (display == nullptr) {
        return;
    }
    const int screen = DefaultScreen(display);
    if (!PelsLikeRgb32(display, screen)) {
        return;
    }
    b.display = display;
    b.visual = DefaultVisual(display, screen);
    b.gc = XCreateGC(display, RootWindow(display, screen), 0, nullptr);
    XSetGraphicsExposures(display, b.gc, False);
    DecideSharedStores(display);
}

bool DirectBlitEnabled() { return State().display != nullptr; }

bool PutRects(unsigned long window, const QImage &store, std::span<const QRect> device) {
    Blitter &b = State();
    if (b.display == nullptr || window == 0 || store.isNull() || !Suitable(b, window)) {
        return false;
    }
    // An image header over the store's own pels: nothing is copied or
    // allocated on the client side.
    XImage image{};
    image.width = store.width();
    image.height = store.height();
    image.format = ZPixmap;
    image.data = reinterpret_cast<char *>(const_cast<uchar *>(store.constBits()));
    image.byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
    image.bitmap_unit = STORE_BPP;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = STORE_BPP;
    image.depth = STORE_DEPTH;
    image.bytes_per_line = static_cast<int>(store.bytesPerLine());
    image.bits_per_pixel = STORE_BPP;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    if (XInitImage(&image) == 0) {
        return false;
    }
    // A store in a shared segment is named, not sent: the server reads the
    // pels when it handles the request. Nothing waits for that (no
    // completion event): every later change of these pels is followed by
    // a put of its own, so a put that reads pels drawn after it was queued
    // only shows them one put early.
    XShmSegmentInfo segment{};
    const uchar *base = nullptr;
    const bool shared = FindSegment(store.constBits(), segment.shmseg, base);
    segment.shmaddr = const_cast<char *>(reinterpret_cast<const char *>(base));
    image.obdata = reinterpret_cast<char *>(&segment);
    for (const QRect &changed : device) {
        const QRect r = changed & store.rect();
        if (r.isEmpty()) {
            continue;
        }
        const auto w = static_cast<unsigned>(r.width()), h = static_cast<unsigned>(r.height());
        if (shared) {
            XShmPutImage(b.display, window, b.gc, &image, r.x(), r.y(), r.x(), r.y(), w, h, False);
        } else {
            XPutImage(b.display, window, b.gc, &image, r.x(), r.y(), r.x(), r.y(), w, h);
        }
    }
    return true;
}

void Flush() {
    if (Display *display = State().display) {
        XFlush(display);
    }
}

}  // namespace host::win::x11
