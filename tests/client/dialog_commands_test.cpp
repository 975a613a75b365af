// The commands that run a dialog, with the dialogs played through the
// window layer's dialog driver: processor status (read afresh, a refused
// change kept as it was, the recount), sample rate and series colour (what
// they redraw or invalidate when confirmed and when not) and product
// information.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "client/client.h"
#include "dialogs/dialogs.h"
#include "host/kernel/testing.h"
#include "host/window/resource.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/display_state.h"
#include "render/layout.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "tests/client/client_fixture.h"
#include "tests/kernel/temp_dir.h"
#include "tests/kernel/unprivileged_files.h"

namespace {

using host::test::Click;
using host::test::ClickListItem;
using host::test::DoubleClickListItem;
using host::test::ListItems;
using host::test::PressKey;

class DialogCommandTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        host::test::SetMessageBoxResponder([this](const host::test::MessageBoxCall &call) {
            boxes_.push_back(call);
            return MBID_OK;
        });
    }
    void TearDown() override {
        host::test::SetDialogDriver({});
        host::test::SetMessageBoxResponder({});
        host::test::SetSysfsRoot("");
        host::test::SetStatusHelperLaunch("", "");
        ClientTest::TearDown();
    }

    // Sends the command with a driver that plays the dialog; answers the
    // dialog window's owner, and whether a dialog ran at all.
    HWND CommandWithDialog(USHORT id, const std::function<void(HWND)> &drive) {
        HWND owner = NULLHANDLE;
        host::test::SetDialogDriver([&](HWND d) {
            owner = WinQueryWindow(d, QW_OWNER);
            drive(d);
        });
        WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, 0));
        host::test::SetDialogDriver({});
        return owner;
    }

    // A fake sysfs: processor n's online file holds status[n - 1]; processor
    // 1 has none (always online), as on most machines. Read-only files are
    // what a normal user meets (with UnprivilegedFiles also when root).
    void FakeSysfs(const std::vector<ULONG> &status, bool readOnly = false) {
        for (size_t i = 1; i < status.size(); i++) {
            sysfs_.Write("devices/system/cpu/cpu" + std::to_string(i) + "/online", std::to_string(status[i]) + "\n");
        }
        UnprivilegedFiles::LetEveryoneIn(sysfs_.str());
        for (const auto &entry : std::filesystem::recursive_directory_iterator(sysfs_.path())) {
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : (readOnly ? 0444 : 0644));
        }
        host::test::SetSysfsRoot(sysfs_.str());
    }
    std::string Online(ULONG n) const {
        return sysfs_.Read("devices/system/cpu/cpu" + std::to_string(n - 1) + "/online");
    }

    std::vector<host::test::MessageBoxCall> boxes_;
    TempDir sysfs_;
};

const std::string ONLINE = "             ONLINE ";
const std::string OFFLINE = "            OFFLINE ";
std::string Line(ULONG n, const std::string &status) {
    const std::string cpu = "CPU " + std::to_string(n);
    return cpu + std::string(20 - cpu.size(), ' ') + status;
}

// The dialog starts from what the kernel reports now, not from what was
// read at start; the divisor of the average is recounted even on Cancel.
TEST_F(DialogCommandTest, StatusReadsTheKernelAfreshAndRecountsOnCancel) {
    CreateClient(3, {1, 1, 1});
    ASSERT_EQ(onlineCount.load(), 3u);
    FakeSysfs({1, 0, 1});
    std::vector<std::string> shown;
    const HWND owner = CommandWithDialog(IDM_STATUS, [&](HWND d) {
        shown = ListItems(WinWindowFromID(d, IDC_CPULIST));
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(owner, hwndFrame);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(1, ONLINE), Line(2, OFFLINE), Line(3, ONLINE)}));
    EXPECT_EQ(cpuStatus[1].load(), 0u);
    EXPECT_EQ(onlineCount.load(), 2u);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(DialogCommandTest, StatusAppliesAChangeAndRecounts) {
    CreateClient(3, {1, 1, 1});
    FakeSysfs({1, 1, 1});
    CommandWithDialog(IDM_STATUS, [](HWND d) {
        DoubleClickListItem(WinWindowFromID(d, IDC_CPULIST), 2);
        Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(Online(3), "0\n");
    EXPECT_EQ(cpuStatus[2].load(), 0u);
    EXPECT_EQ(onlineCount.load(), 2u);
    EXPECT_TRUE(boxes_.empty());
}

// As a normal user the kernel refuses the write and the privileged helper
// (here one that refuses, as a cancelled password prompt does) changes
// nothing: the dialog shows the processor's failure box, keeps the entry as
// it was, and nothing claims success.
TEST_F(DialogCommandTest, RefusedChangeShowsTheFailureBoxAndKeepsTheEntry) {
    CreateClient(2, {1, 1});
    FakeSysfs({1, 1}, true);
    host::test::SetStatusHelperLaunch("/bin/false", "/bin/false");
    std::vector<std::string> afterOk;
    bool stayedOpen = false;
    {
        const UnprivilegedFiles normalUser;
        CommandWithDialog(IDM_STATUS, [&](HWND d) {
            const HWND list = WinWindowFromID(d, IDC_CPULIST);
            DoubleClickListItem(list, 1);
            Click(WinWindowFromID(d, DID_OK));
            stayedOpen = WinIsWindowVisible(d) != FALSE;
            afterOk = ListItems(list);
            Click(WinWindowFromID(d, DID_CANCEL));
        });
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "The Status of CPU 2 can not be changed successfully.");
    EXPECT_EQ(boxes_[0].caption, "Error!");
    EXPECT_EQ(boxes_[0].owner, hwndFrame);
    EXPECT_EQ(boxes_[0].style, MB_OK | MB_ERROR);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterOk, (std::vector<std::string>{Line(1, ONLINE), Line(2, ONLINE)}));
    EXPECT_EQ(Online(2), "1\n");
    EXPECT_EQ(cpuStatus[1].load(), 1u);
    EXPECT_EQ(onlineCount.load(), 2u);
}

// Something else brings processor 3 online while the dialog is open, and
// the sample tick re-reads the statuses: the entry shows it online, and OK
// without a flip writes nothing, so the processor is not taken back offline.
TEST_F(DialogCommandTest, StatusOkNeverUndoesAChangeMadeOutsideWhileOpen) {
    CreateClient(3, {1, 1, 0});
    FakeSysfs({1, 1, 0});
    std::vector<std::string> shown;
    CommandWithDialog(IDM_STATUS, [&](HWND d) {
        sysfs_.Write("devices/system/cpu/cpu2/online", "1\n");
        counters_.processorChanges++;
        ResetSem();
        WinPostMsg(hwndClient, WM_TIMER, MPFROMSHORT(SAMPLE_TIMER_ID), nullptr);
        ASSERT_TRUE(host::test::ProcessEventsUntil([] { return PostCount() == 1; }, 5000));
        shown = ListItems(WinWindowFromID(d, IDC_CPULIST));
        Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{Line(1, ONLINE), Line(2, ONLINE), Line(3, ONLINE)}));
    EXPECT_EQ(Online(3), "1\n");
    EXPECT_EQ(cpuStatus[2].load(), 1u);
    EXPECT_EQ(onlineCount.load(), 3u);
    EXPECT_TRUE(boxes_.empty());
}

// A processor that left `present` is not listed: entry k is the k-th
// processor there is, and flipping the last entry writes processor 4.
TEST_F(DialogCommandTest, StatusListsThePresentProcessorsAndWritesTheOneFlipped) {
    CreateClient(4, {1, 1, 1, 1});
    FakeSysfs({1, 1, 1, 1});
    sysfs_.Write("devices/system/cpu/present", "0-1,3\n");
    std::vector<std::string> shown;
    CommandWithDialog(IDM_STATUS, [&](HWND d) {
        const HWND list = WinWindowFromID(d, IDC_CPULIST);
        shown = ListItems(list);
        DoubleClickListItem(list, 2);
        Click(WinWindowFromID(d, DID_OK));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{Line(1, ONLINE), Line(2, ONLINE), Line(4, ONLINE)}));
    EXPECT_EQ(Online(4), "0\n");
    EXPECT_EQ(Online(3), "1\n");
    EXPECT_EQ(cpuStatus[3].load(), 0u);
    EXPECT_EQ(cpuStatus[2].load(), CPU_ABSENT);
    EXPECT_EQ(onlineCount.load(), 2u);
    EXPECT_TRUE(boxes_.empty());
}

class RedrawingDialogTest : public DialogCommandTest {
protected:
    void SetUp() override {
        DialogCommandTest::SetUp();
        CreateClient(4);
        // Lines at mid-height and the cursor mid-plot, off the plot's edges.
        ShowSample(50);
        for (ULONG slot = 0; slot < HISTORY_SLOTS; slot++) {
            SetSample(slot, 50);
        }
        WinInvalidateRect(hwndClient, nullptr, FALSE);
        UpdateNow();
    }
    // A probe background put down without a repaint: whatever shows it after
    // the command was drawn by the command (or by a paint it caused).
    static constexpr LONG kProbe = 0x6B1E93;
    static bool PlotShowsProbe() {
        return Pel(Snapshot(), (rclGraph.xLeft + rclGraph.xRight) / 2 + 10, rclGraph.yTop - 3) ==
               static_cast<QRgb>(kProbe);
    }
};

TEST_F(RedrawingDialogTest, ConfirmedSampleRateRedrawsAtOnce) {
    colorTable[0].rgb = kProbe;
    const HWND owner = CommandWithDialog(IDM_SAMPLERATE, [](HWND d) {
        PressKey(d, Qt::Key_End);
        for (int i = 0; i < 3; i++) {
            PressKey(d, Qt::Key_Backspace);
        }
        host::test::TypeText(d, "50");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(owner, hwndClient);
    EXPECT_EQ(sampleIntervalMs.load(), 50u);
    EXPECT_TRUE(PlotShowsProbe()) << "no full redraw after OK";
}

TEST_F(RedrawingDialogTest, CancelledSampleRateDrawsNothing) {
    colorTable[0].rgb = kProbe;
    CommandWithDialog(IDM_SAMPLERATE, [](HWND d) {
        host::test::TypeText(d, "9");
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(sampleIntervalMs.load(), 150u);
    EXPECT_FALSE(PlotShowsProbe());
    Drain();
    EXPECT_FALSE(PlotShowsProbe()) << "a paint followed";
}

struct ColourCase {
    const char *name;
    ULONG flags;
    bool choose;  // select "Black" before OK
    bool ok;  // OK, else Cancel
    int invalidated;  // 0 nothing, 1 the plot, 2 the plot and the label strip
};

class SeriesColourTest : public RedrawingDialogTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SeriesColourTest, InvalidatesWhatShowsTheColour) {
    const ColourCase &c = GetParam();
    displayFlags = c.flags;
    const RECTL client = ClientRect();
    WinSendMsg(hwndClient, WM_SIZE, nullptr,
               MPFROM2SHORT(static_cast<USHORT>(client.xRight), static_cast<USHORT>(client.yTop)));
    WinInvalidateRect(hwndClient, nullptr, FALSE);
    UpdateNow();
    ColorEntry before[17];
    std::copy(std::begin(colorTable), std::end(colorTable), before);
    const HWND owner = CommandWithDialog(static_cast<USHORT>(IDM_CPUCOLOR + 3), [&](HWND d) {
        if (c.choose) {
            ClickListItem(WinWindowFromID(d, IDC_COLORLIST), 7);
        }
        Click(WinWindowFromID(d, c.ok ? DID_OK : DID_CANCEL));
    });
    EXPECT_EQ(owner, hwndClient);
    const bool stored = c.choose && c.ok;
    for (ULONG k = 0; k < 17; k++) {
        EXPECT_EQ(colorTable[k].rgb, k == 3 && stored ? static_cast<LONG>(namedColorRgb[7]) : before[k].rgb) << k;
    }
    const auto area = PaintedArea();
    if (c.invalidated == 0) {
        EXPECT_FALSE(area) << "painted without a colour change";
        return;
    }
    ASSERT_TRUE(area);
    const RECTL expected =
        c.invalidated == 1 ? rclGraph : RECTL{rclGraph.xLeft, rclHLabels.yBottom, rclGraph.xRight, rclGraph.yTop};
    EXPECT_EQ(area->xLeft, expected.xLeft);
    EXPECT_EQ(area->yBottom, expected.yBottom);
    EXPECT_EQ(area->xRight, expected.xRight);
    EXPECT_EQ(area->yTop, expected.yTop);
}

INSTANTIATE_TEST_SUITE_P(Results, SeriesColourTest,
                         ::testing::Values(ColourCase{"line_with_legend", 0x207, true, true, 2},
                                           ColourCase{"line_without_labels", 0x205, true, true, 1},
                                           ColourCase{"bar_with_labels", 0x107, true, true, 1},
                                           ColourCase{"cancel", 0x207, true, false, 0},
                                           ColourCase{"ok_without_a_choice", 0x207, false, true, 0}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(RedrawingDialogTest, ProductInformationOnlyShowsItsDialog) {
    ColorEntry before[17];
    std::copy(std::begin(colorTable), std::end(colorTable), before);
    const HWND owner = CommandWithDialog(IDM_PRODUCTINFO, [](HWND d) { PressKey(d, Qt::Key_Return); });
    EXPECT_EQ(owner, hwndFrame);
    EXPECT_EQ(displayFlags, 0x207u);
    for (ULONG k = 0; k < 17; k++) {
        EXPECT_EQ(colorTable[k].rgb, before[k].rgb) << k;
    }
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
