// The program's own module: every resource table, found by id.
#include "resources/resources.h"
#include "resources/tables.h"

#include <iterator>

namespace {

constexpr const MENUTEMPLATE *menus[] = {&mainMenu, &popupMenu};
constexpr const ACCELTABLE *accelTables[] = {&mainAccelTable};
constexpr const DLGTEMPLATE *dialogs[] = {&procStatusDialog, &sampleRateDialog, &productInfoDialog, &graphColorDialog};
constexpr const HELPTABLE *helpTables[] = {&mainHelpTable};
constexpr const HELPSUBTABLE *helpSubtables[] = {&mainHelpSubtable};
constexpr const ICONRESOURCE *icons[] = {&programIcon};

}  // namespace

// Constant-initialized, so binding it from another file's static
// initializer is safe whatever the order of initialization.
constinit const RESOURCEMODULE veldrakeModule = {
    .menus = menus,
    .menuCount = std::size(menus),
    .accelTables = accelTables,
    .accelTableCount = std::size(accelTables),
    .strings = stringTable,
    .stringCount = STRING_COUNT,
    .dialogs = dialogs,
    .dialogCount = std::size(dialogs),
    .helpTables = helpTables,
    .helpTableCount = std::size(helpTables),
    .helpSubtables = helpSubtables,
    .helpSubtableCount = std::size(helpSubtables),
    .icons = icons,
    .iconCount = std::size(icons),
};
