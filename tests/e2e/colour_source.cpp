// The second program of the end-to-end tests: a colour swatch, as a colour
// picker shows it, that starts a drag of its colour (application/x-color
// only, no text) when button 1 is pressed and moved on it.
//
//     e2e_colour_source #rrggbb X Y
//
// The window ("Colour Source") stands at (X, Y) on the screen. After each
// drag it prints "accepted" or "refused" on standard output.
#include <QApplication>
#include <QMimeData>
#include <cstdio>

#include "tests/support/drag_source.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QColor colour = argc > 1 ? QColor::fromString(QString::fromLatin1(argv[1])) : QColor();
    if (argc != 4 || !colour.isValid()) {
        std::fprintf(stderr, "usage: e2e_colour_source #rrggbb X Y\n");
        return 2;
    }
    testsupport::DragSource swatch(
        [colour] {
            auto *mime = new QMimeData;
            mime->setColorData(colour);
            return mime;
        },
        colour);
    swatch.setWindowTitle(QStringLiteral("Colour Source"));
    swatch.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 64, 64);
    swatch.show();
    return app.exec();
}
