// The second program of the end-to-end tests: a colour swatch, as a colour
// picker shows it, that starts a drag of its colour (application/x-color
// only, no text) when button 1 is pressed and moved on it.
//
//     e2e_colour_source #rrggbb X Y
//
// The window ("Colour Source") stands at (X, Y) on the screen. After each
// drag it prints "accepted" or "refused" on standard output.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class Swatch : public QWidget {
public:
    explicit Swatch(QColor colour) : colour_(colour) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour_); }
    void mousePressEvent(QMouseEvent *e) override { press_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setColorData(colour_);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::CopyAction ? "accepted" : "refused");
        std::fflush(stdout);
    }

private:
    QColor colour_;
    QPoint press_;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QColor colour = argc > 1 ? QColor::fromString(QString::fromLatin1(argv[1])) : QColor();
    if (argc != 4 || !colour.isValid()) {
        std::fprintf(stderr, "usage: e2e_colour_source #rrggbb X Y\n");
        return 2;
    }
    Swatch swatch(colour);
    swatch.setWindowTitle(QStringLiteral("Colour Source"));
    swatch.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 64, 64);
    swatch.show();
    return app.exec();
}
