// Search for the help library: next to the executable (the build tree and
// relocatable installs), then the installed data directory.
#include "host/help/library_path.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef VELDRAKE_DATADIR
#define VELDRAKE_DATADIR "/usr/local/share/veldrake"
#endif

namespace host::help {
namespace {

std::string &Override() {
    static std::string path;
    return path;
}

// Whatever stands there, readable or not, is the library: a file that
// cannot be read is reported as such, not passed over as missing.
bool Exists(const QString &path) { return QFileInfo::exists(path); }

}  // namespace

bool IsPlainLibraryName(const std::string &name) {
    return !name.empty() && name.size() <= 255 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FindLibrary(const std::string &name) {
    if (!IsPlainLibraryName(name)) {
        return {};
    }
    if (!Override().empty()) {
        return Override();
    }
    const QString file = QString::fromStdString(name);
    if (QCoreApplication::instance() != nullptr) {
        const QString besideExe = QCoreApplication::applicationDirPath() + u'/' + file;
        if (Exists(besideExe)) {
            return besideExe.toStdString();
        }
    }
    const QString installed = QStringLiteral(VELDRAKE_DATADIR) + u'/' + file;
    return Exists(installed) ? installed.toStdString() : std::string();
}

void SetLibraryOverride(const std::string &path) { Override() = path; }

}  // namespace host::help
