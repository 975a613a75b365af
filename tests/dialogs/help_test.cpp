// F1 in each dialog: WM_HELP to the procedure, which posts itself its help
// command and only then asks the help instance for the dialog's panel.
#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/help/help.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "winstate/handles.h"

namespace {

using host::test::Delivery;

// Plays the same key press in all four dialogs and checks it twice: by the order of the recorded
// messages, and by the panel number that reached FakeHelpProc.
TEST_F(DialogsTest, F1ShowsEachDialogsHelpPanel) {
    // Only the graph colour dialog is given a parameter, the address of this command; it has to
    // outlive the loop that opens the dialogs.
    USHORT colorCommand = IDM_CPUCOLOR + 1;
    struct Case {
        PFNWP proc;
        ULONG id;
        HWND owner;
        PVOID param;
        USHORT command, panel;
    };
    const Case cases[] = {
        {ProcStatusDlgProc, IDD_PROCSTATUS, frame_, nullptr, IDM_STATUSHELP, 1030},
        {SampleRateDlgProc, IDD_SAMPLERATE, client_, nullptr, IDM_RATEHELP, 1070},
        {GraphColorDlgProc, IDD_GRAPHCOLOR, client_, &colorCommand, IDM_COLORHELP, 4310},
        {ProductInfoDlgProc, IDD_PRODUCTINFO, frame_, nullptr, IDM_INFOHELP, 9100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        // SetUp clears the list once per test, not per dialog, so the requests of the previous
        // case are dropped here.
        helpPanels.clear();
        HWND dialog = 0;
        Run(c.proc, c.id, c.owner, c.param, [&](HWND d) {
            dialog = d;
            // Started once the dialog is up, so that messages from opening it do not get into the
            // sequence.
            host::test::StartRecording();
            host::test::PressKey(d, Qt::Key_F1);
            const auto seen =
                host::test::OnlyMessages(host::test::StopRecording(), {WM_HELP, WM_COMMAND, HM_DISPLAY_HELP});
            const auto match = host::test::MatchSequence(
                seen, {{d, WM_HELP, Delivery::Posted},
                       {d, WM_COMMAND, Delivery::Posted, MPFROMSHORT(c.command), nullptr},
                       {hwndHelp, HM_DISPLAY_HELP, Delivery::Sent, MPFROMSHORT(c.panel), MPFROMSHORT(HM_RESOURCEID)}});
            EXPECT_TRUE(match) << match.report;
            EXPECT_TRUE(WinIsWindowVisible(d)) << "help leaves the dialog open";
            host::test::PressKey(d, Qt::Key_Escape);
        });
        // Comparing the whole vector also fails when the panel is asked for twice.
        EXPECT_EQ(helpPanels, std::vector<ULONG>{c.panel});
    }
}

}  // namespace
