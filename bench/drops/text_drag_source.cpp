// A swatch that drags the text "<points>.<face>", the face being a run of
// one letter, when button 1 is pressed and moved on it; after each drag it
// prints "accepted" or "refused".
//
//     text_drag_source LETTER BYTES X Y
#include <QApplication>
#include <QMimeData>
#include <cstdio>

#include "tests/support/drag_source.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 5 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: text_drag_source LETTER BYTES X Y\n");
        return 2;
    }
    const int bytes = QString::fromLatin1(argv[2]).toInt();
    const QString text = QStringLiteral("10.") + QString(bytes, QLatin1Char(argv[1][0]));
    testsupport::DragSource source(
        [text] {
            auto *mime = new QMimeData;
            mime->setText(text);
            return mime;
        },
        QColor(Qt::white));
    source.setWindowTitle(QStringLiteral("Text Source"));
    source.setGeometry(QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt(), 64, 64);
    source.show();
    return app.exec();
}
