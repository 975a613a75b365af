#include "host/window/widgets.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>

#include "host/raster/pels.h"
#include "host/window/coords.h"
#include "host/window/direct_paint.h"
#include "host/window/drops.h"
#include "host/window/frame.h"
#include "host/window/records.h"
#include "host/window/tooltips.h"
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

// A frame has no size until the application places it; left alone, Qt would
// lay the client out at its default 640 x 480 first (one more store and WM_SIZE).
FrameWidget::FrameWidget(HWND hwnd) : hwnd_(hwnd) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);  // for the sizing cursor over the border
    resize(0, 0);
}

void FrameWidget::paintEvent(QPaintEvent *) { PaintSizingBorder(this); }

void FrameWidget::mousePressEvent(QMouseEvent *e) {
    const Qt::Edges edges = SizingEdgesAt(this, e->position().toPoint());
    if (edges && e->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemResize(edges);
    }
}

void FrameWidget::mouseMoveEvent(QMouseEvent *e) {
    const Qt::Edges edges = SizingEdgesAt(this, e->position().toPoint());
    if (edges) {
        setCursor(SizingCursor(edges));
    } else {
        unsetCursor();
    }
}

// The context menu keys go to the client, whichever part of the frame has
// the focus (the client lets keys it does not use come here); the pointer
// position goes along as a mouse message's would.
void FrameWidget::keyPressEvent(QKeyEvent *e) {
    const bool menuKey = e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier;
    const bool shiftF10 = e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier;
    const HWND client = ChildWithId(hwnd_, FID_CLIENT);
    const Window *w = Find(client);
    QWidget *widget = w != nullptr ? w->widget.data() : nullptr;
    if ((!menuKey && !shiftF10) || widget == nullptr) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    const QPoint local = widget->mapFromGlobal(LastPointerPos());
    const auto x = static_cast<USHORT>(local.x()), y = static_cast<USHORT>(widget->height() - 1 - local.y());
    WinPostMsg(client, WM_CONTEXTMENU, MPFROM2SHORT(x, y), MPFROM2SHORT(0, TRUE));
}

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
    setAcceptDrops(true);
    // Moves without a button reach Qt's tooltip timer; the frame shows the
    // readout also while another window is active, as a monitor is read.
    setMouseTracking(true);
    if (parent != nullptr) {
        parent->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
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
    if (direct_) {
        if (SendStoreNow(hwnd_, e->region())) {
            return;
        }
        StopSendingDirectly();
        update();
        return;
    }
    const qreal r = w->store->devicePixelRatio();
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : e->region()) {
        // The store's device pixels under these pels, to the same place in
        // the widget's (its ratio is the store's, so the copy is 1:1).
        const QRectF source = host::gfx::DeviceRect(rect, r) & w->store->rect();
        const QRectF target(source.x() / r, source.y() / r, source.width() / r, source.height() / r);
        // One rectangle at a time as the clip, so that Qt blits the rows;
        // under a clip of several rectangles it splits the copy into spans
        // and hands them to its thread pool.
        p.setClipRect(target.toAlignedRect());
        p.drawImage(target, *w->store, source);
    }
}

void ClientWidget::resizeEvent(QResizeEvent *) { SyncClientSize(hwnd_); }

void ClientWidget::PostButton(QMouseEvent *e, ULONG msg1, ULONG msg2, ULONG msg3) {
    const ULONG msg = e->button() == Qt::LeftButton     ? msg1
                      : e->button() == Qt::RightButton  ? msg2
                      : e->button() == Qt::MiddleButton ? msg3
                                                        : 0;
    if (msg != 0) {
        PostAt(msg, e->position().toPoint());
    }
}

void ClientWidget::PostAt(ULONG msg, QPoint local) {
    const Window *w = Find(hwnd_);
    if (w == nullptr) {
        return;
    }
    const LONG height = w->store ? host::gfx::PelSize(*w->store).height() : this->height();
    const auto x = static_cast<USHORT>(local.x());
    const auto y = static_cast<USHORT>(height - 1 - local.y());
    WinPostMsg(hwnd_, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(0, 0));
}

void ClientWidget::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        drag_.Press(this, e->position().toPoint(), e->globalPosition().toPoint());
    }
    PostButton(e, WM_BUTTON1DOWN, WM_BUTTON2DOWN, 0);
}

void ClientWidget::dragEnterEvent(QDragEnterEvent *e) {
    drop_ = ReadDrop(e->mimeData());
    if (drop_.Acceptable()) {
        e->acceptProposedAction();
    }
}

void ClientWidget::dragMoveEvent(QDragMoveEvent *e) {
    if (drop_.Acceptable()) {
        e->acceptProposedAction();
    }
}

void ClientWidget::dropEvent(QDropEvent *e) {
    const bool control = (e->modifiers() & Qt::ControlModifier) != 0;
    if (drop_.Acceptable() && ApplyDrop(hwnd_, drop_, mapToGlobal(e->position().toPoint()), control)) {
        e->acceptProposedAction();
    }
    drop_ = {};
}

// A press that becomes a move ends for the client where it began.
void ClientWidget::mouseMoveEvent(QMouseEvent *e) {
    if (drag_.Motion(this, e->globalPosition().toPoint(), e->buttons())) {
        PostAt(WM_BUTTON1UP, drag_.PressPoint());
    }
}

void ClientWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && drag_.Release()) {
        return;
    }
    PostButton(e, WM_BUTTON1UP, WM_BUTTON2UP, 0);
}

bool ClientWidget::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        if (!ShowTipAt(this, hwnd_, help->pos(), help->globalPos())) {
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

void ClientWidget::mouseDoubleClickEvent(QMouseEvent *e) { PostButton(e, WM_BUTTON1DBLCLK, WM_BUTTON2DBLCLK, 0); }

}  // namespace host::win
