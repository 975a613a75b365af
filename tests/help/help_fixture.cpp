/*
 * Builds the data the help tests run on: a constant resource module, the shipped help library as a
 * path, as bytes or parsed, and a filled HELPINIT. The module's parts point at each other from the
 * inside out, while frame, menu items and panels meet through ids alone: entry 300 names subtable
 * 306, whose rows turn item ids into panel ids. The library functions build on one another, path
 * to bytes to parsed library, and a failure to read, parse or write throws, so a test gets no
 * half-made data.
 */
#include "help_fixture.h"

#include <QFile>

#include "host/window/window.h"

#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace helptest {
namespace {

// Item id first, panel id second. Several items may share a panel, as 1101 and 1102 do with 4110.
// Item 1051 has no row on purpose: the tests expect it to fall back to the general panel.
constexpr HELPSUBTABLEROW kRows[] = {
    {1061, 1061}, {1000, 1000}, {1010, 1010}, {1030, 1030}, {301, 1030},  {1040, 1040}, {1100, 1100},
    {1101, 4110}, {1102, 4110}, {1108, 4110}, {1116, 4110}, {1200, 1200}, {1201, 4210}, {1216, 4210},
    {1062, 1062}, {1064, 1064}, {1066, 1066}, {1068, 1068}, {1070, 1070},
};
constexpr HELPSUBTABLE kSubtable = {306, 2, kRows, std::size(kRows)};
// Frame 300 looks up its items in subtable 306; panel 9000 is its general help.
constexpr HELPTABLEENTRY kEntries[] = {{300, 306, 9000}};
constexpr HELPTABLE kTable = {300, kEntries, std::size(kEntries)};
const HELPTABLE *const kTables[] = {&kTable};
const HELPSUBTABLE *const kSubtables[] = {&kSubtable};

constexpr MENUITEMTEMPLATE kColours[] = {
    {MIS_TEXT, 0, 1101, "Pale Gray", nullptr},
    {MIS_TEXT, 0, 1102, "Brown", nullptr},
};
constexpr MENUTEMPLATE kColourMenu = {1100, 437, kColours, std::size(kColours)};
constexpr MENUITEMTEMPLATE kOptions[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, 1100, "Background Color", &kColourMenu},
    {MIS_TEXT, 0, 1068, "~Grid\tCtrl+G", nullptr},
    {MIS_TEXT, 0, 1051, "Help Index", nullptr},
};
constexpr MENUTEMPLATE kOptionsMenu = {1040, 437, kOptions, std::size(kOptions)};
constexpr MENUITEMTEMPLATE kBar[] = {{MIS_TEXT | MIS_SUBMENU, 0, 1040, "~Options", &kOptionsMenu}};
constexpr MENUTEMPLATE kMenu = {300, 437, kBar, std::size(kBar)};
const MENUTEMPLATE *const kMenus[] = {&kMenu};

RESOURCEMODULE MakeTestModule() {
    RESOURCEMODULE module{};
    module.menus = kMenus;
    module.menuCount = 1;
    module.helpTables = kTables;
    module.helpTableCount = 1;
    module.helpSubtables = kSubtables;
    module.helpSubtableCount = 1;
    return module;
}

}  // namespace

const RESOURCEMODULE &TestModule() {
    // Built on the first call and kept until the program ends, so a pointer to it may stay bound
    // across tests.
    static const RESOURCEMODULE module = MakeTestModule();
    return module;
}

std::string ShippedLibraryPath() {
    const char *source = std::getenv("VELDRAKE_SOURCE_DIR");
    // Without the variable the path is relative to the working directory.
    return std::string(source != nullptr ? source : ".") + "/resources/help/veldrake.help";
}

QByteArray ShippedLibraryBytes() {
    QFile file(QString::fromStdString(ShippedLibraryPath()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + ShippedLibraryPath());
    }
    return file.readAll();
}

host::help::Library ShippedLibrary() {
    host::help::ParseResult result = host::help::ParseLibrary(ShippedLibraryBytes(), "veldrake.help");
    if (!result.library) {
        throw std::runtime_error(result.error);
    }
    return *result.library;
}

std::string WriteFile(const QTemporaryDir &dir, const std::string &name, const QByteArray &bytes) {
    const QString path = dir.filePath(QString::fromStdString(name));
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path.toStdString();
}

HELPINIT ProgramHelpInit() {
    // Static, because the returned record carries pointers to these arrays.
    static char title[] = "Orvo Moravane";
    static char library[] = "VELDRAKE.HLP";
    HELPINIT init{};
    init.cb = 44;  // as the program states it
    init.phtHelpTable = PHELPTABLEFROMID(300);
    init.pszHelpWindowTitle = title;
    init.fShowPanelId = CMIC_HIDE_PANEL_ID;
    init.pszHelpLibraryName = library;
    return init;
}

}  // namespace helptest
