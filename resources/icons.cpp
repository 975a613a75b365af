// Program icon ID_MAINWND: a small bar graph with one bar per processor, at
// the four sizes the frame, the product information dialog and the desktop
// ask for. The images are compiled in from resources/icons/.
#include "resources/tables.h"

#include <iterator>

namespace {

constexpr ICONIMAGE programIconImages[] = {
    {.size = 16, .path = ":/icons/veldrake-16.png"},
    {.size = 20, .path = ":/icons/veldrake-20.png"},
    {.size = 32, .path = ":/icons/veldrake-32.png"},
    {.size = 40, .path = ":/icons/veldrake-40.png"},
};

}  // namespace

constexpr ICONRESOURCE programIcon = {
    .id = ID_MAINWND, .images = programIconImages, .count = std::size(programIconImages)};
