// Dialog templates, code page 850. Positions and sizes are dialog units with
// the origin at the lower left; controls are in tab order. Every dialog sets
// one font on its frame, which all its controls inherit; none names an
// initial focus control, the dialog procedures choose it.
#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "resources/tables.h"

#include <iterator>

namespace {

// The wording in the templates is plain ASCII, which is the same in 850 as in the accelerator
// table's 437. A character above 127 added to a text would have to be given by its code in 850.
constexpr USHORT DIALOG_CODEPAGE = 850;
// Point size, a dot, then the face name: the number comes first and belongs to the same string.
constexpr PCSZ DIALOG_FONT = "9.OmblekSans";
// The largest USHORT, shared by the four instruction lines of the status dialog and the prompt of
// the rate dialog. A lookup by id cannot tell these apart, so a control that code has to reach,
// such as the two movable headings, needs an id of its own.
constexpr USHORT NO_ID = 65535;

// WS_SAVEBITS asks for the screen under the dialog to be kept and put back when it closes.
// FS_DLGBORDER is a border without sizing, which suits controls laid out at fixed positions.
constexpr ULONG DIALOG_STYLE = WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER;
// FCF_ flags are a different set of bits from the FS_ and WS_ styles above, so they go into
// frameFlags and must not be joined into DIALOG_STYLE.
constexpr ULONG DIALOG_FRAME = FCF_TITLEBAR | FCF_SYSMENU;

// Without DT_WORDBREAK the text stays on one line, so a longer wording needs a larger cx, not a
// larger cy. WS_GROUP makes each static start a group of its own; the controls that follow the
// last one without WS_GROUP, such as OK and Cancel, belong to its group.
constexpr ULONG STATIC_TEXT = SS_TEXT | DT_LEFT | DT_TOP | WS_GROUP | WS_VISIBLE;
// Over a column whose texts start flush left. It differs from STATIC_TEXT only in being centred
// vertically in its box.
constexpr ULONG COLUMN_HEADING = SS_TEXT | DT_LEFT | DT_VCENTER | WS_GROUP | WS_VISIBLE;
// Over a column whose texts end flush right.
constexpr ULONG STATUS_HEADING = SS_TEXT | DT_RIGHT | DT_VCENTER | WS_GROUP | WS_VISIBLE;
// Without BS_DEFAULT the button does not claim the Enter key. The status dialog relies on this for
// OK, because its second instruction gives Enter to toggling the highlighted processor.
constexpr ULONG PUSH_BUTTON = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// For the OK button of the rate and product dialogs, where Enter confirms. A dialog should hold
// one such button at most, or it is unclear which one Enter presses.
constexpr ULONG DEFAULT_BUTTON = PUSH_BUTTON | BS_DEFAULT;
// The templates carry no list items, so a list stays empty until code inserts them at run time.
constexpr ULONG LIST_BOX = WS_TABSTOP | WS_VISIBLE;  // single selection

// ---- 301: processor status ----------------------------------------------

// The dialog procedure moves the two headings over the list's columns as
// its face draws them; the positions here are where they start out.

constexpr DLGITEMTEMPLATE procStatusItems[] = {
    {.windowClass = WC_STATIC,
     .id = NO_ID,
     .text = "You can change the status of each processor from the following steps:",
     .x = 4,
     .y = 95,
     .cx = 217,
     .cy = 9,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = NO_ID,
     .text = "1.  Use your mouse or keyboard to highlight the desired processor in the listbox.",
     .x = 4,
     .y = 84,
     .cx = 234,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = NO_ID,
     .text = "2.  Use the Enter key to toggle the status.",
     .x = 4,
     .y = 76,
     .cx = 185,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = NO_ID,
     .text = "3.  Select 'OK' to apply the changes.",
     .x = 4,
     .y = 68,
     .cx = 204,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = IDC_CPUHEADING,
     .text = "Processor(s)",
     .x = 4,
     .y = 58,
     .cx = 55,
     .cy = 8,
     .style = COLUMN_HEADING},
    {.windowClass = WC_STATIC,
     .id = IDC_STATUSHEADING,
     .text = "Status",
     .x = 65,
     .y = 58,
     .cx = 32,
     .cy = 8,
     .style = STATUS_HEADING},
    {.windowClass = WC_LISTBOX,
     .id = IDC_CPULIST,
     .text = nullptr,
     .x = 4,
     .y = 17,
     .cx = 235,
     .cy = 40,
     .style = LIST_BOX},
    {.windowClass = WC_BUTTON, .id = DID_OK, .text = "OK", .x = 3, .y = 2, .cx = 40, .cy = 12, .style = PUSH_BUTTON},
    {.windowClass = WC_BUTTON,
     .id = DID_CANCEL,
     .text = "Cancel",
     .x = 46,
     .y = 2,
     .cx = 40,
     .cy = 12,
     .style = PUSH_BUTTON},
};

// ---- 303: sample rate ---------------------------------------------------

// The entry field has no control data, so the default text limit applies.
constexpr DLGITEMTEMPLATE sampleRateItems[] = {
    {.windowClass = WC_STATIC,
     .id = NO_ID,
     .text = "Enter sampling rate (ms):",
     .x = 4,
     .y = 22,
     .cx = 80,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_ENTRYFIELD,
     .id = IDC_RATEFIELD,
     .text = "",
     .x = 84,
     .y = 23,
     .cx = 32,
     .cy = 7,
     .style = ES_LEFT | ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP | WS_VISIBLE},
    {.windowClass = WC_BUTTON, .id = DID_OK, .text = "OK", .x = 3, .y = 2, .cx = 40, .cy = 12, .style = DEFAULT_BUTTON},
    {.windowClass = WC_BUTTON,
     .id = DID_CANCEL,
     .text = "Cancel",
     .x = 46,
     .y = 2,
     .cx = 40,
     .cy = 12,
     .style = PUSH_BUTTON},
};

// ---- 305: product information -------------------------------------------

// Read from the top: the icon beside the name and version, a rule, the two
// rights notices, the trademark notice, the OK button.
constexpr USHORT IDC_RIGHTS1 = 7;
// The ids of this dialog's texts are private to this source through the unnamed namespace. They
// need only differ from one another and from DID_OK.
constexpr USHORT IDC_PRODUCTNAME = 901;
// Last in the item array but not lowest on screen: at y 25 it stands between the first notice at
// 34 and the trademark at 16.
constexpr USHORT IDC_RIGHTS2 = 902;
// One row below the product name: 63 - 54 is 9 units, the 8 of a text line and 1 of space.
constexpr USHORT IDC_VERSION = 904;
// A group box only 4 units high, so that its frame reads as a line. It runs from x 32 to 215,
// inside the dialog's width of 219.
constexpr USHORT IDC_RULE = 906;
// The id of the control, not of the icon it shows, which is ID_MAINWND.
constexpr USHORT IDC_ICON = 306;
// Lowest of the texts: its bottom at y 16 leaves 2 units above the OK button, which ends at 2 + 12
// = 14.
constexpr USHORT IDC_TRADEMARK = 258;

// An icon control names its icon in resource-id form: 0xFF, then the id
// (300 = 0x012C) low byte first.
static_assert(ID_MAINWND == 0x012C);
// The bytes are typed by hand, so a new ID_MAINWND needs new ones here, and the assertion stops
// the build until both agree. An id with a zero byte, such as 0x0100, would end the string early
// for code that reads it up to the terminator.
constexpr char programIconText[] = "\xFF\x2C\x01";

// OK comes first although it is drawn at the bottom, since array order is tab order, and it is the
// one control here with WS_TABSTOP. The version line is joined from adjacent literals at compile
// time, so both macros must expand to string literals.
constexpr DLGITEMTEMPLATE productInfoItems[] = {
    {.windowClass = WC_BUTTON,
     .id = DID_OK,
     .text = "~OK",
     .x = 32,
     .y = 2,
     .cx = 40,
     .cy = 12,
     .style = DEFAULT_BUTTON},
    {.windowClass = WC_STATIC,
     .id = IDC_RIGHTS1,
     .text = "Copyright (C) 2026 The Veldrake authors.",
     .x = 32,
     .y = 34,
     .cx = 180,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = IDC_PRODUCTNAME,
     .text = "Orvo Moravane",
     .x = 32,
     .y = 63,
     .cx = 180,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = IDC_VERSION,
     .text = "Version " VELDRAKE_VERSION ", " VELDRAKE_RELEASE_DAY,
     .x = 32,
     .y = 54,
     .cx = 180,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = IDC_RULE,
     .text = "",
     .x = 32,
     .y = 48,
     .cx = 183,
     .cy = 4,
     .style = SS_GROUPBOX | WS_GROUP | WS_VISIBLE},
    {.windowClass = WC_STATIC,
     .id = IDC_ICON,
     .text = programIconText,
     .x = 7,
     .y = 56,
     .cx = 16,
     .cy = 13,
     .style = SS_ICON | WS_GROUP | WS_VISIBLE,
     .iconId = ID_MAINWND},
    {.windowClass = WC_STATIC,
     .id = IDC_TRADEMARK,
     .text = "Linux is a registered trademark of Linus Torvalds.",
     .x = 32,
     .y = 16,
     .cx = 180,
     .cy = 8,
     .style = STATIC_TEXT},
    {.windowClass = WC_STATIC,
     .id = IDC_RIGHTS2,
     .text = "Help text (C) 2026 The Veldrake authors.",
     .x = 32,
     .y = 25,
     .cx = 180,
     .cy = 8,
     .style = STATIC_TEXT},
};

// ---- 307: graph colour ----------------------------------------------------

constexpr DLGITEMTEMPLATE graphColorItems[] = {
    {.windowClass = WC_LISTBOX,
     .id = IDC_COLORLIST,
     .text = nullptr,
     .x = 4,
     .y = 17,
     .cx = 141,
     .cy = 46,
     .style = LIST_BOX},
    {.windowClass = WC_BUTTON, .id = DID_OK, .text = "OK", .x = 3, .y = 2, .cx = 40, .cy = 12, .style = PUSH_BUTTON},
    {.windowClass = WC_BUTTON,
     .id = DID_CANCEL,
     .text = "Cancel",
     .x = 46,
     .y = 2,
     .cx = 40,
     .cy = 12,
     .style = PUSH_BUTTON},
};

}  // namespace

// The height is filled from the buttons (2 to 14) through the list (17 to 57) and the headings at
// 58 to the first instruction, which ends at 95 + 9 = 104 of 111. A further line of 8 units does
// not fit above it unless cy grows. The count follows the array, so adding an item needs no change
// here.
constexpr DLGTEMPLATE procStatusDialog = {.id = IDD_PROCSTATUS,
                                          .title = "Processor ONLINE/OFFLINE Status Selection",
                                          .x = 18,
                                          .y = 60,
                                          .cx = 244,
                                          .cy = 111,
                                          .style = DIALOG_STYLE,
                                          .frameFlags = DIALOG_FRAME,
                                          .codepage = DIALOG_CODEPAGE,
                                          .fontNameSize = DIALOG_FONT,
                                          .items = procStatusItems,
                                          .count = std::size(procStatusItems)};

// The prompt ends at x 4 + 80 = 84, exactly where the entry field starts, so a wider prompt has to
// push the field right. Their top edges meet at y 30: 22 + 8 and 23 + 7.
constexpr DLGTEMPLATE sampleRateDialog = {.id = IDD_SAMPLERATE,
                                          .title = "Sample Rate",
                                          .x = 52,
                                          .y = 108,
                                          .cx = 156,
                                          .cy = 40,
                                          .style = DIALOG_STYLE,
                                          .frameFlags = DIALOG_FRAME,
                                          .codepage = DIALOG_CODEPAGE,
                                          .fontNameSize = DIALOG_FONT,
                                          .items = sampleRateItems,
                                          .count = std::size(sampleRateItems)};

// FS_NOBYTEALIGN lets the frame stand at the exact column asked for instead of being moved to a
// byte boundary. The product name is written out both in this title and in the IDC_PRODUCTNAME
// item, so the two must be changed together.
constexpr DLGTEMPLATE productInfoDialog = {.id = IDD_PRODUCTINFO,
                                           .title = "Orvo Moravane - Product Information",
                                           .x = 47,
                                           .y = 93,
                                           .cx = 219,
                                           .cy = 79,
                                           .style = DIALOG_STYLE | FS_NOBYTEALIGN,
                                           .frameFlags = DIALOG_FRAME,
                                           .codepage = DIALOG_CODEPAGE,
                                           .fontNameSize = DIALOG_FONT,
                                           .items = productInfoItems,
                                           .count = std::size(productInfoItems)};

// The title stays the same whichever processor's colour is being chosen.
constexpr DLGTEMPLATE graphColorDialog = {.id = IDD_GRAPHCOLOR,
                                          .title = "CPU COLOR",
                                          .x = 12,
                                          .y = 6,
                                          .cx = 149,
                                          .cy = 68,
                                          .style = DIALOG_STYLE,
                                          .frameFlags = DIALOG_FRAME,
                                          .codepage = DIALOG_CODEPAGE,
                                          .fontNameSize = DIALOG_FONT,
                                          .items = graphColorItems,
                                          .count = std::size(graphColorItems)};
