// The Qt widgets behind frame and client windows. They only translate Qt
// events into window-system work; every decision lives in the window layer.
#pragma once

#include <QWidget>

#include "host/types.h"
#include "host/window/borderless.h"
#include "host/window/drops.h"

namespace host::win {

// The window a widget (or its nearest tagged ancestor) stands for; 0 when none.
HWND HwndOfWidget(const QWidget *widget);
// Marks a widget as the one behind hwnd.
void TagWidget(QWidget *widget, HWND hwnd);

// The top-level of a frame window: lays out its menu bar and client, routes
// every size or position change through the frame's procedure chain, and
// turns the window manager's close into WM_CLOSE. Without decorations it
// draws and handles its own sizing border. The Menu key and Shift+F10 post
// WM_CONTEXTMENU to its client.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND hwnd);
    HWND hwnd() const { return hwnd_; }
    // While positive, geometry changes are the host's own and are not routed.
    int applying = 0;

    void ScheduleGeometryCheck();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    HWND hwnd_;
    bool checkPending_ = false;
};

// A client window: shows its backing store and posts mouse messages; a
// button-1 drag on it moves a frame without decorations. A resting pointer
// asks for its tooltip. On X11 it is a
// native window that its store is sent to directly (no Qt backing store, no
// QPainter); elsewhere Qt paints it from the store.
class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget *parent);
    HWND hwnd() const { return hwnd_; }
    bool SendsDirectly() const { return direct_; }
    void StopSendingDirectly();
    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool event(QEvent *e) override;

private:
    void PostButton(QMouseEvent *e, ULONG msg1, ULONG msg2, ULONG msg3);
    void PostAt(ULONG msg, QPoint local);
    HWND hwnd_;
    MoveDrag drag_;
    DropValue drop_;  // what the drag over the window carries
    bool direct_ = false;
};

}  // namespace host::win
