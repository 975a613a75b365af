// A swatch that drags the text "<points>.<face>", the face being a run of
// one letter, when button 1 is pressed and moved on it; after each drag it
// prints "accepted" or "refused".
//
//     text_drag_source LETTER BYTES X Y
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

class Source : public QWidget {
public:
    explicit Source(QString text) : text_(std::move(text)) {}

protected:
    void mousePressEvent(QMouseEvent *e) override { press_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setText(text_);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("%s\n", done == Qt::CopyAction ? "accepted" : "refused");
        std::fflush(stdout);
    }

private:
    QString text_;
    QPoint press_;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 5 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: text_drag_source LETTER BYTES X Y\n");
        return 2;
    }
    const int bytes = QString::fromLatin1(argv[2]).toInt();
    Source source(QStringLiteral("10.") + QString(bytes, QLatin1Char(argv[1][0])));
    source.setWindowTitle(QStringLiteral("Text Source"));
    source.setGeometry(QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt(), 64, 64);
    source.show();
    return app.exec();
}
