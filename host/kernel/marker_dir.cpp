// Choosing the marker directory. /run/user/<uid> is made by the login
// manager for the user alone and lives as long as the user's sessions. A
// shared directory such as /tmp would let another user create the marker's
// name first; a folder in the user's home is the fallback instead.
#include "host/kernel/marker_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/kernel/paths.h"

namespace host::detail {
namespace {

constexpr const char *kHomeFolder = "/.veldrake";
// The tests that start the real program give it a private directory here,
// so a copy that runs on the same machine is never disturbed. It is held to
// the same rules as any other directory.
constexpr const char *kTestDirVariable = "VELDRAKE_TEST_MARKER_DIR";

// Empty when path is a directory (not a symbolic link) of this user that
// nobody else may write to; otherwise why not.
std::string WhyNotOurs(const std::string &path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return path + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return path + ": not a directory";
    if (st.st_uid != geteuid())
        return path + ": owned by user " + std::to_string(st.st_uid) + ", not by this user";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return path + ": others may write to it";
    return {};
}

MarkerDir Checked(const std::string &path) {
    std::string why = WhyNotOurs(path);
    return why.empty() ? MarkerDir{path, {}} : MarkerDir{{}, "marker directory " + why};
}

// The home directory of the password database, not $HOME.
std::string PasswordHome() {
    const std::string seam = HomeDirOverride();
    if (!seam.empty())
        return seam;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

MarkerDir HomeFolder() {
    const std::string home = PasswordHome();
    if (home.empty())
        return {{}, "no home directory for user " + std::to_string(geteuid())};
    const std::string folder = home + kHomeFolder;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {{}, "cannot create marker directory " + folder + ": " + std::strerror(errno)};
    }
    return Checked(folder);
}

}  // namespace

MarkerDir FindMarkerDir() {
    const std::string seam = MarkerDirOverride();
    if (!seam.empty())
        return {seam, {}};
    if (const char *dir = std::getenv(kTestDirVariable); dir != nullptr && dir[0] != '\0') {
        return dir[0] == '/' ? Checked(dir) : MarkerDir{{}, std::string(kTestDirVariable) + " is not absolute"};
    }
    const std::string run = UserRunDir();
    if (WhyNotOurs(run).empty())
        return {run, {}};
    return HomeFolder();
}

}  // namespace host::detail
