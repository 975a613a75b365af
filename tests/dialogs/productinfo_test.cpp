// Product information dialog: it opens with the focus on itself and closes
// with DID_OK by Enter, by a click on "~OK", and by Esc.
#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"

namespace {

using ProductInfoTest = DialogsTest;

TEST_F(ProductInfoTest, EnterClickAndEscAllCloseWithOk) {
    const std::pair<const char *, std::function<void(HWND)>> ways[] = {
        {"Enter", [](HWND d) { host::test::PressKey(d, Qt::Key_Return); }},
        {"a click on OK", [](HWND d) { host::test::Click(WinWindowFromID(d, DID_OK)); }},
        {"Esc", [](HWND d) { host::test::PressKey(d, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.first);
        const std::function<void(HWND)> &close = way.second;
        HWND focus = 0;
        const ULONG result = Run(ProductInfoDlgProc, IDD_PRODUCTINFO, frame_, nullptr, [&](HWND d) {
            focus = host::test::FocusWindow() == d ? d : 0;
            EXPECT_EQ(host::test::ControlText(d, 901), "Orvo Moravane");
            close(d);
        });
        EXPECT_EQ(result, DID_OK);
        EXPECT_NE(focus, 0u) << "the dialog itself has the focus";
    }
}

}  // namespace
