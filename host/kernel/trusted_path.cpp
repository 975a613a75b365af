/*
 * Decides whether a file can be changed only by a given owner or root. The path's form is checked
 * first, then the file, then each directory above it up to "/", because whoever can write to a
 * directory can swap what lies below. The first failed check ends the walk, with its reason in why
 * if the caller passed one.
 */
#include "host/kernel/trusted_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace host::detail {
namespace {

bool Refuse(std::string *why, const std::string &text) {
    if (why != nullptr)
        *why = text;
    return false;
}

// Root is accepted beside owner because a user's own file still lies below directories of root's,
// such as "/".
bool OwnedByTrusted(const struct stat &st, uid_t owner) { return st.st_uid == owner || st.st_uid == 0; }

// A directory whose entries others could remove, rename or create.
bool OthersMayReplaceEntries(const struct stat &st) {
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return false;
    // With the sticky bit, as in mode 1777, others cannot remove or rename entries they do not
    // own; mode 0777 fails.
    return (st.st_mode & S_ISVTX) == 0;
}

bool CheckDirectory(const std::string &dir, uid_t owner, std::string *why) {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and the next check could never match.
    if (lstat(dir.c_str(), &st) != 0)
        return Refuse(why, dir + ": " + std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        return Refuse(why, dir + " is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        return Refuse(why, dir + " is not a directory");
    if (!OwnedByTrusted(st, owner))
        return Refuse(why, dir + " does not belong to root");
    if (OthersMayReplaceEntries(st))
        return Refuse(why, dir + " may be written by others than root");
    return true;
}

// As realpath answers it: absolute, no empty, "." or ".." component.
bool IsResolved(const std::string &path) {
    if (path.empty() || path.front() != '/' || path.back() == '/')
        return false;
    // The added slash lets one search also catch a last component: "/usr/.." becomes "/usr/../".
    const std::string padded = path + "/";
    return padded.find("//") == std::string::npos && padded.find("/./") == std::string::npos &&
           padded.find("/../") == std::string::npos;
}

}  // namespace

bool OnlyOwnerCanChange(const std::string &path, uid_t owner, std::string *why) {
    if (!IsResolved(path))
        return Refuse(why, "'" + path + "' is not a resolved absolute path");
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return Refuse(why, path + ": " + std::strerror(errno));
    if (S_ISLNK(st.st_mode))
        return Refuse(why, path + " is a symbolic link");
    if (!S_ISREG(st.st_mode))
        return Refuse(why, path + " is not a plain file");
    if (!OwnedByTrusted(st, owner))
        return Refuse(why, path + " does not belong to root");
    // No sticky exception here: that bit does not stop writes to a file's contents.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Refuse(why, path + " may be written by others than root");
    // For "/usr/lib/h" this checks "/usr/lib", "/usr" and "/". The break at 0 is needed, as slash
    // - 1 would wrap around and restart the search from the end.
    for (size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/', slash - 1)) {
        if (!CheckDirectory(slash == 0 ? "/" : path.substr(0, slash), owner, why))
            return false;
        if (slash == 0)
            break;
    }
    return true;
}

}  // namespace host::detail
