// Processor status against a fake sysfs.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/kernel/kernel.h"
#include "host/kernel/testing.h"
#include "temp_dir.h"

namespace {

class ProcessorStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::test::SetSysfsRoot(dir.str());
        dir.Write("devices/system/cpu/cpu1/online", "1\n");
        dir.Write("devices/system/cpu/cpu2/online", "0\n");
        std::filesystem::create_directories(dir.path() / "devices/system/cpu/cpu0");  // no online file
    }
    void TearDown() override { host::test::SetSysfsRoot(""); }
    static ULONG Status(ULONG procid) {
        ULONG status = 77;
        EXPECT_EQ(DosGetProcessorStatus(procid, &status), 0u) << "processor " << procid;
        return status;
    }
    std::string Online(int cpu) const { return dir.Read("devices/system/cpu/cpu" + std::to_string(cpu) + "/online"); }
    TempDir dir;
};

TEST_F(ProcessorStatusTest, ReadsTheOnlineFilesOfProcessorNumberMinusOne) {
    EXPECT_EQ(Status(1), PROC_ONLINE);  // no file: always online
    EXPECT_EQ(Status(2), PROC_ONLINE);
    EXPECT_EQ(Status(3), PROC_OFFLINE);
    EXPECT_EQ(Status(9), PROC_ONLINE);  // no such processor directory either
}

TEST_F(ProcessorStatusTest, WritesTheNewStatus) {
    EXPECT_EQ(DosSetProcessorStatus(2, PROC_OFFLINE), 0u);
    EXPECT_EQ(Online(1), "0\n");
    EXPECT_EQ(DosSetProcessorStatus(3, PROC_ONLINE), 0u);
    EXPECT_EQ(Online(2), "1\n");
}

TEST_F(ProcessorStatusTest, ProcessorWithoutAnOnlineFileCannotGoOffline) {
    EXPECT_NE(DosSetProcessorStatus(1, PROC_OFFLINE), 0u);
    EXPECT_EQ(DosSetProcessorStatus(1, PROC_ONLINE), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "devices/system/cpu/cpu0/online"));
}

TEST_F(ProcessorStatusTest, RefusedWriteGivesAnErrorAndChangesNothing) {
    // The kernel refusing the write itself: /dev/full fails every write.
    std::filesystem::remove(dir.path() / "devices/system/cpu/cpu1/online");
    std::filesystem::create_symlink("/dev/full", dir.path() / "devices/system/cpu/cpu1/online");
    EXPECT_NE(DosSetProcessorStatus(2, PROC_OFFLINE), 0u);
    // A file that cannot be opened for writing.
    std::filesystem::create_directories(dir.path() / "devices/system/cpu/cpu3/online");
    EXPECT_NE(DosSetProcessorStatus(4, PROC_OFFLINE), 0u);
    EXPECT_EQ(Online(2), "0\n");
    EXPECT_EQ(Status(3), PROC_OFFLINE);
}

// With a present list, a processor outside it is absent whatever files it
// has; a present one without an online file is online. The bulk query gives
// what the single one gives for each and leaves unreadable entries alone.
TEST_F(ProcessorStatusTest, ProcessorsOutsideThePresentListAreAbsent) {
    dir.Write("devices/system/cpu/present", "0-1,4\n");
    dir.Write("devices/system/cpu/cpu3/online", "1\n");  // left behind by a processor that went
    std::filesystem::create_directories(dir.path() / "devices/system/cpu/cpu4/online");  // unreadable
    const ULONG expected[] = {PROC_ONLINE, PROC_ONLINE, PROC_ABSENT, PROC_ABSENT, 77, PROC_ABSENT};
    ULONG statuses[6] = {77, 77, 77, 77, 77, 77};
    EXPECT_NE(DosQueryProcessorStatuses(6, statuses), 0u) << "processor 5 cannot be read";
    for (ULONG i = 0; i < 6; ++i) {
        EXPECT_EQ(statuses[i], expected[i]) << "processor " << i + 1;
        if (expected[i] != 77) {
            EXPECT_EQ(Status(i + 1), expected[i]) << "processor " << i + 1;
        }
    }
    dir.Write("devices/system/cpu/present", "0-2\n");
    ULONG three[3] = {};
    EXPECT_EQ(DosQueryProcessorStatuses(3, three), 0u);
    EXPECT_EQ(three[2], PROC_OFFLINE) << "cpu2 is back, still offline";
    EXPECT_EQ(DosQueryProcessorStatuses(8193, three), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryProcessorStatuses(1, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(ProcessorStatusTest, InvalidArgumentsFail) {
    ULONG status = 0;
    EXPECT_EQ(DosGetProcessorStatus(0, &status), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosGetProcessorStatus(1, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosSetProcessorStatus(0, PROC_ONLINE), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosSetProcessorStatus(2, 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Online(1), "1\n");
}

}  // namespace
