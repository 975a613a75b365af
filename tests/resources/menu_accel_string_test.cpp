// The menus, the accelerator table and the string table against the
// program's command vocabulary: a wrong id or style here breaks a command
// without any other sign, so every item is checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "bound_module.h"
#include "resources/resources.h"

namespace {

constexpr USHORT SEP_STYLE = MIS_SEPARATOR;
constexpr USHORT TXT = MIS_TEXT;
constexpr USHORT SUB = MIS_TEXT | MIS_SUBMENU;
constexpr USHORT SGL = MIS_TEXT | MIS_SINGLE;
constexpr USHORT BRK = MIS_TEXT | MIS_BREAKSEPARATOR;

struct MenuRow {
    std::string path;  // position, "3.1.9"
    std::string text;  // "" for separators
    USHORT id;
    USHORT style;
    USHORT attr;
};

bool operator==(const MenuRow &a, const MenuRow &b) {
    return a.path == b.path && a.text == b.text && a.id == b.id && a.style == b.style && a.attr == b.attr;
}

std::ostream &operator<<(std::ostream &os, const MenuRow &r) {
    return os << r.path << " \"" << r.text << "\" id " << r.id << " style 0x" << std::hex << r.style << " attr 0x"
              << r.attr << std::dec;
}

MenuRow Sep(std::string path) { return {std::move(path), "", 0xFFFF, SEP_STYLE, MIA_DISABLED}; }

void Flatten(const MENUTEMPLATE &menu, const std::string &prefix, std::vector<MenuRow> &out) {
    for (ULONG i = 0; i < menu.count; i++) {
        const MENUITEMTEMPLATE &item = menu.items[i];
        const std::string path = prefix + std::to_string(i + 1);
        out.push_back({path, item.text ? item.text : "", item.id, item.style, item.attr});
        EXPECT_EQ(item.submenu != nullptr, (item.style & MIS_SUBMENU) != 0) << path;
        if (item.submenu != nullptr) {
            EXPECT_EQ(item.submenu->id, item.id) << path;
            Flatten(*item.submenu, path + ".", out);
        }
    }
}

std::vector<MenuRow> FlatMenu(ULONG id) {
    std::vector<MenuRow> rows;
    const MENUTEMPLATE *menu = HostFindMenu(id);
    if (menu != nullptr) {
        EXPECT_EQ(menu->codepage, 437);
        Flatten(*menu, "", rows);
    }
    return rows;
}

void ExpectRows(const std::vector<MenuRow> &actual, const std::vector<MenuRow> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
    }
}

using CommandVocabulary = BoundModule;

TEST_F(CommandVocabulary, ActionBarMenuHasEveryItemAsTheUserSeesIt) {
    const std::vector<MenuRow> expected = {
        {"1", "~Graph Mode", 1061, SUB, 0},
        {"1.1", "~Bar\tCtrl+B", 1000, TXT, 0},
        {"1.2", "~Line\tCtrl+L", 1010, TXT, 0},
        {"2", "~Status", 1030, TXT, 0},
        {"3", "~Options", 1040, SUB, 0},
        {"3.1", "Background Color", 1100, SUB, 0},
        {"3.1.1", "Pale Gray", 1101, TXT, 0},
        {"3.1.2", "Brown", 1102, TXT, 0},
        {"3.1.3", "Blue", 1103, TXT, 0},
        {"3.1.4", "Red", 1104, TXT, 0},
        {"3.1.5", "Green", 1105, TXT, 0},
        {"3.1.6", "Pink", 1106, TXT, 0},
        {"3.1.7", "Cyan", 1107, TXT, 0},
        {"3.1.8", "Black", 1108, TXT, 0},
        {"3.1.9", "Dark Gray", 1109, BRK, 0},
        {"3.1.10", "Yellow", 1110, TXT, 0},
        {"3.1.11", "Dark Blue", 1111, TXT, 0},
        {"3.1.12", "Dark Red", 1112, TXT, 0},
        {"3.1.13", "Dark Green", 1113, TXT, 0},
        {"3.1.14", "Dark Pink", 1114, TXT, 0},
        {"3.1.15", "Dark Cyan", 1115, TXT, 0},
        {"3.1.16", "White", 1116, TXT, 0},
        {"3.2", "Processor Graph Color", 1200, SUB, 0},
        {"3.2.1", "CPU 1", 1201, TXT, 0},
        {"3.2.2", "CPU 2", 1202, TXT, 0},
        {"3.2.3", "CPU 3", 1203, TXT, 0},
        {"3.2.4", "CPU 4", 1204, TXT, 0},
        {"3.2.5", "CPU 5", 1205, TXT, 0},
        {"3.2.6", "CPU 6", 1206, TXT, 0},
        {"3.2.7", "CPU 7", 1207, TXT, 0},
        {"3.2.8", "CPU 8", 1208, TXT, 0},
        {"3.2.9", "CPU 9", 1209, BRK, 0},
        {"3.2.10", "CPU 10", 1210, TXT, 0},
        {"3.2.11", "CPU 11", 1211, TXT, 0},
        {"3.2.12", "CPU 12", 1212, TXT, 0},
        {"3.2.13", "CPU 13", 1213, TXT, 0},
        {"3.2.14", "CPU 14", 1214, TXT, 0},
        {"3.2.15", "CPU 15", 1215, TXT, 0},
        {"3.2.16", "CPU 16", 1216, TXT, 0},
        Sep("3.3"),
        {"3.4", "Ho~rizontal Labels\tCtrl+R", 1062, SGL, 0},
        {"3.5", "~Vertical Labels\tCtrl+V", 1064, SGL, 0},
        Sep("3.6"),
        {"3.7", "~Freeze Screen\tCtrl+F", 1066, SGL, 0},
        {"3.8", "~Grid\tCtrl+G", 1068, SGL, 0},
        Sep("3.9"),
        {"3.10", "S~ample Rate\tCtrl+A", 1070, TXT, 0},
        {"4", "~Help", 1050, SUB, 0},
        {"4.1", "Help Index", 1051, TXT, 0},
        {"4.2", "General Help", 1052, TXT, 0},
        {"4.3", "Using Help", 1053, TXT, 0},
        {"4.4", "Keys Help", 1054, TXT, 0},
        Sep("4.5"),
        {"4.6", "Product Information", 1055, TXT, 0},
    };
    ExpectRows(FlatMenu(300), expected);
}

TEST_F(CommandVocabulary, PopupMenuSharesTheGraphModeSubmenuUnderAnotherCaption) {
    const std::vector<MenuRow> expected = {
        {"1", "~Processor Time", 1061, SUB, 0},
        {"1.1", "~Bar\tCtrl+B", 1000, TXT, 0},
        {"1.2", "~Line\tCtrl+L", 1010, TXT, 0},
        {"2", "Processor ~Status\tCtrl+S", 1030, TXT, 0},
        Sep("3"),
        {"4", "~Freeze Screen\tCtrl+F", 1066, TXT, 0},
        {"5", "~Grid\tCtrl+G", 1068, TXT, 0},
        Sep("6"),
        {"7", "S~ample Rate\tCtrl+A", 1070, TXT, 0},
    };
    ExpectRows(FlatMenu(1060), expected);
}

TEST_F(CommandVocabulary, AcceleratorsGiveEachCommandInBothCasesInOrder) {
    struct Row {
        char key;
        USHORT cmd;
    };
    const Row expected[] = {
        {'B', 1000},
        {'L', 1010},
        {'S', 1030},
        {'R', 1062},
        {'V', 1064},
        {'F', 1066},
        {'G', 1068},
        {'A', 1070},
        {'b', 1000},
        {'l', 1010},
        {'s', 1030},
        {'r', 1062},
        {'v', 1064},
        {'f', 1066},
        {'g', 1068},
        {'a', 1070},
        // The heat map's, after the classic sixteen.
        {'H', 1020},
        {'h', 1020},
    };
    const ACCELTABLE *table = HostFindAccelTable(300);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->codepage, 437);
    ASSERT_EQ(table->count, std::size(expected));
    for (ULONG i = 0; i < table->count; i++) {
        EXPECT_EQ(table->entries[i].fs, AF_CHAR | AF_CONTROL) << "entry " << i + 1;
        EXPECT_EQ(table->entries[i].key, static_cast<USHORT>(expected[i].key)) << "entry " << i + 1;
        EXPECT_EQ(table->entries[i].cmd, expected[i].cmd) << "entry " << i + 1;
    }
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
        {293, "Processors"},
        {294, "Offline"},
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
