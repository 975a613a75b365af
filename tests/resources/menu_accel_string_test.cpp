// The menus, the accelerator table and the string table against the
// program's command vocabulary: a wrong id or style here breaks a command
// without any other sign, so every item is checked.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "bound_module.h"
#include "resources/identifiers.h"
#include "resources/resources.h"

namespace {

struct MenuRow {
    std::string path;  // position, "3.1.9"
    const MENUITEMTEMPLATE *item;
    const MENUTEMPLATE *menu;  // the menu that holds it
};

void Flatten(const MENUTEMPLATE &menu, const std::string &prefix, std::vector<MenuRow> &out) {
    for (ULONG i = 0; i < menu.count; i++) {
        const MENUITEMTEMPLATE &item = menu.items[i];
        const std::string path = prefix + std::to_string(i + 1);
        out.push_back({path, &item, &menu});
        if (item.submenu != nullptr) {
            Flatten(*item.submenu, path + ".", out);
        }
    }
}

std::vector<MenuRow> FlatMenu(ULONG id) {
    std::vector<MenuRow> rows;
    const MENUTEMPLATE *menu = HostFindMenu(id);
    EXPECT_NE(menu, nullptr) << "menu " << id;
    if (menu != nullptr) {
        EXPECT_EQ(menu->codepage, 437);
        Flatten(*menu, "", rows);
    }
    return rows;
}

const MENUITEMTEMPLATE *FindItem(const std::vector<MenuRow> &rows, USHORT id) {
    for (const MenuRow &row : rows) {
        if (row.item->id == id && (row.item->style & MIS_SEPARATOR) == 0) {
            return row.item;
        }
    }
    return nullptr;
}

std::string Text(const MENUITEMTEMPLATE *item) { return item != nullptr && item->text != nullptr ? item->text : ""; }

// The key of an item's "\tCtrl+X", or 0 when it shows none.
char ShortcutKey(const MENUITEMTEMPLATE &item) {
    const std::string text = Text(&item);
    const size_t tab = text.find("\tCtrl+");
    return tab != std::string::npos && tab + 7 == text.size() ? text.back() : '\0';
}

using CommandVocabulary = BoundModule;

// Every item of both menus: a separator is disabled and has no text and no
// id; any other item has a text, a submenu exactly when its style says so
// (the submenu with the item's id), at most one mnemonic, on a letter, and
// no mnemonic that another item of the same menu has; no id twice in a menu.
TEST_F(CommandVocabulary, MenuItemsAreWellFormedWithUniqueIdsAndMnemonics) {
    for (ULONG menuId : {300, 1060}) {
        const std::vector<MenuRow> rows = FlatMenu(menuId);
        ASSERT_FALSE(rows.empty());
        std::map<USHORT, std::string> ids;
        std::map<std::pair<const MENUTEMPLATE *, char>, std::string> mnemonics;
        for (const MenuRow &row : rows) {
            const MENUITEMTEMPLATE &item = *row.item;
            SCOPED_TRACE("menu " + std::to_string(menuId) + " item " + row.path + " \"" + Text(&item) + "\"");
            if ((item.style & MIS_SEPARATOR) != 0) {
                EXPECT_EQ(item.style, MIS_SEPARATOR);
                EXPECT_EQ(item.attr, MIA_DISABLED);
                EXPECT_EQ(item.id, 0xFFFF);
                EXPECT_EQ(Text(&item), "");
                continue;
            }
            EXPECT_NE(item.style & MIS_TEXT, 0);
            EXPECT_EQ(item.attr, 0);
            const std::string text = Text(&item);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(item.submenu != nullptr, (item.style & MIS_SUBMENU) != 0);
            if (item.submenu != nullptr) {
                EXPECT_EQ(item.submenu->id, item.id);
            }
            EXPECT_TRUE(ids.emplace(item.id, row.path).second) << "id " << item.id << " also at " << ids[item.id];
            const size_t tilde = text.find('~');
            if (tilde != std::string::npos) {
                EXPECT_EQ(text.find('~', tilde + 1), std::string::npos) << "two mnemonics";
                ASSERT_LT(tilde + 1, text.size());
                const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(text[tilde + 1])));
                EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key)));
                const auto [at, fresh] = mnemonics.emplace(std::make_pair(row.menu, key), row.path);
                EXPECT_TRUE(fresh) << "mnemonic '" << key << "' also at " << at->second;
            }
        }
    }
}

// Each "\tCtrl+X" an item shows is an accelerator for that item's command,
// in both letter cases; each accelerator is shown by an item of one of the
// two menus. The table holds nothing else.
TEST_F(CommandVocabulary, EveryShortcutShownIsItsAcceleratorInBothCases) {
    const ACCELTABLE *table = HostFindAccelTable(300);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->codepage, 437);
    std::set<std::pair<USHORT, USHORT>> accelerators;  // (key, command)
    for (ULONG i = 0; i < table->count; i++) {
        EXPECT_EQ(table->entries[i].fs, AF_CHAR | AF_CONTROL) << "entry " << i + 1;
        EXPECT_TRUE(accelerators.emplace(table->entries[i].key, table->entries[i].cmd).second)
            << "entry " << i + 1 << " twice";
    }
    std::set<std::pair<USHORT, USHORT>> shown;
    for (ULONG menuId : {300, 1060}) {
        for (const MenuRow &row : FlatMenu(menuId)) {
            const char key = ShortcutKey(*row.item);
            if (key == '\0') {
                continue;
            }
            SCOPED_TRACE("menu " + std::to_string(menuId) + " \"" + Text(row.item) + "\"");
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(key)));
            for (char k : {key, static_cast<char>(std::tolower(static_cast<unsigned char>(key)))}) {
                const std::pair<USHORT, USHORT> accel{static_cast<USHORT>(k), row.item->id};
                EXPECT_EQ(accelerators.count(accel), 1u) << "no accelerator '" << k << "'";
                shown.insert(accel);
            }
        }
    }
    // Above 16 processors the client adds "~Heat Map\tCtrl+H" to both menus.
    for (char k : {'H', 'h'}) {
        const std::pair<USHORT, USHORT> accel{static_cast<USHORT>(k), IDM_HEAT};
        EXPECT_EQ(accelerators.count(accel), 1u) << "no accelerator '" << k << "' for the heat map";
        shown.insert(accel);
    }
    EXPECT_EQ(shown, accelerators) << "an accelerator that no menu shows";
}

// Every command of the action bar outside its Help submenu has a row in the
// help subtable; no row names an id that is neither a command nor the status
// dialog.
TEST_F(CommandVocabulary, EveryCommandOutsideHelpHasAHelpRow) {
    const HELPSUBTABLE *sub = HostFindHelpSubtable(306);
    ASSERT_NE(sub, nullptr);
    std::set<USHORT> rows;
    for (ULONG i = 0; i < sub->count; i++) {
        EXPECT_TRUE(rows.insert(sub->rows[i].id).second) << "row for " << sub->rows[i].id << " twice";
    }
    const std::vector<MenuRow> bar = FlatMenu(300);
    for (const MenuRow &row : bar) {
        const bool inHelp = row.path.rfind("4", 0) == 0;
        if ((row.item->style & MIS_SEPARATOR) == 0 && !inHelp) {
            EXPECT_EQ(rows.count(row.item->id), 1u) << Text(row.item) << " (" << row.item->id << ")";
        }
    }
    // The items the client adds above 16 processors: the heat map, the
    // colour groups and the colour entries from 17 on, each with its row.
    const auto addedAtRunTime = [](USHORT id) {
        return id == IDM_HEAT ||
               (id > IDM_CPUCOLORGROUP && id <= IDM_CPUCOLORGROUP + MAX_CPU_COLOR_ENTRIES / CPU_COLOR_GROUP) ||
               (id > IDM_CPUCOLORWIDE + CPU_COLOR_GROUP && id <= IDM_CPUCOLORWIDE + MAX_CPU_COLOR_ENTRIES);
    };
    size_t added = 0;
    for (USHORT id : rows) {
        added += addedAtRunTime(id);
        EXPECT_TRUE(FindItem(bar, id) != nullptr || id == IDD_PROCSTATUS || addedAtRunTime(id)) << "row for " << id;
    }
    EXPECT_EQ(added, 1u + MAX_CPU_COLOR_ENTRIES / CPU_COLOR_GROUP + MAX_CPU_COLOR_ENTRIES - CPU_COLOR_GROUP);
}

// The menus as the user reads them, worked out for a few items of each
// kind: the top level, the shared Graph Mode submenu under its two captions,
// the toggles and the colour entries, whose names are the string table's.
TEST_F(CommandVocabulary, MenusReadAsTheUserSeesThem) {
    const std::vector<MenuRow> bar = FlatMenu(300);
    const std::vector<MenuRow> popup = FlatMenu(IDM_POPUP);
    const MENUTEMPLATE *top = HostFindMenu(300);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->count, 4u);
    EXPECT_EQ(Text(&top->items[0]), "~Graph Mode");
    EXPECT_EQ(Text(&top->items[1]), "~Status");
    EXPECT_EQ(Text(&top->items[2]), "~Options");
    EXPECT_EQ(Text(&top->items[3]), "~Help");
    EXPECT_EQ(top->items[3].id, IDM_HELP);

    EXPECT_EQ(Text(FindItem(popup, IDM_GRAPHMODE)), "~Processor Time");
    EXPECT_EQ(FindItem(popup, IDM_GRAPHMODE)->submenu, FindItem(bar, IDM_GRAPHMODE)->submenu) << "one submenu";
    EXPECT_EQ(Text(FindItem(bar, IDM_BAR)), "~Bar\tCtrl+B");
    EXPECT_EQ(Text(FindItem(bar, IDM_LINE)), "~Line\tCtrl+L");
    EXPECT_EQ(Text(FindItem(popup, IDM_STATUS)), "Processor ~Status\tCtrl+S");
    EXPECT_EQ(Text(FindItem(bar, IDM_HLABELS)), "Ho~rizontal Labels\tCtrl+R");
    EXPECT_EQ(Text(FindItem(bar, IDM_VLABELS)), "~Vertical Labels\tCtrl+V");
    EXPECT_EQ(Text(FindItem(bar, IDM_FREEZE)), "~Freeze Screen\tCtrl+F");
    EXPECT_EQ(Text(FindItem(bar, IDM_GRID)), "~Grid\tCtrl+G");
    EXPECT_EQ(Text(FindItem(bar, IDM_SAMPLERATE)), "S~ample Rate\tCtrl+A");
    EXPECT_EQ(Text(FindItem(bar, IDM_HELPINDEX)), "Help Index");
    EXPECT_EQ(Text(FindItem(bar, IDM_HELPKEYS)), "Keys Help");
    EXPECT_EQ(Text(FindItem(bar, IDM_PRODUCTINFO)), "Product Information");
    for (const std::vector<MenuRow> *menu : {&bar, &popup}) {
        for (USHORT id : {IDM_FREEZE, IDM_GRID, IDM_STATUS, IDM_SAMPLERATE}) {
            EXPECT_NE(FindItem(*menu, id), nullptr) << "command " << id << " in both menus";
        }
    }
    // The toggles of one menu look alike.
    for (const std::vector<MenuRow> *menu : {&bar, &popup}) {
        const MENUITEMTEMPLATE *freeze = FindItem(*menu, IDM_FREEZE);
        for (USHORT id : {IDM_HLABELS, IDM_VLABELS, IDM_GRID}) {
            if (const MENUITEMTEMPLATE *toggle = FindItem(*menu, id)) {
                EXPECT_EQ(toggle->style, freeze->style) << "toggle " << id;
            }
        }
    }

    // The colour entries: n = 1..16 in two columns of eight, the background
    // colours named as the string table names them, the processors "CPU n".
    for (USHORT base : {IDM_BGCOLOR, IDM_CPUCOLOR}) {
        const MENUITEMTEMPLATE *parent = FindItem(bar, base);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(parent->submenu, nullptr);
        ASSERT_EQ(parent->submenu->count, NAMED_COLORS);
        for (USHORT n = 1; n <= NAMED_COLORS; n++) {
            const MENUITEMTEMPLATE &entry = parent->submenu->items[n - 1];
            EXPECT_EQ(entry.id, base + n);
            EXPECT_EQ(entry.style, n == 9 ? MIS_TEXT | MIS_BREAKSEPARATOR : MIS_TEXT) << "entry " << n;
            const std::string name =
                base == IDM_BGCOLOR ? HostFindString(IDS_COLORNAME + n - 1) : "CPU " + std::to_string(n);
            EXPECT_EQ(Text(&entry), name);
        }
    }
    EXPECT_EQ(Text(FindItem(bar, IDM_BGCOLOR)), "Background Color");
    EXPECT_EQ(Text(FindItem(bar, IDM_CPUCOLOR)), "Processor Graph Color");
    EXPECT_EQ(Text(&FindItem(bar, IDM_BGCOLOR)->submenu->items[0]), "Pale Gray");
    EXPECT_EQ(Text(&FindItem(bar, IDM_BGCOLOR)->submenu->items[15]), "White");
}

TEST_F(CommandVocabulary, StringTableHoldsEveryTextExactly) {
    struct Row {
        ULONG id;
        const char *text;
    };
    const Row expected[] = {
        {266, "CPU"},
        {267, "             ONLINE "},
        {268, "            OFFLINE "},
        {269, "The Status of CPU"},
        {270, "can not be changed successfully."},
        {271, "Error!"},
        {272, "Pale Gray"},
        {273, "Brown"},
        {274, "Blue"},
        {275, "Red"},
        {276, "Green"},
        {277, "Pink"},
        {278, "Cyan"},
        {279, "Black"},
        {280, "Dark Gray"},
        {281, "Yellow"},
        {282, "Dark Blue"},
        {283, "Dark Red"},
        {284, "Dark Green"},
        {285, "Dark Pink"},
        {286, "Dark Cyan"},
        {287, "White"},
        {288, "Average"},
        {289, "Processor"},
        {290, "% Processor Utilization"},
        {292, "Orvo Moravane"},
        {294, "Offline"},
        {298, "Processors"},
    };
    EXPECT_EQ(veldrakeModule.stringCount, std::size(expected));
    for (const Row &row : expected) {
        PCSZ text = HostFindString(row.id);
        ASSERT_NE(text, nullptr) << "string " << row.id;
        EXPECT_STREQ(text, row.text) << "string " << row.id;
    }
    EXPECT_EQ(std::strlen(HostFindString(267)), 20u);
    EXPECT_EQ(std::strlen(HostFindString(268)), 20u);
    EXPECT_EQ(HostFindString(291), nullptr);
}

TEST_F(CommandVocabulary, LookupsFindNothingWithoutABoundModuleOrAnUnknownId) {
    EXPECT_EQ(HostFindMenu(301), nullptr);
    EXPECT_EQ(HostFindDialog(300), nullptr);
    HostBindModule(nullptr);
    EXPECT_EQ(HostModule(), nullptr);
    EXPECT_EQ(HostFindMenu(300), nullptr);
    EXPECT_EQ(HostFindString(292), nullptr);
    EXPECT_EQ(HostFindIcon(300), nullptr);
}

}  // namespace
