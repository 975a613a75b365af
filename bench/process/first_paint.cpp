// Measures, for a program started by this tool, the time from exec to its
// first mapped top-level window with a given title, and to the first pure
// red (0xFF0000) pel on that window's middle row: the sweep cursor of the
// monitor's first painted graph, or the band of the Qt floor.
//
//     first_paint TITLE PROGRAM [ARGS...]
// Prints "mapped_ms painted_ms" and terminates the program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Xlib's default handler ends the process on a protocol error. Windows of other programs can
// vanish between the XQueryTree that lists them and the calls that ask about them, so errors are
// dropped here and the callers test return values instead.
int IgnoreErrors(Display *, XErrorEvent *) { return 0; }

// Searches depth first below parent and stops at the first match. The search has to recurse
// because a window manager usually reparents a program's window into a frame, which leaves the
// titled window deeper than the root's own children.
std::optional<Window> FindViewable(Display *display, Window parent, const std::string &title) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        XWindowAttributes attrs;
        if (XFetchName(display, children[i], &name) && name) {
            // IsViewable also requires mapped ancestors, so a window that is mapped inside a still
            // unmapped frame does not count yet.
            if (title == name && XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
        if (!found) {
            found = FindViewable(display, children[i], title);
        }
    }
    // The list stays null when parent has no children, and XFree must not be given that.
    if (children) {
        XFree(children);
    }
    return found;
}

bool MiddleRowHasRed(Display *display, Window window) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, window, &attrs) || attrs.width <= 0 || attrs.height <= 0) {
        return false;
    }
    // Fetching one row instead of the whole window keeps each poll short. A window 396 high is
    // read at y = 198.
    XImage *row =
        XGetImage(display, window, 0, attrs.height / 2, static_cast<unsigned>(attrs.width), 1, AllPlanes, ZPixmap);
    if (!row) {
        return false;
    }
    bool red = false;
    for (int x = 0; x < attrs.width && !red; ++x) {
        // The mask drops what lies above the 24 colour bits, so 0xFFFF0000 matches as well as
        // 0x00FF0000.
        red = (XGetPixel(row, x, 0) & 0xFFFFFF) == 0xFF0000;
    }
    XDestroyImage(row);
    return red;
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_paint TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const std::string title = argv[1];
    // The clock starts before fork, so both times include process creation and exec as well as the
    // program's own start-up.
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        // Reached only if execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    std::optional<Window> window;
    std::optional<double> mapped, painted;
    // The window is looked up until it is found, then kept, and only its middle row is polled. The
    // row is tested in the same pass that finds the window, so a window already painted gets two
    // nearly equal times.
    while (Ms(start, Clock::now()) < 10000 && !painted) {
        if (!window) {
            window = FindViewable(display, DefaultRootWindow(display), title);
            if (window) {
                mapped = Ms(start, Clock::now());
            }
        }
        if (window && MiddleRowHasRed(display, *window)) {
            painted = Ms(start, Clock::now());
        }
        // This pause, together with the round trips to the X server, limits how finely the two
        // times are resolved.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    // painted is only ever set after mapped, so a missing mapped time means the window was never
    // found.
    if (!mapped || !painted) {
        std::fprintf(stderr, "first_paint: no %s within 10 s\n", mapped ? "red pel" : "window");
        return 1;
    }
    std::printf("%.1f %.1f\n", *mapped, *painted);
    return 0;
}
