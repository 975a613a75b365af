// The program's dialogs as a screen reader reads them: each input control is
// named by the label or the column headings above it.
#include <QAccessible>
#include <QWidget>

#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "resources/identifiers.h"

namespace {

QString AccessibleName(HWND dialog, ULONG id) {
    QAccessibleInterface *iface =
        QAccessible::queryAccessibleInterface(host::test::WidgetOf(WinWindowFromID(dialog, id)));
    return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
}

class AccessibleNamesTest : public DialogsTest {};

TEST_F(AccessibleNamesTest, InputControlsCarryTheirLabels) {
    SetProcessors(std::vector<ULONG>(4, 1));
    Run(ProcStatusDlgProc, IDD_PROCSTATUS, frame_, nullptr, [](HWND d) {
        EXPECT_EQ(AccessibleName(d, IDC_CPULIST), QStringLiteral("Processor(s) Status"));
        host::test::PressKey(d, Qt::Key_Escape);
    });
    Run(SampleRateDlgProc, IDD_SAMPLERATE, client_, nullptr, [](HWND d) {
        EXPECT_EQ(AccessibleName(d, IDC_RATEFIELD), QStringLiteral("Enter sampling rate (ms)"));
        host::test::PressKey(d, Qt::Key_Escape);
    });
}

}  // namespace
