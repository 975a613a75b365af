// Identifiers shared by the resource tables and the code: resources, menu
// commands and submenus, dialogs, controls, strings and help panels. A number
// changed here changes in both places at once.
#pragma once

#include "host/types.h"

// Resources of the program's own module.
inline constexpr USHORT ID_MAINWND = 300;  // icon, accelerators, action bar, help table
inline constexpr USHORT ID_HELPSUBTABLE = 306;  // named by help table 300
inline constexpr USHORT IDM_POPUP = 1060;  // popup menu of the graph window

// Menu commands and the submenus that carry no command.
inline constexpr USHORT IDM_BAR = 1000;
inline constexpr USHORT IDM_LINE = 1010;
inline constexpr USHORT IDM_HEAT = 1020;  // offered above 16 processors only
inline constexpr USHORT IDM_STATUS = 1030;
inline constexpr USHORT IDM_OPTIONS = 1040;  // submenu
inline constexpr USHORT IDM_HELP = 1050;  // submenu
inline constexpr USHORT IDM_HELPINDEX = 1051;
inline constexpr USHORT IDM_HELPGENERAL = 1052;
inline constexpr USHORT IDM_HELPUSING = 1053;
inline constexpr USHORT IDM_HELPKEYS = 1054;
inline constexpr USHORT IDM_PRODUCTINFO = 1055;
inline constexpr USHORT IDM_GRAPHMODE = 1061;  // submenu, in both menus
inline constexpr USHORT IDM_HLABELS = 1062;
inline constexpr USHORT IDM_VLABELS = 1064;
inline constexpr USHORT IDM_FREEZE = 1066;
inline constexpr USHORT IDM_GRID = 1068;
inline constexpr USHORT IDM_SAMPLERATE = 1070;
inline constexpr USHORT IDM_BGCOLOR = 1100;  // submenu; entry n (1..16) is IDM_BGCOLOR + n
inline constexpr USHORT IDM_CPUCOLOR = 1200;  // submenu; entry n (1..16) is IDM_CPUCOLOR + n
// Above 16 processors "Processor Graph Color" holds one submenu per 16
// processors, group g (1..512) being IDM_CPUCOLORGROUP + g, and entry n
// (17..8192) is IDM_CPUCOLORWIDE + n; entries 1..16 keep their ids.
inline constexpr USHORT IDM_CPUCOLORGROUP = 19000;
inline constexpr USHORT IDM_CPUCOLORWIDE = 20000;
inline constexpr USHORT CPU_COLOR_GROUP = 16;
inline constexpr USHORT MAX_CPU_COLOR_ENTRIES = 8192;  // = MAX_CPUS
inline constexpr USHORT CPU_COLOR_ENTRIES = 16;  // entries of that submenu in the menu resource

// Commands the dialogs post to themselves on WM_HELP.
inline constexpr USHORT IDM_STATUSHELP = 3010;
inline constexpr USHORT IDM_RATEHELP = 3030;
inline constexpr USHORT IDM_INFOHELP = 3050;
inline constexpr USHORT IDM_COLORHELP = 3070;

// Dialogs and their controls.
inline constexpr USHORT IDD_PROCSTATUS = 301;
inline constexpr USHORT IDC_CPULIST = 302;
inline constexpr USHORT IDC_CPUHEADING = 309;  // "Processor(s)" over the list
inline constexpr USHORT IDC_STATUSHEADING = 310;  // "Status" over the list
inline constexpr USHORT IDD_SAMPLERATE = 303;
inline constexpr USHORT IDC_RATEFIELD = 304;
inline constexpr USHORT IDD_PRODUCTINFO = 305;
inline constexpr USHORT IDD_GRAPHCOLOR = 307;
inline constexpr USHORT IDC_COLORLIST = 308;

// Strings.
inline constexpr USHORT IDS_CPU = 266;
inline constexpr USHORT IDS_ONLINE = 267;  // exactly 20 characters
inline constexpr USHORT IDS_OFFLINE = 268;  // exactly 20 characters
inline constexpr USHORT IDS_STATUSFAILHEAD = 269;
inline constexpr USHORT IDS_STATUSFAILTAIL = 270;
inline constexpr USHORT IDS_ERRORTITLE = 271;
inline constexpr USHORT IDS_COLORNAME = 272;  // 272 + k, k = 0..15
inline constexpr USHORT IDS_AVERAGE = 288;
inline constexpr USHORT IDS_PROCESSOR = 289;
inline constexpr USHORT IDS_UTILIZATION = 290;
inline constexpr USHORT IDS_APPTITLE = 292;
inline constexpr USHORT IDS_PROCESSORS = 298;  // "<count> Processors" heading above 16
inline constexpr USHORT IDS_OFFLINEKEY = 294;  // the heat map key's mark of offline processors

// Help panels the program names beyond those that share a command's number
// (1000, 1010, 1030, 1040, 1061, 1062, 1064, 1066, 1068, 1070, 1100, 1200).
inline constexpr USHORT IDH_BGCOLORENTRY = 4110;  // every "Background Color" entry
inline constexpr USHORT IDH_CPUCOLORENTRY = 4210;  // every "Processor Graph Color" entry
inline constexpr USHORT IDH_GRAPHCOLOR = 4310;  // graph colour dialog
inline constexpr USHORT IDH_KEYS = 6000;  // keys help
inline constexpr USHORT IDH_EXTENDED = 9000;  // extended help of the main window
inline constexpr USHORT IDH_PRODUCTINFO = 9100;  // product information dialog

// Number of entries of each colour submenu and of the colour list.
inline constexpr USHORT NAMED_COLORS = 16;
