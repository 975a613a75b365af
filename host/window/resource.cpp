// The bound resource module and the lookups by id that the window system and
// the help manager make in it. The module is constant data; binding swaps one
// pointer, so lookups need no lock.
#include "host/window/resource.h"

#include <atomic>
#include <span>

namespace {

std::atomic<const RESOURCEMODULE *> boundModule{nullptr};

// Finds the table with the given id in one of the bound module's arrays of
// table pointers.
template <typename Table>
const Table *FindInModule(const Table *const *RESOURCEMODULE::*tables, ULONG RESOURCEMODULE::*count, ULONG id) {
    const RESOURCEMODULE *m = boundModule.load();
    if (m == nullptr || m->*tables == nullptr) {
        return nullptr;
    }
    for (const Table *table : std::span(m->*tables, m->*count)) {
        if (table != nullptr && table->id == id) {
            return table;
        }
    }
    return nullptr;
}

}  // namespace

const RESOURCEMODULE *HostBindModule(const RESOURCEMODULE *module) { return boundModule.exchange(module); }

const RESOURCEMODULE *HostModule() { return boundModule.load(); }

const MENUTEMPLATE *HostFindMenu(ULONG id) {
    return FindInModule(&RESOURCEMODULE::menus, &RESOURCEMODULE::menuCount, id);
}

const ACCELTABLE *HostFindAccelTable(ULONG id) {
    return FindInModule(&RESOURCEMODULE::accelTables, &RESOURCEMODULE::accelTableCount, id);
}

PCSZ HostFindString(ULONG id) {
    const RESOURCEMODULE *m = HostModule();
    if (m == nullptr || m->strings == nullptr) {
        return nullptr;
    }
    for (const STRINGRESOURCE &s : std::span(m->strings, m->stringCount)) {
        if (s.id == id) {
            return s.text;
        }
    }
    return nullptr;
}

const DLGTEMPLATE *HostFindDialog(ULONG id) {
    return FindInModule(&RESOURCEMODULE::dialogs, &RESOURCEMODULE::dialogCount, id);
}

const HELPTABLE *HostFindHelpTable(ULONG id) {
    return FindInModule(&RESOURCEMODULE::helpTables, &RESOURCEMODULE::helpTableCount, id);
}

const HELPSUBTABLE *HostFindHelpSubtable(ULONG id) {
    return FindInModule(&RESOURCEMODULE::helpSubtables, &RESOURCEMODULE::helpSubtableCount, id);
}

const ICONRESOURCE *HostFindIcon(ULONG id) {
    return FindInModule(&RESOURCEMODULE::icons, &RESOURCEMODULE::iconCount, id);
}
