/*
 * Builds a QIcon from an icon resource's image files and gives the application the module's first
 * icon.
 */
#include "host/window/icons.h"

#include <QApplication>

namespace host::win {

QIcon IconFromResource(const ICONRESOURCE &icon) {
    QIcon qicon;
    for (ULONG i = 0; i < icon.count; ++i) {
        // One number serves both sides: 32 registers the file as 32 by 32.
        const int size = icon.images[i].size;
        qicon.addFile(QString::fromUtf8(icon.images[i].path), QSize(size, size));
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
