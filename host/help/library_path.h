// Where the help manager looks for the library that HELPINIT names.
#pragma once

#include <QString>
#include <string>

namespace host::help {

// A plain file name only: no directory part and no "..", so the name from
// HELPINIT cannot reach outside the directories searched.
bool IsPlainLibraryName(const std::string &name);

// The first existing file of: programDir itself, then the data directory
// of the installed layout relative to it (<prefix>/bin ->
// <prefix>/share/veldrake). Empty when the name is refused or no file exists.
std::string FindLibraryFrom(const QString &programDir, const std::string &name);
// The path to read: a test override if one is set, otherwise
// FindLibraryFrom the running executable's directory.
std::string FindLibrary(const std::string &name);

// Test seam: with a non-empty path every instance reads that file instead.
void SetLibraryOverride(const std::string &path);

}  // namespace host::help
