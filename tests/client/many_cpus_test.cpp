// The client above 16 processors: the heat map's menu item, accelerator and
// start view, the colour submenu grouped by 16 and filled as it opens, and
// the colour commands of processors 17 and up.
#include <QAction>
#include <QMenu>

#include <string>

#include "client/client.h"
#include "host/window/resource.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/palette.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/counters.h"
#include "tests/client/client_fixture.h"

namespace {

class ManyCpusTest : public ClientTest {
protected:
    void TearDown() override {
        ResetWideColors();
        ClientTest::TearDown();
    }
    static void Command(USHORT id) { WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, 0)); }
    static QAction *MainItem(int id) { return ActionWithId(host::test::WidgetOf(hwndMainMenu), id); }
    static QAction *PopupItem(int id) { return ActionWithId(host::test::WidgetOf(hwndPopupMenu), id); }
    // The submenu as the user opens it: its owner is asked to fill it first.
    static QMenu *Open(QAction *submenuItem) {
        QMenu *menu = submenuItem != nullptr ? submenuItem->menu() : nullptr;
        if (menu != nullptr)
            Q_EMIT menu->aboutToShow();
        return menu;
    }
    static std::vector<std::string> Texts(const QMenu *menu) {
        std::vector<std::string> texts;
        for (const QAction *a : menu->actions())
            if (!a->isSeparator())
                texts.push_back(a->text().toStdString());
        return texts;
    }
};

struct StartCase {
    ULONG cpus;
    ULONG mode;  // the view at start
    bool heatItem;
};

class StartViewTest : public ManyCpusTest, public ::testing::WithParamInterface<StartCase> {};

// Up to 16 the menus are as they always were; above 16 the heat map is
// offered in both menus, and above 32 the program starts in it.
TEST_P(StartViewTest, HeatMapIsOfferedAboveSixteenAndShownAtStartAboveThirtyTwo) {
    const StartCase &c = GetParam();
    if (c.cpus > MAX_CPUS)
        GTEST_SKIP() << "MAX_CPUS is below " << c.cpus;
    CreateClient(c.cpus);
    EXPECT_EQ(displayFlags & (DF_BAR | DF_LINE | DF_HEAT), c.mode);
    EXPECT_EQ(MainItem(IDM_HEAT) != nullptr, c.heatItem);
    EXPECT_EQ(PopupItem(IDM_HEAT) != nullptr, c.heatItem);
    if (c.heatItem) {
        EXPECT_EQ(MainItem(IDM_HEAT)->text().toStdString(), "&Heat Map\tCtrl+H");
    }
    // Ctrl+H switches only where the item is offered.
    Command(IDM_BAR);
    Command(IDM_HEAT);
    EXPECT_EQ(displayFlags & (DF_BAR | DF_LINE | DF_HEAT), c.heatItem ? DF_HEAT : DF_BAR);
}

INSTANTIATE_TEST_SUITE_P(Counts, StartViewTest,
                         ::testing::Values(StartCase{1, DF_LINE, false}, StartCase{16, DF_LINE, false},
                                           StartCase{17, DF_LINE, true}, StartCase{32, DF_LINE, true},
                                           StartCase{33, DF_HEAT, true}, StartCase{1025, DF_HEAT, true}),
                         [](const auto &param) { return "cpus" + std::to_string(param.param.cpus); });

// 40 processors: nothing is built at start; the first opening lists three
// groups, a group's first opening its entries, with the ids the help table
// covers. A second opening adds nothing.
TEST_F(ManyCpusTest, ColourSubmenuGroupsBySixteenAndFillsAsItOpens) {
    if (MAX_CPUS < 40)
        GTEST_SKIP() << "MAX_CPUS is below 40";
    CreateClient(40);
    QMenu *colors = MainItem(IDM_CPUCOLOR)->menu();
    ASSERT_NE(colors, nullptr);
    EXPECT_TRUE(colors->actions().isEmpty());
    Open(MainItem(IDM_CPUCOLOR));
    EXPECT_EQ(Texts(colors), (std::vector<std::string>{"CPU 1\u201316", "CPU 17\u201332", "CPU 33\u201340"}));
    QMenu *third = Open(MainItem(IDM_CPUCOLORGROUP + 3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Texts(third).size(), 8u);
    EXPECT_EQ(Texts(third).front(), "CPU 33");
    EXPECT_NE(MainItem(IDM_CPUCOLORWIDE + 40), nullptr);
    EXPECT_EQ(MainItem(IDM_CPUCOLORWIDE + 41), nullptr);
    QMenu *first = Open(MainItem(IDM_CPUCOLORGROUP + 1));
    EXPECT_EQ(Texts(first).size(), 16u);
    EXPECT_NE(MainItem(IDM_CPUCOLOR + 16), nullptr);  // entries 1..16 keep their ids
    Open(MainItem(IDM_CPUCOLOR));
    Open(MainItem(IDM_CPUCOLORGROUP + 3));
    EXPECT_EQ(colors->actions().size(), 3);
    EXPECT_EQ(third->actions().size(), 8);
}

// 33 processors: the last group holds processor 33 alone and is named as
// it, not as the range "33–33".
TEST_F(ManyCpusTest, ColourSubmenuNamesALoneLastProcessorByItself) {
    if (MAX_CPUS < 33)
        GTEST_SKIP() << "MAX_CPUS is below 33";
    CreateClient(33);
    Open(MainItem(IDM_CPUCOLOR));
    QMenu *colors = MainItem(IDM_CPUCOLOR)->menu();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(Texts(colors), (std::vector<std::string>{"CPU 1\u201316", "CPU 17\u201332", "CPU 33"}));
    QMenu *last = Open(MainItem(IDM_CPUCOLORGROUP + 3));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Texts(last), (std::vector<std::string>{"CPU 33"}));
}

// Choosing an entry above 16 runs the colour dialog for that processor,
// which stores the colour in the processor's own entry.
TEST_F(ManyCpusTest, ColourEntryAboveSixteenSetsThatProcessorsColour) {
    if (MAX_CPUS < 40)
        GTEST_SKIP() << "MAX_CPUS is below 40";
    CreateClient(40);
    host::test::SetDialogDriver([](HWND d) {
        host::test::ClickListItem(WinWindowFromID(d, IDC_COLORLIST), 2);
        host::test::Click(WinWindowFromID(d, DID_OK));
    });
    Command(static_cast<USHORT>(IDM_CPUCOLORWIDE + 30));
    host::test::SetDialogDriver({});
    EXPECT_EQ(SeriesColor(29), static_cast<LONG>(namedColorRgb[2]));
    EXPECT_EQ(SeriesColor(28), static_cast<LONG>(extraSeriesRgb[12]));
    // An entry beyond the processors shown is no command.
    host::test::SetDialogDriver([](HWND) { ADD_FAILURE() << "a dialog was shown"; });
    Command(static_cast<USHORT>(IDM_CPUCOLORWIDE + 41));
    host::test::SetDialogDriver({});
}

}  // namespace
