// Resource templates: the forms in which a program's module hands its menus,
// accelerator tables, strings, dialog templates, help tables and icons to the
// window system and the help manager. The program defines them as constant
// tables and binds its module once before WinInitialize (HostBindModule);
// every load with hmod NULLHANDLE then reads from that module.
#pragma once

#include "host/types.h"

struct MENUTEMPLATE;

struct MENUITEMTEMPLATE {
    USHORT style;  // MIS_...
    USHORT attr = 0;  // MIA_...
    USHORT id;  // 0xFFFF for separators
    PCSZ text;  // "~" marks the mnemonic, "\t" starts the accelerator text
    const MENUTEMPLATE *submenu = nullptr;  // with MIS_SUBMENU
};

struct MENUTEMPLATE {
    ULONG id;
    USHORT codepage;
    const MENUITEMTEMPLATE *items;
    ULONG count;
};

struct ACCEL {
    USHORT fs;  // AF_...
    USHORT key;  // character code with AF_CHAR
    USHORT cmd;
};

struct ACCELTABLE {
    ULONG id;
    USHORT codepage;
    const ACCEL *entries;
    ULONG count;
};

struct STRINGRESOURCE {
    ULONG id;
    PCSZ text;
};

// Window class names of dialog controls, as class strings.
inline constexpr PCSZ WC_FRAME = "#1";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_LISTBOX = "#7";

// Control styles used by dialog templates.
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG ES_LEFT = 0x0000;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;

inline constexpr USHORT DID_OK = 1;
inline constexpr USHORT DID_CANCEL = 2;

struct DLGITEMTEMPLATE {
    PCSZ windowClass;  // WC_...
    USHORT id;  // 65535: no id
    PCSZ text;  // an icon control names its icon as "\xFF" + 16-bit id (see iconId)
    SHORT x, y, cx, cy;  // dialog units, lower-left origin
    ULONG style;
    USHORT iconId = 0;  // SS_ICON: the icon resource shown
};

struct DLGTEMPLATE {
    ULONG id;
    PCSZ title;
    SHORT x, y, cx, cy;  // dialog units
    ULONG style;  // frame window style (WS_..., FS_...)
    ULONG frameFlags;  // FCF_...
    USHORT codepage;
    PCSZ fontNameSize;  // PP_FONTNAMESIZE of the frame, inherited by every control
    const DLGITEMTEMPLATE *items;
    ULONG count;
};

// Help table: one entry per application window, ended by the count.
struct HELPSUBTABLEROW {
    USHORT id;  // window or menu item id
    USHORT panel;  // help panel id
};

struct HELPSUBTABLE {
    ULONG id;
    USHORT itemSize;  // 2: id and panel per row
    const HELPSUBTABLEROW *rows;
    ULONG count;
};

struct HELPTABLEENTRY {
    USHORT idAppWindow;
    ULONG idSubtable;  // resource id of the subtable
    USHORT idExtPanel;  // extended help panel
};

struct HELPTABLE {
    ULONG id;
    const HELPTABLEENTRY *entries;
    ULONG count;
};

// Icon images are PNG files compiled into the program (Qt resource paths).
struct ICONIMAGE {
    USHORT size;  // width = height in pels
    PCSZ path;  // e.g. ":/icons/veldrake-32.png"
};

struct ICONRESOURCE {
    ULONG id;
    const ICONIMAGE *images;
    ULONG count;
};

struct RESOURCEMODULE {
    const MENUTEMPLATE *const *menus;
    ULONG menuCount;
    const ACCELTABLE *const *accelTables;
    ULONG accelTableCount;
    const STRINGRESOURCE *strings;
    ULONG stringCount;
    const DLGTEMPLATE *const *dialogs;
    ULONG dialogCount;
    const HELPTABLE *const *helpTables;
    ULONG helpTableCount;
    const HELPSUBTABLE *const *helpSubtables;
    ULONG helpSubtableCount;
    const ICONRESOURCE *const *icons;
    ULONG iconCount;
};

// Binds the program's own module (hmod NULLHANDLE). Returns the previous one.
const RESOURCEMODULE *HostBindModule(const RESOURCEMODULE *module);
const RESOURCEMODULE *HostModule();

// Lookups by id in the bound module; nullptr when absent.
const MENUTEMPLATE *HostFindMenu(ULONG id);
const ACCELTABLE *HostFindAccelTable(ULONG id);
PCSZ HostFindString(ULONG id);
const DLGTEMPLATE *HostFindDialog(ULONG id);
const HELPTABLE *HostFindHelpTable(ULONG id);
const HELPSUBTABLE *HostFindHelpSubtable(ULONG id);
const ICONRESOURCE *HostFindIcon(ULONG id);
