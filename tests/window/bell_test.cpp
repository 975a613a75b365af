// The beep rings the X bell at the asked pitch and duration and puts the
// server-wide bell settings back afterwards. Runs this binary again as a
// child on a private Xvfb display (started with -displayfd), because the
// test process itself is on the offscreen platform.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "fixture.h"
#include "host/kernel/kernel.h"

// Last: Xlib's macros clash with Qt's and GoogleTest's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace wintest {

// Child side: "before=<pitch>/<ms> rung=<pitch>/<ms> after=<pitch>/<ms>",
// where rung is what the server's bell notification reports for the bell
// the beep rang (0/0 when none came within 5 s).
int ProbeBell() {
    if (WinInitialize(0) == 0) {
        std::printf("no display\n");
        return 1;
    }
    Display *watcher = XOpenDisplay(nullptr);
    if (watcher == nullptr) {
        return 1;
    }
    int opcode = 0, xkbEvent = 0, xkbError = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(watcher, &opcode, &xkbEvent, &xkbError, &major, &minor)) {
        std::printf("no XKB\n");
        return 1;
    }
    XkbSelectEvents(watcher, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(watcher, False);
    auto read = [watcher] {
        XKeyboardState s{};
        XGetKeyboardControl(watcher, &s);
        return std::to_string(s.bell_pitch) + "/" + std::to_string(s.bell_duration);
    };
    const std::string before = read();
    DosBeep(440, 400);
    int pitch = 0, duration = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool rung = false;
    while (!rung) {
        while (!rung && XPending(watcher) > 0) {
            XEvent e{};
            XNextEvent(watcher, &e);
            const auto *xkb = reinterpret_cast<const XkbEvent *>(&e);
            if (e.type == xkbEvent && xkb->any.xkb_type == XkbBellNotify) {
                pitch = xkb->bell.pitch;
                duration = xkb->bell.duration;
                rung = true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (rung || left.count() <= 0) {
            break;
        }
        pollfd fd{ConnectionNumber(watcher), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    std::printf("before=%s rung=%d/%d after=%s\n", before.c_str(), pitch, duration, read().c_str());
    XCloseDisplay(watcher);
    return 0;
}

namespace {

struct Xvfb {
    FILE *pipe = nullptr;
    pid_t pid = 0;
    std::string display;
    Xvfb() {
        pipe = popen("sh -c 'echo $$; exec Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp' 2>/dev/null", "r");
        char line[64];
        if (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
            pid = static_cast<pid_t>(std::stol(line));
            if (std::fgets(line, sizeof line, pipe) != nullptr) {
                display = ":" + std::string(line, std::strcspn(line, "\n"));
            }
        }
    }
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
    }
};

using BellTest = WindowTest;

TEST_F(BellTest, BeepRingsAtThePitchAndRestoresTheBellSettings) {
    Xvfb server;
    if (server.display.empty()) {
        GTEST_SKIP() << "Xvfb is not available";
    }
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string command =
        "env DISPLAY=" + server.display + " QT_QPA_PLATFORM=xcb '" + exe + "' --probe-bell 2>/dev/null";
    FILE *child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, child) != nullptr;
    pclose(child);
    ASSERT_TRUE(got);
    unsigned p0 = 0, d0 = 0, p1 = 0, d1 = 0, p2 = 0, d2 = 0;
    ASSERT_EQ(std::sscanf(line, "before=%u/%u rung=%u/%u after=%u/%u", &p0, &d0, &p1, &d1, &p2, &d2), 6) << line;
    EXPECT_EQ(p1, 440u) << "the bell the server rang";
    EXPECT_EQ(d1, 400u);
    EXPECT_EQ(p2, p0) << "the pitch is server-wide: it must go back";
    EXPECT_EQ(d2, d0);
}

}  // namespace
}  // namespace wintest
