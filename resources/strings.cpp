// String table, code page 437. Callers pass their own buffer limit.
#include "resources/tables.h"

#include <string_view>

namespace {

// The processor-status list copies these over a fixed 20-character column
// without their terminator and tells them apart by searching for the whole
// offline text, so their widths must not change.
constexpr char onlineText[] = "             ONLINE ";
constexpr char offlineText[] = "            OFFLINE ";
static_assert(std::string_view(onlineText).size() == 20);
static_assert(std::string_view(offlineText).size() == 20);

}  // namespace

constexpr STRINGRESOURCE stringTable[STRING_COUNT] = {
    {.id = IDS_CPU, .text = "CPU"},
    {.id = IDS_ONLINE, .text = onlineText},
    {.id = IDS_OFFLINE, .text = offlineText},
    {.id = IDS_STATUSFAILHEAD, .text = "The Status of CPU"},
    {.id = IDS_STATUSFAILTAIL, .text = "can not be changed successfully."},
    {.id = IDS_ERRORTITLE, .text = "Error!"},
    {.id = IDS_COLORNAME + 0, .text = colorNames[0]},
    {.id = IDS_COLORNAME + 1, .text = colorNames[1]},
    {.id = IDS_COLORNAME + 2, .text = colorNames[2]},
    {.id = IDS_COLORNAME + 3, .text = colorNames[3]},
    {.id = IDS_COLORNAME + 4, .text = colorNames[4]},
    {.id = IDS_COLORNAME + 5, .text = colorNames[5]},
    {.id = IDS_COLORNAME + 6, .text = colorNames[6]},
    {.id = IDS_COLORNAME + 7, .text = colorNames[7]},
    {.id = IDS_COLORNAME + 8, .text = colorNames[8]},
    {.id = IDS_COLORNAME + 9, .text = colorNames[9]},
    {.id = IDS_COLORNAME + 10, .text = colorNames[10]},
    {.id = IDS_COLORNAME + 11, .text = colorNames[11]},
    {.id = IDS_COLORNAME + 12, .text = colorNames[12]},
    {.id = IDS_COLORNAME + 13, .text = colorNames[13]},
    {.id = IDS_COLORNAME + 14, .text = colorNames[14]},
    {.id = IDS_COLORNAME + 15, .text = colorNames[15]},
    {.id = IDS_AVERAGE, .text = "Average"},
    {.id = IDS_PROCESSOR, .text = "Processor"},
    {.id = IDS_UTILIZATION, .text = "% Processor Utilization"},
    {.id = IDS_APPTITLE, .text = "Orvo Moravane"},
    {.id = IDS_PROCESSORS, .text = "Processors"},
    {.id = IDS_OFFLINEKEY, .text = "Offline"},
};
static_assert(IDS_COLORNAME + NAMED_COLORS == IDS_AVERAGE);
