#include "host/window/icons.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace host::win {

QIcon IconFromResource(const ICONRESOURCE &icon) {
    QIcon qicon;
    for (ULONG i = 0; i < icon.count; ++i) {
        // Read by Qt's own PNG reader: left free to pick a reader, Qt loads
        // every image format plugin to ask it first, a few milliseconds of
        // start-up.
        QImageReader reader(QString::fromUtf8(icon.images[i].path), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            qicon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return qicon;
}

void SetProgramIcon() {
    const RESOURCEMODULE *module = HostModule();
    if (module != nullptr && module->iconCount > 0 && module->icons[0] != nullptr) {
        QApplication::setWindowIcon(IconFromResource(*module->icons[0]));
    }
}

}  // namespace host::win
