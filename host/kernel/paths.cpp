#include "host/kernel/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "host/kernel/testing.h"

namespace host {
namespace {

struct Overrides {
    std::mutex mutex;
    std::string procfs, sysfs, runtimeDir;
};

Overrides &TheOverrides() {
    static Overrides overrides;
    return overrides;
}

std::string Get(std::string Overrides::*field, const char *fallback) {
    Overrides &o = TheOverrides();
    std::lock_guard lock(o.mutex);
    const std::string &value = o.*field;
    return value.empty() ? std::string(fallback) : value;
}

void Set(std::string Overrides::*field, std::string value) {
    Overrides &o = TheOverrides();
    std::lock_guard lock(o.mutex);
    o.*field = std::move(value);
}

// $XDG_RUNTIME_DIR is used only when it is an absolute path to a directory of
// our own that nobody else may write to.
bool UsableRuntimeDir(const char *dir) {
    if (dir == nullptr || dir[0] != '/') return false;
    struct stat st {};
    if (stat(dir, &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

namespace detail {

std::string ProcfsRoot() { return Get(&Overrides::procfs, "/proc"); }
std::string SysfsRoot() { return Get(&Overrides::sysfs, "/sys"); }

std::string MarkerPrefix() {
    std::string dir = Get(&Overrides::runtimeDir, "");
    if (!dir.empty()) return dir + "/veldrake-";
    const char *xdg = std::getenv("XDG_RUNTIME_DIR");
    if (UsableRuntimeDir(xdg)) return std::string(xdg) + "/veldrake-";
    return "/tmp/veldrake-" + std::to_string(getuid()) + "-";
}

}  // namespace detail

namespace test {

void SetProcfsRoot(std::string root) { Set(&Overrides::procfs, std::move(root)); }
void SetSysfsRoot(std::string root) { Set(&Overrides::sysfs, std::move(root)); }
void SetRuntimeDir(std::string dir) { Set(&Overrides::runtimeDir, std::move(dir)); }

}  // namespace test
}  // namespace host
