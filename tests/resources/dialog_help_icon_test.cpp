// Dialog templates, help tables and the program icon as the dialog manager,
// the help manager and the frame will read them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/help/library.h"
#include "host/window/window.h"
#include "bound_module.h"
#include "resources/identifiers.h"
#include "resources/resources.h"

namespace {

using Templates = BoundModule;

constexpr ULONG DIALOGS[] = {IDD_PROCSTATUS, IDD_SAMPLERATE, IDD_PRODUCTINFO, IDD_GRAPHCOLOR};

// The position of the control with this id in the tab order, or -1.
int TabPosition(const DLGTEMPLATE &dlg, USHORT id) {
    for (ULONG i = 0; i < dlg.count; i++) {
        if (dlg.items[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Every dialog has the common form (a dialog border, a title bar with the
// window menu, the dialog font) and its own title.
TEST_F(Templates, DialogsHaveTheCommonFormAndTheirTitles) {
    const std::pair<ULONG, const char *> titles[] = {
        {IDD_PROCSTATUS, "Processor ONLINE/OFFLINE Status Selection"},
        {IDD_SAMPLERATE, "Sample Rate"},
        {IDD_PRODUCTINFO, "Orvo Moravane - Product Information"},
        {IDD_GRAPHCOLOR, "CPU COLOR"},
    };
    for (const auto &[id, title] : titles) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const DLGTEMPLATE *dlg = HostFindDialog(id);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->id, id);
        EXPECT_STREQ(dlg->title, title);
        const ULONG extra = id == IDD_PRODUCTINFO ? FS_NOBYTEALIGN : 0;
        EXPECT_EQ(dlg->style, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | extra);
        EXPECT_EQ(dlg->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
        EXPECT_EQ(dlg->codepage, 850);
        EXPECT_STREQ(dlg->fontNameSize, "9.OmblekSans");
    }
}

// Every control lies inside its dialog and has a size; no id but "no id"
// (65535) names two controls of one dialog; a dialog is never empty.
TEST_F(Templates, EveryControlLiesInsideItsDialogWithAnIdOfItsOwn) {
    for (ULONG id : DIALOGS) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const DLGTEMPLATE *dlg = HostFindDialog(id);
        ASSERT_NE(dlg, nullptr);
        EXPECT_GT(dlg->cx, 0);
        EXPECT_GT(dlg->cy, 0);
        ASSERT_GT(dlg->count, 0u);
        std::set<USHORT> ids;
        for (ULONG i = 0; i < dlg->count; i++) {
            const DLGITEMTEMPLATE &item = dlg->items[i];
            SCOPED_TRACE("control " + std::to_string(i + 1) + " (id " + std::to_string(item.id) + ")");
            EXPECT_GT(item.cx, 0);
            EXPECT_GT(item.cy, 0);
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            EXPECT_LE(item.x + item.cx, dlg->cx);
            EXPECT_LE(item.y + item.cy, dlg->cy);
            if (item.id != 65535) {
                EXPECT_TRUE(ids.insert(item.id).second) << "id twice";
            }
        }
    }
}

// The controls a person works with, in tab order: the list or field first,
// then OK, then Cancel; the product information has its OK button alone,
// first, so it takes the focus.
TEST_F(Templates, EachDialogOffersItsInputThenOkThenCancel) {
    struct Case {
        ULONG dialog;
        PCSZ inputClass;
        USHORT input;
    };
    const Case cases[] = {
        {IDD_PROCSTATUS, WC_LISTBOX, IDC_CPULIST},
        {IDD_SAMPLERATE, WC_ENTRYFIELD, IDC_RATEFIELD},
        {IDD_GRAPHCOLOR, WC_LISTBOX, IDC_COLORLIST},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog));
        const DLGTEMPLATE *dlg = HostFindDialog(c.dialog);
        ASSERT_NE(dlg, nullptr);
        const int input = TabPosition(*dlg, c.input), ok = TabPosition(*dlg, DID_OK),
                  cancel = TabPosition(*dlg, DID_CANCEL);
        ASSERT_GE(input, 0);
        ASSERT_GE(ok, 0);
        ASSERT_GE(cancel, 0);
        EXPECT_STREQ(dlg->items[input].windowClass, c.inputClass);
        EXPECT_STREQ(dlg->items[ok].windowClass, WC_BUTTON);
        EXPECT_STREQ(dlg->items[cancel].windowClass, WC_BUTTON);
        EXPECT_LT(input, ok);
        EXPECT_LT(ok, cancel);
    }
    const DLGTEMPLATE *info = HostFindDialog(IDD_PRODUCTINFO);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(TabPosition(*info, DID_OK), 0);
    EXPECT_STREQ(info->items[0].windowClass, WC_BUTTON);
    EXPECT_EQ(TabPosition(*info, DID_CANCEL), -1);
    for (ULONG i = 1; i < info->count; i++) {
        EXPECT_STREQ(info->items[i].windowClass, WC_STATIC) << "control " << i + 1;
    }
}

TEST_F(Templates, OnlyTheSampleRateAndProductDialogsHaveADefaultButton) {
    const std::pair<ULONG, bool> cases[] = {{301, false}, {303, true}, {305, true}, {307, false}};
    for (auto [id, hasDefault] : cases) {
        const DLGTEMPLATE *dlg = HostFindDialog(id);
        ASSERT_NE(dlg, nullptr);
        for (ULONG i = 0; i < dlg->count; i++) {
            const DLGITEMTEMPLATE &item = dlg->items[i];
            if (std::string(item.windowClass) == WC_BUTTON && item.id == DID_OK) {
                EXPECT_EQ((item.style & BS_DEFAULT) != 0, hasDefault) << "dialog " << id;
            }
        }
    }
}

// The control with this id; a failure and an empty control when there is none.
const DLGITEMTEMPLATE &Item(const DLGTEMPLATE *dlg, USHORT id) {
    static const DLGITEMTEMPLATE missing = {WC_STATIC, 0, "", 0, 0, 0, 0, 0};
    for (ULONG i = 0; dlg != nullptr && i < dlg->count; i++) {
        if (dlg->items[i].id == id) {
            return dlg->items[i];
        }
    }
    ADD_FAILURE() << "no control " << id;
    return missing;
}

TEST_F(Templates, ProductInformationNamesTheProductItsVersionAndOnlyItsOwnAuthors) {
    const DLGTEMPLATE *dlg = HostFindDialog(305);
    ASSERT_NE(dlg, nullptr);
    EXPECT_STREQ(Item(dlg, 901).text, "Orvo Moravane");
    // "Version 1.0.0, 30 December 2026": the release day written out.
    const std::regex version(R"(Version \d+\.\d+\.\d+, [1-9]\d? (January|February|March|April|May|June|July|August|)"
                             R"(September|October|November|December) \d{4})");
    EXPECT_TRUE(std::regex_match(Item(dlg, 904).text, version)) << Item(dlg, 904).text;
    for (USHORT id : {USHORT{7}, USHORT{902}}) {
        const std::string notice = Item(dlg, id).text;
        EXPECT_NE(notice.find("The Veldrake authors"), std::string::npos) << notice;
        EXPECT_NE(notice.find("2026"), std::string::npos) << notice;
    }
    EXPECT_NE(std::string(Item(dlg, 258).text).find("trademark"), std::string::npos);

    // The icon control names icon 300 in resource-id form: 0xFF, 300 low byte first.
    const DLGITEMTEMPLATE &icon = Item(dlg, 306);
    EXPECT_EQ(icon.style, SS_ICON | WS_GROUP | WS_VISIBLE);
    EXPECT_EQ(icon.iconId, 300);
    ASSERT_EQ(std::string(icon.text).size(), 3u);
    const auto *bytes = reinterpret_cast<const unsigned char *>(icon.text);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1] | (bytes[2] << 8), 300);
    EXPECT_EQ(Item(dlg, 906).style, SS_GROUPBOX | WS_GROUP | WS_VISIBLE);
}

// The frame's help table points to the menu subtable and the program's
// extended help panel. Each row shows the panel of its own id, but the
// colour entries, which share one panel per submenu, and the status dialog,
// which shows the status command's panel; every panel is in the shipped
// library. (That every command has a row is checked with the menus.)
TEST_F(Templates, HelpTablesMapEveryWindowAndItemToAPanelOfTheLibrary) {
    const HELPTABLE *table = HostFindHelpTable(300);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 1u);
    EXPECT_EQ(table->entries[0].idAppWindow, 300);
    EXPECT_EQ(table->entries[0].idSubtable, 306u);
    EXPECT_EQ(table->entries[0].idExtPanel, 9000);

    const char *source = std::getenv("VELDRAKE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const host::help::ParseResult shipped =
        host::help::LoadLibraryFile(std::string(source) + "/resources/help/veldrake.help");
    ASSERT_TRUE(shipped.library) << shipped.error;
    EXPECT_EQ(shipped.library->panels.count(9000), 1u);

    const HELPSUBTABLE *sub = HostFindHelpSubtable(306);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->itemSize, 2);
    ASSERT_GT(sub->count, 0u);
    for (ULONG i = 0; i < sub->count; i++) {
        const HELPSUBTABLEROW &row = sub->rows[i];
        USHORT panel = row.id;
        if (row.id > IDM_BGCOLOR && row.id <= IDM_BGCOLOR + NAMED_COLORS) {
            panel = 4110;
        } else if (row.id > IDM_CPUCOLOR && row.id <= IDM_CPUCOLOR + NAMED_COLORS) {
            panel = 4210;
        } else if (row.id > IDM_CPUCOLORGROUP &&
                   row.id <= IDM_CPUCOLORGROUP + MAX_CPU_COLOR_ENTRIES / CPU_COLOR_GROUP) {
            panel = IDM_CPUCOLOR;  // a group submenu above 16 processors
        } else if (row.id > IDM_CPUCOLORWIDE + CPU_COLOR_GROUP && row.id <= IDM_CPUCOLORWIDE + MAX_CPU_COLOR_ENTRIES) {
            panel = 4210;  // an entry above 16 processors
        } else if (row.id == IDD_PROCSTATUS) {
            panel = IDM_STATUS;
        }
        EXPECT_EQ(row.panel, panel) << "row for " << row.id;
        EXPECT_EQ(shipped.library->panels.count(row.panel), 1u) << "panel " << row.panel << " for " << row.id;
    }
}

TEST_F(Templates, IconImagesAreCompiledInAtEverySize) {
    const ICONRESOURCE *icon = HostFindIcon(300);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->count, 4u);
    const USHORT sizes[] = {16, 20, 32, 40};
    for (ULONG i = 0; i < icon->count; i++) {
        EXPECT_EQ(icon->images[i].size, sizes[i]);
        QImage image(QString::fromUtf8(icon->images[i].path));
        ASSERT_FALSE(image.isNull()) << icon->images[i].path;
        EXPECT_EQ(image.width(), sizes[i]);
        EXPECT_EQ(image.height(), sizes[i]);
        // A drawing, not a blank square: a row through the bars is not all panel.
        const QRgb panel = image.pixel(sizes[i] / 2, sizes[i] / 5);
        int differing = 0;
        for (int x = 0; x < image.width(); x++) {
            differing += image.pixel(x, sizes[i] * 3 / 4) != panel;
        }
        EXPECT_GT(differing, 3) << icon->images[i].path;
    }
}

}  // namespace
