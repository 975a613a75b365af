#include "app_fixture.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/app.h"
#include "host/help/testing.h"
#include "render/display_state.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

namespace apptest {

std::string MakeTempDir() {
    // Inside the directory that main removes at the end.
    const char *top = std::getenv("VELDRAKE_APP_TESTS_DIR");
    std::string pattern = (top != nullptr ? std::string(top) + "/" : ::testing::TempDir()) + "veldrake-app-XXXXXX";
    const char *dir = mkdtemp(pattern.data());
    EXPECT_NE(dir, nullptr);
    return dir != nullptr ? dir : "";
}

void AppRun::SetUp() {
    runtimeDir_ = MakeTempDir();
    host::test::SetRuntimeDir(runtimeDir_);
    counters_.entries = {host::test::ScriptedCounterHost::Block("CPU0"),
                         host::test::ScriptedCounterHost::Block("CPU1")};
    host::test::SetCounterHost(&counters_);
    host::test::SetMessageBoxResponder([this](const host::test::MessageBoxCall &call) {
        boxes_.push_back(call);
        return MBID_OK;
    });
    // The program starts with every window handle 0 and nothing bound;
    // earlier runs in this process left theirs behind.
    boundCpuCount = 0;
    boundRowCount = 0;
    for (CpuRange &range : cpuRange) {
        range = CpuRange{};
    }
    hwndFrame = hwndClient = NULLHANDLE;
    hwndHelp = NULLHANDLE;
    hpsClient = NULLHANDLE;
    pfnFrameProc = nullptr;
    appExitCode = 0;
}

void AppRun::TearDown() {
    host::test::SetSysfsRoot("");
    host::test::SetHelpLibraryPath("");
    host::test::SetMessageBoxResponder({});
    host::test::ClearSysValueOverrides();
    host::test::SetCounterHost(nullptr);
    host::test::SetRuntimeDir("");
    std::error_code ec;
    std::filesystem::remove_all(runtimeDir_, ec);
}

void AppRun::WaitForSamplerBlocked() {
    // The sampler ends its cycle and then waits for a post nobody makes any
    // more; only then may its counter host go away.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (host::test::EventSemWaiters(hevSampleDone) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(host::test::EventSemWaiters(hevSampleDone), 1u);
}

void AppRun::RunMessageLoopWithin(int seconds) {
    // A watchdog ends a loop that no WM_QUIT would end, so the test fails
    // instead of waiting for the suite's time-out.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false, fired = false;
    const HWND client = hwndClient;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) {
            fired = true;
            WinPostMsg(client, WM_QUIT, nullptr, nullptr);
        }
    });
    RunMessageLoop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    EXPECT_FALSE(fired) << "the message loop did not end within " << seconds << " s";
}

int AppRun::CloseAndShutDown() {
    WinPostMsg(hwndFrame, WM_CLOSE, MPFROMLONG(0), MPFROMLONG(0));
    RunMessageLoopWithin(10);
    WaitForSamplerBlocked();
    return ShutDown();
}

}  // namespace apptest
