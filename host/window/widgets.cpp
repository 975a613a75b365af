#include "host/window/widgets.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>

#include "host/window/coords.h"
#include "host/window/direct_paint.h"
#include "host/window/drops.h"
#include "host/window/frame.h"
#include "host/window/records.h"
#include "host/window/x11_blit.h"

namespace host::win {
namespace {
const char *const HWND_PROPERTY = "veldrakeHwnd";
}

void TagWidget(QWidget *widget, HWND hwnd) { widget->setProperty(HWND_PROPERTY, QVariant::fromValue(hwnd)); }

HWND HwndOfWidget(const QWidget *widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant v = widget->property(HWND_PROPERTY);
        if (v.isValid()) {
            return v.value<HWND>();
        }
    }
    return 0;
}


FrameWidget::FrameWidget(HWND hwnd) : hwnd_(hwnd) { setAttribute(Qt::WA_DeleteOnClose, false); }

void FrameWidget::resizeEvent(QResizeEvent *) {
    if (Window *frame = Find(hwnd_)) {
        LayoutFrame(*frame);
    }
    ScheduleGeometryCheck();
}

void FrameWidget::moveEvent(QMoveEvent *) { ScheduleGeometryCheck(); }

// The window manager's decorations become known only once the window is
// mapped, and Qt sends no event when they do; its platform window is
// exposed then, so each expose checks the outer rectangle again.
void FrameWidget::showEvent(QShowEvent *) {
    if (QWindow *handle = windowHandle()) {
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
    ScheduleGeometryCheck();
}

bool FrameWidget::eventFilter(QObject *, QEvent *e) {
    if (e->type() == QEvent::Expose) {
        ScheduleGeometryCheck();
    }
    return false;
}

// A move and a resize of one drag arrive as two events: check once after both.
void FrameWidget::ScheduleGeometryCheck() {
    if (applying > 0 || checkPending_) {
        return;
    }
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        if (applying == 0) {
            CheckFrameGeometry(hwnd_);
        }
    });
}

// The window manager's close goes to the frame as WM_CLOSE; the frame's
// procedure decides, so Qt never closes the window itself.
void FrameWidget::closeEvent(QCloseEvent *e) {
    e->ignore();
    if (Find(hwnd_) != nullptr) {
        WinPostMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
    }
}

ClientWidget::ClientWidget(HWND hwnd, QWidget *parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // for the sizing cursor of a frameless frame
    setAcceptDrops(true);
    if (x11::DirectBlitEnabled()) {
        direct_ = true;
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
}

void ClientWidget::StopSendingDirectly() {
    direct_ = false;
    setAttribute(Qt::WA_PaintOnScreen, false);
}

// Painting on screen without a paint engine: Qt then leaves the pels to us.
QPaintEngine *ClientWidget::paintEngine() const { return direct_ ? nullptr : QWidget::paintEngine(); }

// Only copies the backing store: the application has drawn into it already.
void ClientWidget::paintEvent(QPaintEvent *e) {
    const Window *w = Find(hwnd_);
    if (w == nullptr || !w->store) {
        return;
    }
    const qreal r = ScreenRatio();
    if (direct_) {
        QRegion device;
        for (const QRect &rect : e->region()) {
            device += QRectF(rect.x() * r, rect.y() * r, rect.width() * r, rect.height() * r).toAlignedRect();
        }
        if (SendStoreNow(hwnd_, device)) {
            return;
        }
        StopSendingDirectly();
        update();
        return;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : e->region()) {
        // One rectangle at a time as the clip, so that Qt blits the rows;
        // under a clip of several rectangles it splits the copy into spans
        // and hands them to its thread pool.
        p.setClipRect(rect);
        const QRectF source(rect.x() * r, rect.y() * r, rect.width() * r, rect.height() * r);
        p.drawImage(QRectF(rect), *w->store, source);
    }
}

void ClientWidget::resizeEvent(QResizeEvent *) { SyncClientSize(hwnd_); }

void ClientWidget::PostButton(QMouseEvent *e, ULONG msg1, ULONG msg2, ULONG msg3) {
    const Window *w = Find(hwnd_);
    if (w == nullptr) {
        return;
    }
    const ULONG msg = e->button() == Qt::LeftButton    ? msg1
                      : e->button() == Qt::RightButton ? msg2
                      : e->button() == Qt::MiddleButton ? msg3
                                                        : 0;
    if (msg == 0) {
        return;
    }
    const qreal r = ScreenRatio();
    const QPoint p = e->position().toPoint();
    const LONG height = w->store ? w->store->height() : ToPx(this->height(), r);
    const auto x = static_cast<USHORT>(ToPx(p.x(), r));
    const auto y = static_cast<USHORT>(height - 1 - ToPx(p.y(), r));
    WinPostMsg(hwnd_, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(0, 0));
}

// A frame without decorations keeps its sizing border: the outermost pels
// of the client start a resize by the window manager instead of a click.
Qt::Edges ClientWidget::SizingEdges(QPoint local) const {
    const QWidget *top = window();
    if (top == this || !(top->windowFlags() & Qt::FramelessWindowHint)) {
        return {};
    }
    constexpr int BORDER = 4;
    const QPoint p = mapTo(top, local);
    Qt::Edges edges;
    if (p.x() < BORDER) {
        edges |= Qt::LeftEdge;
    } else if (p.x() >= top->width() - BORDER) {
        edges |= Qt::RightEdge;
    }
    if (p.y() < BORDER) {
        edges |= Qt::TopEdge;
    } else if (p.y() >= top->height() - BORDER) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

void ClientWidget::mousePressEvent(QMouseEvent *e) {
    const Qt::Edges edges = SizingEdges(e->position().toPoint());
    if (edges && e->button() == Qt::LeftButton && window()->windowHandle() != nullptr &&
        window()->windowHandle()->startSystemResize(edges)) {
        return;
    }
    PostButton(e, WM_BUTTON1DOWN, WM_BUTTON2DOWN, 0);
}

void ClientWidget::dragEnterEvent(QDragEnterEvent *e) {
    if (AcceptsDrop(e->mimeData())) {
        e->acceptProposedAction();
    }
}

void ClientWidget::dragMoveEvent(QDragMoveEvent *e) {
    if (AcceptsDrop(e->mimeData())) {
        e->acceptProposedAction();
    }
}

void ClientWidget::dropEvent(QDropEvent *e) {
    const bool control = (e->modifiers() & Qt::ControlModifier) != 0;
    if (Drop(hwnd_, e->mimeData(), mapToGlobal(e->position().toPoint()), control)) {
        e->acceptProposedAction();
    }
}

void ClientWidget::mouseMoveEvent(QMouseEvent *e) {
    const Qt::Edges edges = SizingEdges(e->position().toPoint());
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeFDiagCursor);
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        setCursor(Qt::SizeHorCursor);
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}
void ClientWidget::mouseReleaseEvent(QMouseEvent *e) { PostButton(e, WM_BUTTON1UP, WM_BUTTON2UP, 0); }
void ClientWidget::mouseDoubleClickEvent(QMouseEvent *e) {
    PostButton(e, WM_BUTTON1DBLCLK, WM_BUTTON2DBLCLK, 0);
}

}  // namespace host::win
