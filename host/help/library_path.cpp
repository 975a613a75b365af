// Search for the help library: next to the executable (the build tree), then
// in the data directory of the installed layout, found from the executable's
// own directory, so an install works from whatever prefix it was given.
#include "host/help/library_path.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#ifndef VELDRAKE_DATADIR_FROM_BINDIR
#define VELDRAKE_DATADIR_FROM_BINDIR "../share/veldrake"
#endif

namespace host::help {
namespace {

std::string &Override() {
    static std::string path;
    return path;
}

// Whatever stands there, readable or not, is the library: only "no such
// file" passes a place over. A symbolic link loop or a folder that may not
// be entered is then reported with its reason when the file is opened, not
// as missing.
bool Exists(const QString &path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

}  // namespace

bool IsPlainLibraryName(const std::string &name) {
    return !name.empty() && name.size() <= 255 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FindLibraryFrom(const QString &programDir, const std::string &name) {
    if (!IsPlainLibraryName(name) || programDir.isEmpty()) {
        return {};
    }
    const QString file = QString::fromStdString(name);
    const QDir dir(programDir);
    const QString installed = QStringLiteral(VELDRAKE_DATADIR_FROM_BINDIR "/") + file;
    for (const QString &candidate : {dir.filePath(file), dir.filePath(installed)}) {
        if (Exists(candidate)) {
            return QDir::cleanPath(candidate).toStdString();
        }
    }
    return {};
}

std::string FindLibrary(const std::string &name) {
    if (!IsPlainLibraryName(name)) {
        return {};
    }
    if (!Override().empty()) {
        return Override();
    }
    if (QCoreApplication::instance() == nullptr) {
        return {};
    }
    return FindLibraryFrom(QCoreApplication::applicationDirPath(), name);
}

void SetLibraryOverride(const std::string &path) { Override() = path; }

}  // namespace host::help
