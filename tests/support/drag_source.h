// A small window that starts a drag when button 1 is pressed and moved on
// it, as a colour picker's swatch or a font list does, and after each drag
// prints "accepted" or "refused" on standard output. The second programs of
// the end-to-end tests and of the drop benchmark are one each.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>

namespace testsupport {

class DragSource : public QWidget {
public:
    // mime makes the data of each drag; the window is filled with fill.
    DragSource(std::function<QMimeData *()> mime, QColor fill) : mime_(std::move(mime)), fill_(fill) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), fill_); }
    void mousePressEvent(QMouseEvent *e) override { press_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(mime_());
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::CopyAction ? "accepted" : "refused");
        std::fflush(stdout);
    }

private:
    std::function<QMimeData *()> mime_;
    QColor fill_;
    QPoint press_;
};

}  // namespace testsupport
