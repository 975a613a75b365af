// The help manager's own panel on using help. It belongs to the help
// manager, not to any program's library, so it is compiled in here.
#include "host/help/help_window.h"

namespace host::help {

QString UsingHelpTitle() { return QStringLiteral("Using Help"); }

QString UsingHelpMarkdown() {
    return QStringLiteral(
        "The help window shows one help topic at a time. It stays open beside the program, so you "
        "can read while you work; the next request for help shows its topic in the same window.\n"
        "\n"
        "## Getting help\n"
        "\n"
        "- **F1** gives help on what you are doing. On a highlighted menu item it explains that "
        "item; in a dialog it explains the dialog; anywhere else it shows the program's general "
        "help.\n"
        "- The program's **Help** menu offers the help index, general help, this topic and the "
        "keys help.\n"
        "\n"
        "## Moving around\n"
        "\n"
        "- Click an underlined phrase to go to the topic it names.\n"
        "- **Back** (Alt+Left) returns to the topic you saw before; **Forward** (Alt+Right) goes "
        "the other way again.\n"
        "- **Index** lists every topic in alphabetical order; click one to read it.\n"
        "- **Using Help**, or F1 inside the help window, shows this topic.\n"
        "\n"
        "## Closing\n"
        "\n"
        "Close the help window like any other window. Asking for help again opens it once more.\n");
}

}  // namespace host::help
