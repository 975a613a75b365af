// The single-instance marker: named shared memory held through a flock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
            if (write(fds[1], &r, sizeof r) != sizeof r) _exit(2);
            for (;;) pause();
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
