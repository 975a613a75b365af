// Window positions and sizes. Frames are placed in desktop coordinates,
// other windows in their parent's; every rectangle is in pels with the
// origin at the bottom left.
#include <QCursor>

#include "host/raster/pels.h"
#include "host/window/coords.h"
#include "host/window/errors.h"
#include "host/window/frame.h"
#include "host/window/records.h"
#include "host/window/x11_blit.h"

namespace host::win {
namespace {

struct Placement {
    LONG x, y, cx, cy;  // desktop coordinates
};

Placement PlacementOf(const Window &w) {
    if (w.kind == Kind::Frame) {
        return {w.pos.x, w.pos.y, w.pos.cx, w.pos.cy};
    }
    if (const QWidget *widget = w.widget.data(); widget != nullptr) {
        const QPoint g = widget->mapToGlobal(QPoint(0, 0));
        const QSize size = w.store ? host::gfx::PelSize(*w.store) : widget->size();
        return {g.x(), ScreenHeight() - g.y() - size.height(), size.width(), size.height()};
    }
    // Records without a widget sit at their parent's origin.
    if (const Window *parent = Find(w.parent)) {
        const Placement p = PlacementOf(*parent);
        return {p.x, p.y, 0, 0};
    }
    return {0, 0, 0, 0};
}

// The desktop position of a window's origin; the desktop and the object
// window are at (0, 0).
bool OriginOf(HWND hwnd, LONG &x, LONG &y) {
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
        x = y = 0;
        return true;
    }
    const Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return false;
    }
    const Placement p = PlacementOf(*w);
    x = p.x;
    y = p.y;
    return true;
}

BOOL PlaceChild(Window &w, const SWP &swp) {
    const Window *parent = Find(w.parent);
    // A frame lays out its own client and menu.
    const bool managed = parent != nullptr && parent->kind == Kind::Frame;
    if (w.widget && !managed && (swp.fl & (SWP_SIZE | SWP_MOVE)) != 0) {
        const Placement now = PlacementOf(w);
        LONG px = 0, py = 0;
        OriginOf(w.parent, px, py);
        const LONG x = (swp.fl & SWP_MOVE) != 0 ? swp.x : now.x - px;
        const LONG y = (swp.fl & SWP_MOVE) != 0 ? swp.y : now.y - py;
        const LONG cx = (swp.fl & SWP_SIZE) != 0 ? swp.cx : now.cx;
        const LONG cy = (swp.fl & SWP_SIZE) != 0 ? swp.cy : now.cy;
        const LONG parentHeight = parent != nullptr ? PlacementOf(*parent).cy : ScreenHeight();
        // A dialog has a fixed size, which its procedure may change.
        if (w.kind == Kind::Dialog) {
            w.widget->setFixedSize(cx, cy);
        }
        w.widget->setGeometry(x, parentHeight - y - cy, cx, cy);
        SyncClientSize(w.hwnd);
    }
    if (QWidget *widget = w.widget.data(); widget != nullptr && (swp.fl & SWP_SHOW) != 0) {
        widget->show();
        // A top-level's map request leaves now, not when the thread next
        // waits: the window manager maps it while the caller goes on.
        if (widget->isWindow()) {
            x11::Flush();
        }
    }
    if (w.widget && (swp.fl & SWP_HIDE) != 0) {
        w.widget->hide();
    }
    return TRUE;
}

}  // namespace
}  // namespace host::win

using namespace host::win;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    Window *w = Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (((fl & SWP_SIZE) != 0) && (cx < 0 || cy < 0)) {
        host::SetError(PMERR_INVALID_PARAMETER, "negative window size");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        const SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
        return w->kind == Kind::Frame ? ApplyFramePos(*w, swp) : PlaceChild(*w, swp);
    });
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    const Window *w = Resolve(hwnd);
    if (w == nullptr || pswp == nullptr) {
        return FALSE;
    }
    const Placement p = PlacementOf(*w);
    LONG px = 0, py = 0;
    if (w->kind != Kind::Frame) {
        OriginOf(w->parent, px, py);
    }
    *pswp = SWP{0, p.cy, p.cx, p.y - py, p.x - px, 0, hwnd, 0, 0};
    if (const QWidget *widget = w->widget.data(); widget != nullptr) {
        pswp->fl = widget->isVisible() ? SWP_SHOW : SWP_HIDE;
        if (widget->isMinimized()) {
            pswp->fl |= SWP_MINIMIZE;
        } else if (widget->isMaximized()) {
            pswp->fl |= SWP_MAXIMIZE;
        }
    }
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL *prclDest) {
    const Window *w = Resolve(hwnd);
    if (w == nullptr || prclDest == nullptr) {
        return FALSE;
    }
    const Placement p = PlacementOf(*w);
    *prclDest = RECTL{0, 0, p.cx, p.cy};
    return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL *prgptl, LONG cwpt) {
    LONG fx = 0, fy = 0, tx = 0, ty = 0;
    if (!OriginOf(hwndFrom, fx, fy) || !OriginOf(hwndTo, tx, ty)) {
        return FALSE;
    }
    if (prgptl == nullptr || cwpt < 0) {
        host::SetError(PMERR_INVALID_PARAMETER, "invalid point array");
        return FALSE;
    }
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x += fx - tx;
        prgptl[i].y += fy - ty;
    }
    return TRUE;
}

BOOL WinQueryPointerPos(HWND, POINTL *pptl) {
    if (pptl == nullptr) {
        host::SetError(PMERR_INVALID_PARAMETER, "no point given");
        return FALSE;
    }
    *pptl = ToDesktopPoint(PointerPos());
    return TRUE;
}
