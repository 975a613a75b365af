// The helper's whole argument and file check, through its real entry point
// against a temporary cpu directory: every refusal has its own exit code and
// writes nothing.
#include "privileged/set_cpu_online.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/kernel/temp_dir.h"
#include "tests/kernel/unprivileged_files.h"

namespace {

using namespace veldrake::privileged;

// present: 0-3,5. cpu0 has no online file (as usual), cpu2's online is a
// symbolic link, cpu5 is present and offline, cpu6 has an online file but is
// not present.
class SetCpuOnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("present", "0-3,5\n");
        std::filesystem::create_directories(dir.path() / "cpu0");
        dir.Write("cpu1/online", "1\n");
        dir.Write("elsewhere", "1\n");
        std::filesystem::create_directories(dir.path() / "cpu2");
        std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "cpu2/online");
        dir.Write("cpu3/online", "1\n");
        dir.Write("cpu5/online", "0\n");
        dir.Write("cpu6/online", "1\n");
    }
    int Run(const std::vector<std::string> &args) {
        std::vector<const char *> argv{"veldrake-set-cpu-online"};
        for (const std::string &a : args)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);
        testing::internal::CaptureStderr();
        const int code = SetCpuOnline(static_cast<int>(argv.size()) - 1, argv.data(), dir.str().c_str());
        stderrText = testing::internal::GetCapturedStderr();
        return code;
    }
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const char *f : {"cpu1/online", "elsewhere", "cpu3/online", "cpu5/online", "cpu6/online"}) {
            files[f] = dir.Read(f);
        }
        return files;
    }
    TempDir dir;
    std::string stderrText;
};

TEST_F(SetCpuOnlineTest, WritesTheNewStatusOfAPresentProcessor) {
    // One byte, as sysfs takes it (a plain file keeps the rest).
    EXPECT_EQ(Run({"1", "0"}), kDone);
    EXPECT_EQ(dir.Read("cpu1/online"), "0\n");
    EXPECT_EQ(Run({"5", "1"}), kDone);
    EXPECT_EQ(dir.Read("cpu5/online"), "1\n");
    EXPECT_EQ(stderrText, "");
}

TEST_F(SetCpuOnlineTest, EveryRefusalHasItsCodeAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const std::vector<Case> cases = {
        {{}, kBadArguments},
        {{""}, kBadArguments},
        {{"", ""}, kBadArguments},
        {{"1"}, kBadArguments},
        {{"1", "0", "0"}, kBadArguments},
        {{"-1", "0"}, kBadArguments},
        {{"+1", "0"}, kBadArguments},
        {{"01", "0"}, kBadArguments},
        {{" 1", "0"}, kBadArguments},
        {{"1 ", "0"}, kBadArguments},
        {{"1", "2"}, kBadArguments},
        {{"1", "00"}, kBadArguments},
        {{"1", "-0"}, kBadArguments},
        {{"1", ""}, kBadArguments},
        {{"99999", "1"}, kBadArguments},
        {{"1a", "0"}, kBadArguments},
        {{"0x1", "0"}, kBadArguments},
        {{"4", "0"}, kNoSuchProcessor},  // outside present
        {{"6", "0"}, kNoSuchProcessor},  // has a file, but outside present
        {{"9999", "0"}, kNoSuchProcessor},  // the largest number the grammar takes
        {{"0", "0"}, kNoSuchProcessor},  // no online file
        {{"2", "0"}, kNoSuchProcessor},  // online is a symbolic link
    };
    const auto before = Files();
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args)
            shown += "[" + a + "]";
        EXPECT_EQ(Run(c.args), c.code) << shown;
        EXPECT_NE(stderrText, "") << shown;
        EXPECT_EQ(Files(), before) << shown;
    }
}

TEST_F(SetCpuOnlineTest, KernelRefusalGivesItsCodeAndTheReason) {
    UnprivilegedFiles::LetEveryoneIn(dir.str());
    chmod((dir.path() / "cpu3/online").c_str(), 0444);
    {
        UnprivilegedFiles normalUser;
        EXPECT_EQ(Run({"3", "0"}), kRefused);
    }
    EXPECT_NE(stderrText.find(std::strerror(EACCES)), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("cpu3/online"), std::string::npos) << stderrText;
    EXPECT_EQ(dir.Read("cpu3/online"), "1\n");
}

TEST_F(SetCpuOnlineTest, UnreadableOrMalformedPresentListMeansNoSuchProcessor) {
    for (const char *list : {"", "\n", "x", "0-", "-3", "0-3;5", "3-1", "0-3,", "0-3\n5"}) {
        dir.Write("present", list);
        EXPECT_EQ(Run({"1", "0"}), kNoSuchProcessor) << "present: " << list;
    }
    std::filesystem::remove(dir.path() / "present");
    EXPECT_EQ(Run({"1", "0"}), kNoSuchProcessor);
    EXPECT_EQ(dir.Read("cpu1/online"), "1\n");
}

}  // namespace
