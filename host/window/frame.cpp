// Frame windows on Qt: the outer rectangle, the procedure chain for every
// size or position change, and the decorations that follow the controls.
#include "host/window/frame.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QWindow>

#include "host/raster/pels.h"
#include "host/window/borderless.h"
#include "host/window/coords.h"
#include "host/window/menus.h"
#include "host/window/paint.h"
#include "host/window/queue.h"
#include "host/window/widgets.h"

namespace host::win {
namespace {

// The window manager's decorations around the top-level, as far as known.
// QWidget::frameGeometry() lags behind a change of the window flags; the
// platform window knows at once.
QMargins CurrentMargins(const QWidget *w) {
    const QWindow *handle = w->windowHandle();
    return w->isVisible() && handle != nullptr ? handle->frameMargins() : QMargins();
}

QRect OuterRect(const QWidget *w) { return w->geometry().marginsAdded(CurrentMargins(w)); }

bool Decorated(Qt::WindowFlags flags) { return !(flags & Qt::FramelessWindowHint); }

// Maximised or full screen, the window manager owns the rectangle (and
// changes the decorations with it): placing the window then would end the
// state.
bool ManagerOwnsRect(const QWidget *w) {
    return (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

QMargins ExpectedMargins(const Window &frame, const QWidget *w) {
    if (!Decorated(w->windowFlags())) {
        return {};
    }
    return w->isVisible() ? CurrentMargins(w) : frame.decorMargins;
}

// Puts the top-level's outer rectangle (Qt global, logical) at r: the area
// inside the decorations is r less the margins. It is placed by that area,
// not with move(), which Qt resolves with decoration sizes that may be out
// of date right after the window flags changed.
void SetOuterRect(Window &frame, FrameWidget *w, const QRect &r) {
    const QMargins m = ExpectedMargins(frame, w);
    frame.appliedMargins = m;
    ++w->applying;
    const QRect inner = r.marginsRemoved(m);
    frame.appliedSize = inner.size().expandedTo(QSize(1, 1));
    frame.placing = true;
    w->setGeometry(QRect(inner.topLeft(), frame.appliedSize));
    --w->applying;
    LayoutFrame(frame);
}

// The offscreen platform has no stacking order and says so on every raise().
void Raise(QWidget *w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        w->raise();
    }
}

void StoreAccepted(Window &frame, const SWP &swp) {
    frame.pos.x = swp.x;
    frame.pos.y = swp.y;
    frame.pos.cx = swp.cx;
    frame.pos.cy = swp.cy;
}

}  // namespace

FrameWidget *FrameWidgetOf(const Window &frame) {
    return frame.kind == Kind::Frame ? dynamic_cast<FrameWidget *>(frame.widget.data()) : nullptr;
}

void LayoutFrame(Window &frame) {
    FrameWidget *w = FrameWidgetOf(frame);
    if (w == nullptr) {
        return;
    }
    const QRect area = w->rect().marginsRemoved(SizingMargins(w));
    const int width = std::max(0, area.width());
    int top = area.top();
    const Window *menu = Find(ChildWithId(frame.hwnd, FID_MENU));
    if (QWidget *bar = menu != nullptr ? menu->widget.data() : nullptr; bar != nullptr) {
        const int h = bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
        bar->setGeometry(area.left(), top, width, h);
        top += h;
    }
    const Window *client = Find(ChildWithId(frame.hwnd, FID_CLIENT));
    if (QWidget *cw = client != nullptr ? client->widget.data() : nullptr; cw != nullptr) {
        cw->setGeometry(area.left(), top, width, std::max(0, area.top() + area.height() - top));
        SyncClientSize(client->hwnd);
    }
}

BOOL ApplyFramePos(Window &frame, SWP swp) {
    FrameWidget *w = FrameWidgetOf(frame);
    if (w == nullptr) {
        return FALSE;
    }
    const HWND hwnd = frame.hwnd;
    swp.hwnd = hwnd;
    if ((swp.fl & (SWP_SIZE | SWP_MOVE)) != 0) {
        if ((swp.fl & SWP_SIZE) == 0) {
            swp.cx = frame.pos.cx;
            swp.cy = frame.pos.cy;
        }
        if ((swp.fl & SWP_MOVE) == 0) {
            swp.x = frame.pos.x;
            swp.y = frame.pos.y;
        }
        CallProc(hwnd, WM_ADJUSTWINDOWPOS, &swp, nullptr, true);
        Window *again = Find(hwnd);  // the chain may have destroyed it
        if (again == nullptr) {
            return FALSE;
        }
        StoreAccepted(*again, swp);
        SetOuterRect(*again, w, DesktopToQt(swp.x, swp.y, swp.cx, swp.cy));
    }
    if ((swp.fl & SWP_HIDE) != 0) {
        w->hide();
    }
    if ((swp.fl & SWP_MINIMIZE) != 0) {
        w->showMinimized();
    } else if ((swp.fl & SWP_MAXIMIZE) != 0) {
        w->showMaximized();
    } else if ((swp.fl & SWP_RESTORE) != 0) {
        w->showNormal();
    }
    if ((swp.fl & SWP_SHOW) != 0 && !w->isVisible()) {
        w->show();
        CheckFrameGeometry(hwnd);
        if (Window *client = Find(ChildWithId(hwnd, FID_CLIENT)); client != nullptr) {
            Invalidate(*client, QRegion(0, 0, 1 << 15, 1 << 15), true);
        }
    }
    if ((swp.fl & SWP_ACTIVATE) != 0 || ((swp.fl & SWP_ZORDER) != 0 && swp.hwndInsertBehind == HWND_TOP)) {
        Raise(w);
    }
    if ((swp.fl & SWP_ACTIVATE) != 0) {
        w->activateWindow();
    }
    return TRUE;
}

void CheckFrameGeometry(HWND hwnd) {
    Window *frame = Find(hwnd);
    FrameWidget *w = frame != nullptr ? FrameWidgetOf(*frame) : nullptr;
    if (w == nullptr || w->isMinimized()) {
        return;
    }
    // Decorations appear only once the window is shown (and, under a real
    // window manager, a little later): keep the outer rectangle the program
    // asked for. Only while its placement stands, though: when the window
    // manager maximises or restores the window, the decorations change with
    // the rectangle it chose, and that rectangle is the one to keep.
    const QMargins margins = CurrentMargins(w);
    if (w->isVisible() && Decorated(w->windowFlags()) && margins != frame->appliedMargins && frame->placing &&
        !ManagerOwnsRect(w) && w->size() == frame->appliedSize) {
        frame->decorMargins = margins;
        SetOuterRect(*frame, w, DesktopToQt(frame->pos.x, frame->pos.y, frame->pos.cx, frame->pos.cy));
        return;
    }
    SWP swp{};
    QtToDesktop(OuterRect(w), swp.x, swp.y, swp.cx, swp.cy);
    if (swp.cx != frame->pos.cx || swp.cy != frame->pos.cy) {
        swp.fl |= SWP_SIZE;
        frame->placing = false;
    }
    if (swp.x != frame->pos.x || swp.y != frame->pos.y) {
        swp.fl |= SWP_MOVE;
    }
    if (swp.fl == 0) {
        return;
    }
    if (ManagerOwnsRect(w)) {
        // Recorded as it is, not passed through the chain: an answer could
        // not be applied without ending the state.
        swp.hwnd = hwnd;
        StoreAccepted(*frame, swp);
        return;
    }
    const LONG wantedCx = swp.cx;
    const SWP seen = swp;
    swp.hwnd = hwnd;
    CallProc(hwnd, WM_ADJUSTWINDOWPOS, &swp, nullptr, true);
    frame = Find(hwnd);
    if (frame == nullptr) {
        return;
    }
    StoreAccepted(*frame, swp);
    if (swp.cx > wantedCx) {
        // The chain holds a minimum width: tell the window manager, so that a
        // drag stops there instead of snapping back afterwards.
        const QMargins m = ExpectedMargins(*frame, w);
        w->setMinimumWidth(std::max(w->minimumWidth(), static_cast<int>(swp.cx) - m.left() - m.right()));
    }
    if (swp.x != seen.x || swp.y != seen.y || swp.cx != seen.cx || swp.cy != seen.cy) {
        SetOuterRect(*frame, w, DesktopToQt(swp.x, swp.y, swp.cx, swp.cy));
    }
}

Qt::WindowFlags FrameWindowFlags(const Window &frame) {
    const bool title = ChildWithId(frame.hwnd, FID_TITLEBAR) != 0;
    const bool sysmenu = ChildWithId(frame.hwnd, FID_SYSMENU) != 0;
    const bool minmax = ChildWithId(frame.hwnd, FID_MINMAX) != 0;
    if (!title && !sysmenu && !minmax) {
        return Qt::Window | Qt::FramelessWindowHint;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (title) {
        flags |= Qt::WindowTitleHint;
    }
    if (sysmenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (minmax && (frame.frameFlags & FCF_MINBUTTON) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (minmax && (frame.frameFlags & FCF_MAXBUTTON) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

void UpdateFrameControls(Window &frame) {
    FrameWidget *w = FrameWidgetOf(frame);
    if (w == nullptr) {
        return;
    }
    const Qt::WindowFlags flags = FrameWindowFlags(frame);
    if (w->windowFlags() != flags) {
        // Changing the flags hides a shown top-level, and the window manager
        // puts it back moved by its decorations: keep the outer rectangle,
        // show it again and activate it, or Qt ignores its keys.
        const bool visible = w->isVisible();
        if (visible && Decorated(w->windowFlags()) && !CurrentMargins(w).isNull()) {
            frame.decorMargins = CurrentMargins(w);
        }
        const QRect outer = DesktopToQt(frame.pos.x, frame.pos.y, frame.pos.cx, frame.pos.cy);
        ++w->applying;
        w->setWindowFlags(flags);
        if (visible) {
            w->show();
        }
        SetOuterRect(frame, w, outer);
        if (visible) {
            Raise(w);
            w->activateWindow();
        }
        --w->applying;
    }
    const Window *menu = FindMenuOfFrame(frame.hwnd);
    if (QWidget *bar = menu != nullptr ? menu->widget.data() : nullptr; bar != nullptr) {
        bar->setVisible(menu->parent == frame.hwnd);
    }
    LayoutFrame(frame);
}

void SyncClientSize(HWND hwnd) {
    Window *client = Find(hwnd);
    const QWidget *widget = client != nullptr ? client->widget.data() : nullptr;
    if (widget == nullptr) {
        return;
    }
    const int cx = widget->width();
    const int cy = widget->height();
    const QSize old = client->store ? host::gfx::PelSize(*client->store) : QSize(0, 0);
    const int oldCx = old.width();
    const int oldCy = old.height();
    if (client->store && oldCx == cx && oldCy == cy && client->store->devicePixelRatio() == StoreRatio()) {
        return;
    }
    ResizeStore(*client, cx, cy);
    const bool redrawAll = client->cls != nullptr && (client->cls->style & CS_SIZEREDRAW) != 0;
    QRegion exposed = redrawAll ? QRegion(0, 0, cx, cy) : QRegion(0, 0, cx, cy) - QRegion(0, cy - oldCy, oldCx, oldCy);
    Invalidate(*client, exposed, true);
    CallProc(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<USHORT>(oldCx), static_cast<USHORT>(oldCy)),
             MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)), true);
}

}  // namespace host::win
