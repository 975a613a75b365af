#include "host/window/x11_shm.h"

#include <QGuiApplication>

#include <map>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace host::win::x11 {
namespace {

struct Segment {
    XShmSegmentInfo info{};
    size_t bytes = 0;
};

struct Shared {
    Display *display = nullptr;  // null: stores are ordinary memory
    // Our segments by their first byte.
    std::map<const uchar *, Segment> segments;
};

Shared &State() {
    static Shared shared;
    return shared;
}

// A new segment, attached here and marked for removal, so it lives only as
// long as someone has it attached.
bool MakeSegment(size_t bytes, Segment &s) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void *addr = shmat(id, nullptr, 0);
    shmctl(id, IPC_RMID, nullptr);  // Linux lets the server attach it still
    if (addr == reinterpret_cast<void *>(-1))
        return false;
    s.info.shmid = id;
    s.info.shmaddr = static_cast<char *>(addr);
    s.info.readOnly = True;
    s.bytes = bytes;
    return true;
}

int IgnoreError(Display *, XErrorEvent *) { return 0; }

bool LocalSocket(Display *display) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr *>(&addr), &len) == 0 &&
           addr.ss_family == AF_UNIX;
}

// Whether the server can attach our segments: it reads a trial segment's
// one pel back into it (one round trip, at start-up only).
bool ServerAttaches(Display *display) {
    Segment trial;
    if (!MakeSegment(4096, trial))
        return false;
    const int screen = DefaultScreen(display);
    trial.info.readOnly = False;  // the server writes the pel into it
    XImage *image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    trial.info.shmaddr, &trial.info, 1, 1);
    bool ok = false;
    if (image != nullptr) {
        XSync(display, False);
        XErrorHandler previous = XSetErrorHandler(IgnoreError);
        ok = XShmAttach(display, &trial.info) != 0 &&
             XShmGetImage(display, RootWindow(display, screen), image, 0, 0, AllPlanes) != 0;
        XShmDetach(display, &trial.info);
        XSync(display, False);
        XSetErrorHandler(previous);
        image->data = nullptr;  // the segment's, not XDestroyImage's
        XDestroyImage(image);
    }
    shmdt(trial.info.shmaddr);
    return ok;
}

void ReleaseStore(void *info) {
    Shared &shared = State();
    auto it = shared.segments.find(static_cast<const uchar *>(info));
    if (it == shared.segments.end())
        return;
    // The server detaches after every put already queued; until then its
    // own attachment keeps the pels.
    if (qGuiApp != nullptr)
        XShmDetach(shared.display, &it->second.info);
    shmdt(it->second.info.shmaddr);
    shared.segments.erase(it);
}

}  // namespace

void DecideSharedStores(void *display) {
    auto *d = static_cast<Display *>(display);
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (d == nullptr || XShmQueryVersion(d, &major, &minor, &pixmaps) == 0 || !LocalSocket(d) || !ServerAttaches(d))
        return;
    State().display = d;
}

bool SharedStoresEnabled() { return State().display != nullptr; }

QImage NewSharedStore(int width, int height) {
    Shared &shared = State();
    if (shared.display == nullptr || width <= 0 || height <= 0)
        return {};
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    Segment s;
    if (!MakeSegment(static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height), s))
        return {};
    if (XShmAttach(shared.display, &s.info) == 0) {
        shmdt(s.info.shmaddr);
        return {};
    }
    auto *pels = reinterpret_cast<uchar *>(s.info.shmaddr);
    shared.segments.emplace(pels, s);
    return QImage(pels, width, height, bytesPerLine, QImage::Format_RGB32, ReleaseStore, pels);
}

bool FindSegment(const uchar *pels, unsigned long &segment, const uchar *&base) {
    const auto &segments = State().segments;
    auto it = segments.upper_bound(pels);
    if (it == segments.begin())
        return false;
    --it;
    const auto *first = reinterpret_cast<const uchar *>(it->second.info.shmaddr);
    if (pels >= first + it->second.bytes)
        return false;
    segment = it->second.info.shmseg;
    base = first;
    return true;
}

}  // namespace host::win::x11
