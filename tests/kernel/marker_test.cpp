// The single-instance marker: named shared memory held through a flock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"
#include "temp_dir.h"

namespace {

constexpr PCSZ NAME = "\\SHAREMEM\\VELDRAKE";

class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override { host::test::SetRuntimeDir(dir.str()); }
    void TearDown() override { host::test::SetRuntimeDir(""); }

    // A child process that takes the marker, reports the result on a pipe
    // and then waits to be killed.
    pid_t StartHolder(APIRET &rc) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            PVOID p = nullptr;
            const APIRET r = DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE);
            if (write(fds[1], &r, sizeof r) != sizeof r)
                _exit(2);
            for (;;)
                pause();
        }
        close(fds[1]);
        EXPECT_EQ(read(fds[0], &rc, sizeof rc), static_cast<ssize_t>(sizeof rc));
        close(fds[0]);
        return pid;
    }
    static void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    TempDir dir;
};

TEST_F(MarkerTest, SecondHolderGets183UntilTheFirstFreesIt) {
    PVOID first = nullptr, second = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&first, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    ASSERT_NE(first, nullptr);
    static_cast<BYTE *>(first)[0] = 1;  // the memory is usable
    EXPECT_EQ(DosAllocSharedMem(&second, NAME, 1, PAG_READ | PAG_WRITE), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(DosFreeMem(first), 0u);
    ASSERT_EQ(DosAllocSharedMem(&second, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    EXPECT_EQ(DosFreeMem(second), 0u);
    EXPECT_EQ(DosFreeMem(second), ERROR_INVALID_PARAMETER);
}

TEST_F(MarkerTest, LiveHolderInAnotherProcessGives183AndAKilledOneLeavesNoStaleMarker) {
    APIRET childRc = 1;
    const pid_t holder = StartHolder(childRc);
    ASSERT_EQ(childRc, 0u);
    PVOID p = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), ERROR_ALREADY_EXISTS);
    Kill(holder);
    ASSERT_EQ(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u);

    APIRET secondRc = 0;
    const pid_t second = StartHolder(secondRc);
    EXPECT_EQ(secondRc, ERROR_ALREADY_EXISTS);
    Kill(second);
    EXPECT_EQ(DosFreeMem(p), 0u);
}

TEST_F(MarkerTest, NameBecomesOneSafeFileInTheRuntimeDirectory) {
    const char *names[] = {"\\SHAREMEM\\..\\..\\etc\\passwd", "../../x", "/abs/path", "..", "a\nb"};
    for (const char *name : names) {
        const std::filesystem::path file = host::test::MarkerPath(name);
        EXPECT_EQ(file.parent_path(), dir.path()) << name;
        PVOID p = nullptr;
        ASSERT_EQ(DosAllocSharedMem(&p, name, 1, PAG_READ | PAG_WRITE), 0u) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name;
        EXPECT_EQ(DosFreeMem(p), 0u);
    }
    size_t files = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        ++files;
    }
    EXPECT_LE(files, std::size(names));
    // Names differ only in case name the same marker.
    EXPECT_EQ(host::test::MarkerPath("\\sharemem\\veldrake"), host::test::MarkerPath(NAME));
}

TEST_F(MarkerTest, InvalidArgumentsFail) {
    PVOID p = nullptr;
    EXPECT_EQ(DosAllocSharedMem(nullptr, NAME, 1, PAG_READ), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAllocSharedMem(&p, NAME, 0, PAG_READ), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAllocSharedMem(&p, "", 1, PAG_READ), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosFreeMem(nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(MarkerTest, MissingRuntimeDirectoryIsAnErrorNotACrash) {
    host::test::SetRuntimeDir(dir.str() + "/missing");
    PVOID p = nullptr;
    EXPECT_NE(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    EXPECT_EQ(p, nullptr);
}

}  // namespace

// Where the marker lives when no test sets its directory: stand-ins for
// /run/user/<uid> and the home directory, never the machine's own.
class MarkerDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::test::SetRuntimeDir("");
        run = (dir.path() / "run").string();
        home = (dir.path() / "home").string();
        std::filesystem::create_directory(run);
        std::filesystem::create_directory(home);
        chmod(run.c_str(), 0700);
        host::test::SetUserRunDir(run);
        host::test::SetHomeDir(home);
    }
    void TearDown() override {
        host::test::SetUserRunDir("");
        host::test::SetHomeDir("");
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("VELDRAKE_TEST_MARKER_DIR");
    }
    // Takes the marker in a child process with this environment variable
    // set, and reports its result.
    static APIRET TakeInChildWith(const char *variable, const std::string &value) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv(variable, value.c_str(), 1);
            PVOID p = nullptr;
            _exit(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE) == ERROR_ALREADY_EXISTS ? 183 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? static_cast<APIRET>(WEXITSTATUS(status)) : 1;
    }
    TempDir dir;
    std::string run, home;
};

TEST_F(MarkerDirTest, OneMarkerPerUserWhateverXdgRuntimeDirSays) {
    setenv("XDG_RUNTIME_DIR", (dir.path() / "elsewhere").c_str(), 1);
    EXPECT_EQ(std::filesystem::path(host::test::MarkerPath(NAME)).parent_path(), run);
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    std::filesystem::create_directory(dir.path() / "other");
    EXPECT_EQ(TakeInChildWith("XDG_RUNTIME_DIR", (dir.path() / "other").string()), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(TakeInChildWith("HOME", (dir.path() / "other").string()), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(DosFreeMem(p), 0u);
}

// A run directory that others may write to, like /tmp, holding whatever a
// neighbour put at the marker's name: the marker goes to the home folder
// instead and the start goes on; the neighbour's entry is left alone.
TEST_F(MarkerDirTest, WhatAnotherUserPutsInASharedDirectoryDoesNotStopTheStart) {
    chmod(run.c_str(), 01777);
    const std::filesystem::path planted = std::filesystem::path(run) / "veldrake-_SHAREMEM_VELDRAKE.lock";
    const std::filesystem::path target = dir.path() / "target";
    dir.Write("target", "");
    const auto plant = [&](int kind) {
        std::error_code ec;
        std::filesystem::remove_all(planted, ec);
        if (kind == 0)
            std::filesystem::create_symlink(target, planted);
        if (kind == 1)
            mkfifo(planted.c_str(), 0666);
        if (kind == 2)
            std::filesystem::create_directory(planted);
        if (kind == 3) {
            dir.Write("run/veldrake-_SHAREMEM_VELDRAKE.lock", "");
            // Owned by another user where this test may give files away.
            if (geteuid() == 0) {
                EXPECT_EQ(chown(planted.c_str(), 65534, 65534), 0);
            }
        }
    };
    for (int kind = 0; kind < 4; ++kind) {
        plant(kind);
        PVOID p = nullptr;
        ASSERT_EQ(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u)
            << "kind " << kind << ": " << HostMarkerError();
        EXPECT_EQ(std::filesystem::path(host::test::MarkerPath(NAME)).parent_path(),
                  std::filesystem::path(home) / ".veldrake");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(planted))) << "kind " << kind;
        EXPECT_EQ(DosFreeMem(p), 0u);
    }
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(home) / ".veldrake").permissions(),
              std::filesystem::perms::owner_all);
}

// A run directory of another user is not used either. Without root no
// directory can be given away, so "/" (root's) stands for it then.
TEST_F(MarkerDirTest, RunDirectoryOfAnotherUserIsNotUsed) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(run.c_str(), 65534, 65534), 0);
    } else {
        host::test::SetUserRunDir("/");
    }
    EXPECT_EQ(std::filesystem::path(host::test::MarkerPath(NAME)).parent_path(),
              std::filesystem::path(home) / ".veldrake");
}

struct BadHome {
    const char *name;
    void (*make)(const std::string &folder);  // what stands at <home>/.veldrake
    const char *reason;
};

class MarkerHomeFolder : public MarkerDirTest, public ::testing::WithParamInterface<BadHome> {};

// No usable run directory and a home folder that is not the user's alone:
// the call fails and says why, naming the folder.
TEST_P(MarkerHomeFolder, FailsWithAReason) {
    chmod(run.c_str(), 0777);
    const std::string folder = home + "/.veldrake";
    GetParam().make(folder);
    PVOID p = nullptr;
    EXPECT_NE(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    EXPECT_EQ(p, nullptr);
    EXPECT_THAT(std::string(HostMarkerError()), ::testing::HasSubstr(GetParam().reason));
    EXPECT_THAT(std::string(HostMarkerError()), ::testing::HasSubstr(".veldrake"));
    EXPECT_EQ(host::test::MarkerPath(NAME), "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, MarkerHomeFolder,
    ::testing::Values(
        BadHome{"Symlink", [](const std::string &f) { std::filesystem::create_symlink("/tmp", f); }, "not a directory"},
        BadHome{"File", [](const std::string &f) { std::ofstream{f}; }, "not a directory"},
        BadHome{"OthersMayWrite",
                [](const std::string &f) {
                    std::filesystem::create_directory(f);
                    chmod(f.c_str(), 0777);
                },
                "others may write to it"},
        BadHome{"HomeMissing",
                [](const std::string &f) { std::filesystem::remove(std::filesystem::path(f).parent_path()); },
                "cannot create marker directory"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(MarkerDirTest, MarkerInOurOwnDirectoryThatIsNoPlainFileIsAnErrorWithAReason) {
    const std::string path = run + "/veldrake-_SHAREMEM_VELDRAKE.lock";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    PVOID p = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), ERROR_ACCESS_DENIED);
    EXPECT_THAT(std::string(HostMarkerError()), ::testing::HasSubstr(path + " is not a plain file"));
    // A success clears the reason.
    ASSERT_EQ(DosAllocSharedMem(&p, "OTHER", 1, PAG_READ | PAG_WRITE), 0u);
    EXPECT_STREQ(HostMarkerError(), "");
    EXPECT_EQ(DosFreeMem(p), 0u);
}

// The tests that start the real program name its directory; it must be a
// directory of this user like any other.
TEST_F(MarkerDirTest, TestDirectoryVariableIsHeldToTheSameRules) {
    const std::string own = (dir.path() / "own").string();
    std::filesystem::create_directory(own);
    chmod(own.c_str(), 0700);
    setenv("VELDRAKE_TEST_MARKER_DIR", own.c_str(), 1);
    EXPECT_EQ(std::filesystem::path(host::test::MarkerPath(NAME)).parent_path(), own);
    chmod(own.c_str(), 0777);
    PVOID p = nullptr;
    EXPECT_NE(DosAllocSharedMem(&p, NAME, 1, PAG_READ | PAG_WRITE), 0u);
    EXPECT_THAT(std::string(HostMarkerError()), ::testing::HasSubstr("others may write to it"));
}
