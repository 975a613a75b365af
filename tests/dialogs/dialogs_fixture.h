// A frame and client standing in for the program's, a help instance that
// only records its requests, a fake sysfs for the processor status, and a
// recorder for beeps and message boxes; the dialogs run from the program's
// own resources, driven by host::test::SetDialogDriver.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/window/testing.h"
#include "host/window/window.h"

class DialogsTest : public ::testing::Test {
public:
    struct Box {
        std::string text, caption;
        HWND owner;
        ULONG style;
    };
    static std::vector<Box> boxes;
    static std::vector<ULONG> beeps;  // frequency * 10000 + duration
    static std::vector<ULONG> helpPanels;  // HM_DISPLAY_HELP requests

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog with a driver that plays the user.
    ULONG Run(PFNWP proc, ULONG id, HWND owner, PVOID param, const std::function<void(HWND)> &drive);

    // Processors 1..count with the given status in cpuStatus and in the fake
    // sysfs (processor n is cpu<n-1>, whose online file accepts writes);
    // the shown processors are those not CPU_ABSENT.
    void SetProcessors(const std::vector<ULONG> &status);
    // cpuStatus and the shown processors as the sample tick leaves them
    // after re-reading the statuses; the sysfs stays as it is.
    static void ShowStatuses(const std::vector<ULONG> &status);
    // The kernel refuses any change of processor number n.
    void RefuseChanges(ULONG n);
    // The fake sysfs online file of processor number n.
    std::string OnlineFile(ULONG n) const;

    HWND frame_ = 0, client_ = 0;

private:
    std::filesystem::path sysfs_;
};
