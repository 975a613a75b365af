/*
 * Keeps one process-wide set of directory overrides behind a mutex and answers each path question
 * from it. The setters store a string, and the getters return a copy of it or a default when it is
 * empty, so a change takes effect at the next lookup.
 */
#include "host/kernel/paths.h"

#include <unistd.h>

#include <mutex>

#include "host/kernel/testing.h"

namespace host {
namespace {

struct Overrides {
    std::mutex mutex;
    std::string procfs, sysfs, runtimeDir, userRunDir, homeDir;
};

Overrides &TheOverrides() {
    static Overrides overrides;
    return overrides;
}

// The result is a copy made while the lock is held, so a concurrent Set cannot change it under the
// caller. Empty means unset: storing "" brings the fallback back.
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

}  // namespace

namespace detail {

std::string ProcfsRoot() { return Get(&Overrides::procfs, "/proc"); }
std::string SysfsRoot() { return Get(&Overrides::sysfs, "/sys"); }

std::string MarkerDirOverride() { return Get(&Overrides::runtimeDir, ""); }
// The temporary string lives until Get returns, and Get copies it, so the c_str() pointer stays
// valid long enough. Effective user 1000 gets "/run/user/1000".
std::string UserRunDir() { return Get(&Overrides::userRunDir, ("/run/user/" + std::to_string(geteuid())).c_str()); }
std::string HomeDirOverride() { return Get(&Overrides::homeDir, ""); }

}  // namespace detail

namespace test {

void SetProcfsRoot(std::string root) { Set(&Overrides::procfs, std::move(root)); }
void SetSysfsRoot(std::string root) { Set(&Overrides::sysfs, std::move(root)); }
void SetRuntimeDir(std::string dir) { Set(&Overrides::runtimeDir, std::move(dir)); }
void SetUserRunDir(std::string dir) { Set(&Overrides::userRunDir, std::move(dir)); }
void SetHomeDir(std::string dir) { Set(&Overrides::homeDir, std::move(dir)); }

}  // namespace test
}  // namespace host
