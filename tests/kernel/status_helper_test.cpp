// DosSetProcessorStatus when its own write is refused for lack of
// permission: it runs the helper through pkexec. A script of the test stands
// in for pkexec (it never reaches the real helper or sysfs): it records its
// arguments and then plays the helper's part, or a refusal, or a cancelled
// prompt, on the temporary tree.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/kernel/dispatching_wait.h"
#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"
#include "host/kernel/trusted_path.h"
#include "temp_dir.h"
#include "unprivileged_files.h"

namespace {

// The dispatching wait of the test: counts the rounds it waits and, in its
// first round, lets the stand-in for pkexec finish, so the call can only
// return after the wait ran while the child was still there.
struct WaitLog {
    int rounds = 0;
    bool sawDone = false;
    std::string releaseFile;
};
WaitLog waitLog;

bool RecordingWait(const std::function<bool()> &done) {
    while (!done()) {
        if (waitLog.rounds++ == 0)
            TempDir::Touch(waitLog.releaseFile);
        usleep(1000);
    }
    waitLog.sawDone = true;
    return false;
}

class StatusHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnprivilegedFiles::LetEveryoneIn(dir.str());
        host::test::SetSysfsRoot(dir.str() + "/sys");
        dir.Write("sys/devices/system/cpu/cpu1/online", "1\n");
        dir.Write("sys/devices/system/cpu/cpu2/online", "0\n");
        for (const char *f : {"sys/devices/system/cpu/cpu1/online", "sys/devices/system/cpu/cpu2/online"}) {
            chmod((dir.path() / f).c_str(), 0444);  // only root may write
        }
        dir.Write("helper", "#!/bin/sh\nexit 99\n");  // exists; the stand-in never runs it
        chmod((dir.path() / "helper").c_str(), 0755);
        // Where the test's wait, with a normal user's file access, leaves the
        // release file.
        std::filesystem::create_directories(dir.path() / "open");
        chmod((dir.path() / "open").c_str(), 0777);
        waitLog = WaitLog{0, false, (dir.path() / "open/release").string()};
    }
    void TearDown() override {
        host::SetDispatchingWait(nullptr);
        host::test::SetStatusHelperLaunch("", "");
        host::test::SetSysfsRoot("");
    }
    // A stand-in for pkexec that records its arguments, waits for the
    // release file when asked to, runs body (sh, with $2 the cpu number and
    // $3 the status) and exits with its status.
    std::string Launcher(const std::string &body, bool waitForRelease = false) {
        const std::string d = dir.str();
        std::string script = "#!/bin/sh\necho \"$@\" >> " + d + "/calls\n";
        if (waitForRelease) {
            script += "n=0; while [ ! -e " + d + "/open/release ] && [ $n -lt 500 ]; do sleep 0.01; n=$((n+1)); done\n";
            script += "[ -e " + d + "/open/release ] || exit 1\n";
        }
        script += body + "\n";
        dir.Write("pkexec", script);
        chmod((dir.path() / "pkexec").c_str(), 0755);
        host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/helper");
        return d + "/pkexec";
    }
    // What the helper would do: write the status into the online file.
    std::string HelperBody(int exitCode = 0) const {
        const std::string online = dir.str() + "/sys/devices/system/cpu/cpu$2/online";
        return "rm -f " + online + " && echo $3 > " + online + "\nexit " + std::to_string(exitCode);
    }
    // Runs DosSetProcessorStatus as a normal user's process would.
    static APIRET Set(ULONG procid, ULONG status) {
        UnprivilegedFiles normalUser;
        return DosSetProcessorStatus(procid, status);
    }
    std::string Online(int cpu) const {
        return dir.Read("sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/online");
    }
    std::string Calls() const { return dir.Read("calls"); }
    TempDir dir;
};

TEST_F(StatusHelperTest, RefusedWriteGoesThroughTheHelperWithTheLinuxNumber) {
    Launcher(HelperBody());
    EXPECT_EQ(Set(2, PROC_OFFLINE), 0u);
    EXPECT_EQ(Online(1), "0\n");
    EXPECT_EQ(Set(3, PROC_ONLINE), 0u);
    EXPECT_EQ(Online(2), "1\n");
    const std::string helper = dir.str() + "/helper";
    EXPECT_EQ(Calls(), helper + " 1 0\n" + helper + " 2 1\n");
}

// A dismissed or refused authentication (pkexec's 126 and 127) is told
// apart, so that a caller changing several processors stops asking.
TEST_F(StatusHelperTest, EveryFailureOfTheHelperIsARefusal) {
    struct Case {
        const char *name;
        std::string body;
        APIRET rc;
    };
    const Case cases[] = {
        {"the helper refused", "exit 4", ERROR_ACCESS_DENIED},
        {"the prompt was dismissed", "exit 126", ERROR_NOT_AUTHORIZED},
        {"not authorized", "exit 127", ERROR_NOT_AUTHORIZED},
        {"killed", "kill -9 $$", ERROR_ACCESS_DENIED},
        {"exit 0 without a change", "exit 0", ERROR_ACCESS_DENIED},
        {"changed, but not exit 0", HelperBody(4), ERROR_ACCESS_DENIED},
    };
    for (const Case &c : cases) {
        dir.Write("sys/devices/system/cpu/cpu1/online", "1\n");
        Launcher(c.body);
        EXPECT_EQ(Set(2, PROC_OFFLINE), c.rc) << c.name;
    }
    EXPECT_EQ(Calls().size(), std::size(cases) * (dir.str() + "/helper 1 0\n").size());
}

TEST_F(StatusHelperTest, WithoutPkexecOrHelperNothingIsStarted) {
    Launcher(HelperBody());
    const std::string d = dir.str();
    host::test::SetStatusHelperLaunch(d + "/no-pkexec", d + "/helper");
    EXPECT_EQ(Set(2, PROC_OFFLINE), ERROR_ACCESS_DENIED);
    host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/no-helper");
    EXPECT_EQ(Set(2, PROC_OFFLINE), ERROR_ACCESS_DENIED);
    host::test::SetStatusHelperLaunch(d + "/pkexec", d + "/sys");  // a directory
    EXPECT_EQ(Set(2, PROC_OFFLINE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Online(1), "1\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "calls"));
}

TEST_F(StatusHelperTest, OnlyALackOfPermissionGoesToTheHelper) {
    Launcher(HelperBody());
    // A processor without an online file, one that cannot be opened for
    // writing for another reason, and a write the kernel fails.
    std::filesystem::create_directories(dir.path() / "sys/devices/system/cpu/cpu0");
    EXPECT_NE(Set(1, PROC_OFFLINE), 0u);
    std::filesystem::create_directories(dir.path() / "sys/devices/system/cpu/cpu3/online");
    EXPECT_NE(Set(4, PROC_OFFLINE), 0u);
    std::filesystem::remove(dir.path() / "sys/devices/system/cpu/cpu1/online");
    std::filesystem::create_symlink("/dev/full", dir.path() / "sys/devices/system/cpu/cpu1/online");
    EXPECT_NE(Set(2, PROC_OFFLINE), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "calls"));
}

// pkexec runs the helper as root: one that someone else than its owner
// (root, here the test's own user) could change or replace is never
// started, and the change is refused as the kernel refuses it.
TEST_F(StatusHelperTest, AHelperOthersCouldChangeIsNeverStarted) {
    const bool root = geteuid() == 0;
    struct Case {
        const char *name;
        mode_t helperMode, folderMode;
        bool link;  // the helper is named through a symbolic link
        bool otherOwner;  // the folder's (as root only: a normal user cannot give files away)
        bool started;
    };
    const Case cases[] = {
        {"owner-only helper and folder", 0755, 0755, false, false, true},
        {"the helper may be written by its group", 0775, 0755, false, false, false},
        {"the helper may be written by others", 0757, 0755, false, false, false},
        {"its folder may be written by its group", 0755, 0775, false, false, false},
        {"its folder may be written by everyone", 0755, 0777, false, false, false},
        {"its folder may be written by everyone but is sticky, as /tmp", 0755, 01777, false, false, true},
        {"the helper is named through a symbolic link", 0755, 0755, true, false, false},
        {"its folder belongs to another user", 0755, 0755, false, true, false},
    };
    Launcher(HelperBody());
    const std::string d = dir.str();
    dir.Write("bin/helper", "#!/bin/sh\nexit 99\n");
    std::filesystem::create_symlink(dir.path() / "bin/helper", dir.path() / "link");
    for (const Case &c : cases) {
        if (c.otherOwner && !root)
            continue;
        std::filesystem::remove(dir.path() / "calls");
        std::filesystem::remove(dir.path() / "sys/devices/system/cpu/cpu1/online");
        dir.Write("sys/devices/system/cpu/cpu1/online", "1\n");
        chmod((dir.path() / "sys/devices/system/cpu/cpu1/online").c_str(), 0444);
        chmod((dir.path() / "bin/helper").c_str(), c.helperMode);
        chmod((dir.path() / "bin").c_str(), c.folderMode);
        if (root && lchown((dir.path() / "bin").c_str(), c.otherOwner ? 65534 : 0, 0) != 0)
            ADD_FAILURE() << "chown: " << c.name;
        host::test::SetStatusHelperLaunch(d + "/pkexec", c.link ? d + "/link" : d + "/bin/helper");
        const APIRET rc = Set(2, PROC_OFFLINE);
        EXPECT_EQ(std::filesystem::exists(dir.path() / "calls"), c.started) << c.name;
        EXPECT_EQ(rc, c.started ? NO_ERROR : ERROR_ACCESS_DENIED) << c.name;
        EXPECT_EQ(Online(1), c.started ? "0\n" : "1\n") << c.name;
    }
    if (root)
        lchown((dir.path() / "bin").c_str(), 0, 0);
}

// The installed helper must be root's, with every folder above it: a system
// path is, a file of a normal user (an install under a home folder) is not.
TEST(TrustedHelperPath, OnlyRootsResolvedPathsPassForTheInstalledHelper) {
    char system[PATH_MAX];
    ASSERT_NE(realpath("/bin/sh", system), nullptr);
    std::string why;
    EXPECT_TRUE(host::detail::OnlyOwnerCanChange(system, 0, &why)) << why;
    EXPECT_FALSE(host::detail::OnlyOwnerCanChange("/usr/bin/../bin/sh", 0)) << "not resolved";
    EXPECT_FALSE(host::detail::OnlyOwnerCanChange("sh", 0)) << "not absolute";
    TempDir home;
    home.Write("libexec/veldrake/veldrake-set-cpu-online", "");
    const std::string helper = home.str() + "/libexec/veldrake/veldrake-set-cpu-online";
    if (geteuid() == 0) {
        ASSERT_EQ(chown(helper.c_str(), 65534, 65534), 0);
    }
    EXPECT_FALSE(host::detail::OnlyOwnerCanChange(helper, 0, &why));
    EXPECT_EQ(why, helper + " does not belong to root");
}

TEST_F(StatusHelperTest, WaitsThroughTheDispatchingWaitUntilTheHelperEnds) {
    Launcher(HelperBody(), true);
    host::SetDispatchingWait(RecordingWait);
    EXPECT_EQ(Set(2, PROC_OFFLINE), 0u);
    EXPECT_GE(waitLog.rounds, 1);
    EXPECT_TRUE(waitLog.sawDone);
    EXPECT_EQ(Online(1), "0\n");
}

// The window was closed during the wait: the wait answers that the program
// is ending. pkexec, still at its prompt, is stopped and nothing changes;
// an ending program starts no helper at all.
std::string readyFile;
bool EndingOnceReady(const std::function<bool()> &done) {
    if (done())
        return false;  // asked before the start: not ending yet
    while (!done() && !std::filesystem::exists(readyFile))
        usleep(1000);
    return true;
}

TEST_F(StatusHelperTest, AProgramThatEndsStopsPkexecAndStartsNoOtherHelper) {
    const std::string d = dir.str();
    readyFile = d + "/ready";
    Launcher("trap 'echo TERM >> " + d + "/terminated; exit 143' TERM\ntouch " + readyFile +
             "\nn=0; while [ $n -lt 500 ]; do sleep 0.01; n=$((n+1)); done\n" + HelperBody());
    host::SetDispatchingWait(EndingOnceReady);
    EXPECT_EQ(Set(2, PROC_OFFLINE), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "terminated")) << "pkexec was not stopped";
    EXPECT_EQ(Online(1), "1\n");

    // A stand-in started now would be stopped at once, maybe before it could
    // record its start: it inherits an ignored SIGTERM, so it records.
    std::filesystem::remove(dir.path() / "calls");
    host::SetDispatchingWait([](const std::function<bool()> &) { return true; });
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &previous);
    EXPECT_EQ(Set(2, PROC_OFFLINE), ERROR_ACCESS_DENIED);
    sigaction(SIGTERM, &previous, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "calls")) << "a helper started while the program ends";
    EXPECT_EQ(Online(1), "1\n");
}

TEST_F(StatusHelperTest, AWaitThatReturnsEarlyStillWaitsForTheHelper) {
    Launcher("sleep 0.2\n" + HelperBody());
    host::SetDispatchingWait([](const std::function<bool()> &) { return false; });  // a thread without a queue
    EXPECT_EQ(Set(2, PROC_OFFLINE), 0u);
    EXPECT_EQ(Online(1), "0\n");
}

}  // namespace

namespace {

// Runs a copy of this test program from <root>/usr/bin and answers what it
// prints for --print-installed-helper.
std::string HelperSeenFrom(const TempDir &root) {
    const std::filesystem::path bin = root.path() / "usr/bin";
    if (!std::filesystem::exists(bin / "veldrake")) {
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file("/proc/self/exe", bin / "veldrake");
        chmod((bin / "veldrake").c_str(), 0755);
    }
    const std::string command = (bin / "veldrake").string() + " --print-installed-helper";
    FILE *out = popen(command.c_str(), "r");
    if (out == nullptr)
        return "(not started)";
    char line[4096] = {};
    const bool got = fgets(line, sizeof line, out) != nullptr;
    pclose(out);
    std::string text = got ? line : "";
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST(InstalledHelperTest, IsFoundBesideTheExecutableAsAPlainAbsolutePath) {
    TempDir root;
    EXPECT_EQ(HelperSeenFrom(root), "");  // not installed
    root.Write("usr/libexec/veldrake/veldrake-set-cpu-online", "");
    char real[PATH_MAX];
    ASSERT_NE(realpath((root.path() / "usr/libexec/veldrake/veldrake-set-cpu-online").c_str(), real), nullptr);
    EXPECT_EQ(HelperSeenFrom(root), real);
}

}  // namespace
