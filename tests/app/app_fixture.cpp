#include "app_fixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/app.h"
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
    host::test::SetMessageBoxResponder({});
    host::test::ClearSysValueOverrides();
    host::test::SetCounterHost(nullptr);
    host::test::SetRuntimeDir("");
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

int AppRun::CloseAndShutDown() {
    WinPostMsg(hwndFrame, WM_CLOSE, MPFROMLONG(0), MPFROMLONG(0));
    RunMessageLoop();
    WaitForSamplerBlocked();
    return ShutDown();
}

}  // namespace apptest
