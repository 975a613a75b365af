// Dialog templates, help tables and the program icon as the dialog manager,
// the help manager and the frame will read them.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "bound_module.h"
#include "resources/resources.h"

namespace {

using Templates = BoundModule;

struct Control {
    PCSZ windowClass;
    USHORT id;
};

struct DialogCase {
    ULONG id;
    std::string title;
    SHORT x, y, cx, cy;
    ULONG extraStyle;
    std::vector<Control> controls;  // in tab order
};

TEST_F(Templates, DialogsHaveTheCommonFormAndTheirControlsInTabOrder) {
    const DialogCase cases[] = {
        {301,
         "Processor ONLINE/OFFLINE Status Selection",
         18,
         60,
         244,
         111,
         0,
         {{WC_STATIC, 65535},
          {WC_STATIC, 65535},
          {WC_STATIC, 65535},
          {WC_STATIC, 65535},
          {WC_STATIC, 65535},
          {WC_STATIC, 65535},
          {WC_LISTBOX, 302},
          {WC_BUTTON, 1},
          {WC_BUTTON, 2}}},
        {303,
         "Sample Rate",
         52,
         108,
         156,
         40,
         0,
         {{WC_STATIC, 65535}, {WC_ENTRYFIELD, 304}, {WC_BUTTON, 1}, {WC_BUTTON, 2}}},
        {305,
         "Orvo Moravane - Product Information",
         47,
         93,
         219,
         79,
         FS_NOBYTEALIGN,
         {{WC_BUTTON, 1},
          {WC_STATIC, 7},
          {WC_STATIC, 901},
          {WC_STATIC, 904},
          {WC_STATIC, 906},
          {WC_STATIC, 306},
          {WC_STATIC, 258},
          {WC_STATIC, 902}}},
        {307, "CPU COLOR", 12, 6, 149, 68, 0, {{WC_LISTBOX, 308}, {WC_BUTTON, 1}, {WC_BUTTON, 2}}},
    };
    for (const DialogCase &c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        const DLGTEMPLATE *dlg = HostFindDialog(c.id);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->title, c.title);
        EXPECT_EQ(dlg->x, c.x);
        EXPECT_EQ(dlg->y, c.y);
        EXPECT_EQ(dlg->cx, c.cx);
        EXPECT_EQ(dlg->cy, c.cy);
        EXPECT_EQ(dlg->style, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | c.extraStyle);
        EXPECT_EQ(dlg->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
        EXPECT_EQ(dlg->codepage, 850);
        EXPECT_STREQ(dlg->fontNameSize, "9.OmblekSans");
        ASSERT_EQ(dlg->count, c.controls.size());
        for (ULONG i = 0; i < dlg->count; i++) {
            EXPECT_STREQ(dlg->items[i].windowClass, c.controls[i].windowClass) << "control " << i + 1;
            EXPECT_EQ(dlg->items[i].id, c.controls[i].id) << "control " << i + 1;
        }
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

TEST_F(Templates, HelpTablesMapEveryWindowAndItemToItsPanel) {
    const HELPTABLE *table = HostFindHelpTable(300);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 1u);
    EXPECT_EQ(table->entries[0].idAppWindow, 300);
    EXPECT_EQ(table->entries[0].idSubtable, 306u);
    EXPECT_EQ(table->entries[0].idExtPanel, 9000);

    std::vector<std::pair<USHORT, USHORT>> expected = {{1061, 1061}, {1000, 1000}, {1010, 1010}, {1030, 1030},
                                                       {301, 1030},  {1040, 1040}, {1100, 1100}};
    for (USHORT n = 1; n <= 16; n++) {
        expected.emplace_back(static_cast<USHORT>(1100 + n), 4110);
    }
    expected.emplace_back(1200, 1200);
    for (USHORT n = 1; n <= 16; n++) {
        expected.emplace_back(static_cast<USHORT>(1200 + n), 4210);
    }
    for (int id : {1062, 1064, 1066, 1068, 1070}) {
        expected.emplace_back(static_cast<USHORT>(id), static_cast<USHORT>(id));
    }

    // Then the items that exist only above 16 processors: the heat map, the
    // 512 group submenus of "Processor Graph Color" and entries 17 to 8192.
    expected.emplace_back(1020, 1020);
    for (USHORT g = 1; g <= 512; g++) {
        expected.emplace_back(static_cast<USHORT>(19000 + g), 1200);
    }
    for (USHORT n = 17; n <= 8192; n++) {
        expected.emplace_back(static_cast<USHORT>(20000 + n), 4210);
    }

    const HELPSUBTABLE *sub = HostFindHelpSubtable(306);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->itemSize, 2);
    ASSERT_EQ(sub->count, expected.size());
    for (ULONG i = 0; i < sub->count; i++) {
        EXPECT_EQ(sub->rows[i].id, expected[i].first) << "row " << i + 1;
        EXPECT_EQ(sub->rows[i].panel, expected[i].second) << "row " << i + 1;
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
