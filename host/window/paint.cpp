// Painting: window device contexts, the invalid region, WinBeginPaint /
// WinEndPaint, and the surface seam that the graphics layer draws through.
// Every client window's backing store is the device behind its DC; drawing
// marks what it changed dirty, and the widget copies that part to the screen
// the next time Qt runs its events (at the latest when the thread waits).
#include "host/window/paint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <map>

#include "host/raster/pels.h"
#include "host/raster/raster.h"
#include "host/window/coords.h"
#include "host/window/direct_paint.h"
#include "host/window/errors.h"
#include "host/window/queue.h"
#include "host/window/surface.h"
#include "host/window/x11_shm.h"

namespace host::win {
namespace {

// Device contexts get their own numbers so that a DC is never taken for a
// window by mistake.
constexpr HDC DC_BASE = 0x00100000;

struct ActivePaint {
    HWND hwnd;
    bool cached;
};
std::map<HPS, ActivePaint> &ActivePaints() {
    static std::map<HPS, ActivePaint> paints;
    return paints;
}

// With the rasterizer, so that the erased pels are exactly those drawing
// covers at any ratio.
void FillWindowColour(Window &w, const QRegion &region) {
    const QRect all = host::gfx::PelRect(*w.store);
    host::gfx::Rasterizer(*w.store, &region)
        .FillBox({all.left(), all.top()}, {all.right(), all.bottom()},
                 static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)));
    host::MarkDirty(w.hwnd, region.boundingRect());
}

}  // namespace

void Invalidate(Window &w, const QRegion &region, bool erase) {
    if (!w.store) {
        return;
    }
    const QRegion clipped = region & host::gfx::PelRect(*w.store);
    if (clipped.isEmpty()) {
        return;
    }
    w.invalid += clipped;
    w.erasePending = w.erasePending || erase;
    if (w.queue) {
        w.queue->NeedsPaint(w.hwnd);
    }
}

void ResizeStore(Window &w, int width, int height) {
    const qreal ratio = StoreRatio();
    const int cx = std::max(width, 0);
    const int cy = std::max(height, 0);
    const int deviceCx = host::gfx::DeviceEdge(cx, ratio), deviceCy = host::gfx::DeviceEdge(cy, ratio);
    // In memory shared with the X server where it offers it, so the pels
    // are held once and never copied through the socket.
    auto store = std::make_unique<QImage>(x11::NewSharedStore(deviceCx, deviceCy));
    if (store->isNull()) {
        *store = QImage(deviceCx, deviceCy, QImage::Format_RGB32);
    }
    store->setDevicePixelRatio(ratio);
    if (!store->isNull()) {
        // Text drawn in points lands at the screen's DPI per pel: the
        // store's device pixel ratio scales it on to the device pixels.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
        store->setDotsPerMeterX(qRound(dpi / 0.0254));
        store->setDotsPerMeterY(qRound(dpi / 0.0254));
        store->fill(static_cast<QRgb>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)));
        if (w.store && !w.store->isNull()) {
            QPainter p(store.get());
            p.drawImage(QPointF(0, cy - host::gfx::PelSize(*w.store).height()), *w.store);
        }
    }
    w.store = std::move(store);
    w.invalid &= host::gfx::PelRect(*w.store);
}

}  // namespace host::win

namespace host {

HWND WindowFromDC(HDC hdc) {
    if (hdc <= win::DC_BASE) {
        return 0;
    }
    const win::Window *w = win::Find(hdc - win::DC_BASE);
    return w != nullptr && w->hdc == hdc ? w->hwnd : 0;
}

QImage *BackingStore(HWND hwnd) {
    win::Window *w = win::Find(hwnd);
    return w != nullptr ? w->store.get() : nullptr;
}

const QRegion *PaintClip(HWND hwnd) {
    const win::Window *w = win::Find(hwnd);
    return w != nullptr ? w->paintClip.get() : nullptr;
}

void MarkDirty(HWND hwnd, const QRect &rect) {
    const win::Window *w = win::Find(hwnd);
    if (w == nullptr || !w->widget || rect.isEmpty()) {
        return;
    }
    if (win::SendsDirectly(*w)) {
        win::NoteDirectDirty(hwnd, rect);
        return;
    }
    w->widget->update(rect);
}

}  // namespace host

using host::win::Window;

namespace {

// The window, when it is one that paints (it has a backing store).
Window *ResolvePainting(HWND hwnd) {
    Window *w = host::win::Resolve(hwnd);
    if (w != nullptr && !w->store) {
        host::SetError(PMERR_INVALID_PARAMETER, "the window has no backing store");
        return nullptr;
    }
    return w;
}

}  // namespace

HDC WinOpenWindowDC(HWND hwnd) {
    Window *w = ResolvePainting(hwnd);
    if (w == nullptr) {
        return 0;
    }
    w->hdc = host::win::DC_BASE + hwnd;
    return w->hdc;
}

HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL *prclPaint) {
    Window *w = ResolvePainting(hwnd);
    if (w == nullptr) {
        return 0;
    }
    return host::Guarded<HPS>(0, [&]() -> HPS {
        const QRegion region = w->invalid;
        w->invalid = QRegion();
        w->paintClip = std::make_unique<QRegion>(region);
        const bool cached = hps == 0;
        if (cached) {
            hps = host::CreateCachedPS(hwnd);
        }
        if (hps == 0) {
            w->paintClip.reset();
            return 0;
        }
        host::win::ActivePaints()[hps] = {hwnd, cached};
        RECTL bounds = region.isEmpty()
                           ? RECTL{0, 0, 0, 0}
                           : host::FromQtRect(region.boundingRect(), host::gfx::PelSize(*w->store).height());
        if (prclPaint != nullptr) {
            *prclPaint = bounds;
        }
        if (w->erasePending && !region.isEmpty()) {
            // The frame asks its client to erase before it paints; a client
            // that answers FALSE leaves the erasing to the frame.
            w->erasePending = false;
            MRESULT erased =
                host::win::CallProc(hwnd, WM_ERASEBACKGROUND, MPFROMLONG(static_cast<LONG>(hps)), &bounds, true);
            if (Window *again = host::win::Find(hwnd); again != nullptr && erased != nullptr) {
                host::win::FillWindowColour(*again, region);
            }
        }
        return hps;
    });
}

BOOL WinEndPaint(HPS hps) {
    auto &paints = host::win::ActivePaints();
    auto it = paints.find(hps);
    if (it == paints.end()) {
        host::SetError(PMERR_INVALID_PARAMETER, "no paint in progress for this presentation space");
        return FALSE;
    }
    const host::win::ActivePaint paint = it->second;
    paints.erase(it);
    if (Window *w = host::win::Find(paint.hwnd)) {
        w->paintClip.reset();
    }
    if (paint.cached) {
        host::ReleaseCachedPS(hps);
    }
    return TRUE;
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren) {
    Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        if (w->store) {
            const QRect all = host::gfx::PelRect(*w->store);
            const QRegion region = prcl != nullptr ? QRegion(host::ToQtRect(*prcl, all.height())) : QRegion(all);
            host::win::Invalidate(*w, region, false);
        }
        // A frame repaints its children with it (it has no store of its
        // own); they are erased first, as when the frame is uncovered.
        if (fIncludeChildren != FALSE || w->kind == host::win::Kind::Frame) {
            for (HWND child : host::win::ChildrenOf(hwnd)) {
                Window *c = host::win::Find(child);
                if (c != nullptr && c->store && (fIncludeChildren != FALSE || prcl == nullptr)) {
                    host::win::Invalidate(*c, QRegion(host::gfx::PelRect(*c->store)),
                                          w->kind == host::win::Kind::Frame);
                }
            }
        }
        if (w->widget && !host::win::SendsDirectly(*w)) {
            w->widget->update();
        }
        return TRUE;
    });
}

BOOL WinUpdateWindow(HWND hwnd) {
    Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    std::vector<HWND> targets{hwnd};
    for (HWND child : host::win::ChildrenOf(hwnd)) {
        targets.push_back(child);
    }
    for (HWND target : targets) {
        const Window *t = host::win::Find(target);
        if (t != nullptr && !t->invalid.isEmpty()) {
            host::win::CallProc(target, WM_PAINT, nullptr, nullptr, true);
        }
    }
    return TRUE;
}
