#include "host/window/direct_paint.h"

#include <map>

#include "host/window/coords.h"
#include "host/window/records.h"
#include "host/window/widgets.h"
#include "host/window/x11_blit.h"

namespace host::win {
namespace {

std::map<HWND, QRegion> &Pending() {
    static std::map<HWND, QRegion> pending;
    return pending;
}

bool Put(const Window &w, const QRegion &device) {
    return w.widget && w.store && x11::PutRects(w.widget->winId(), *w.store, device);
}

// A window the X server cannot take our pels for goes back to Qt's path for
// good and is repainted through it.
void FallBackToQt(Window &w, const QRegion &device) {
    if (auto *client = dynamic_cast<ClientWidget *>(w.widget.data())) {
        client->StopSendingDirectly();
        const qreal r = ScreenRatio();
        const QRect b = device.boundingRect();
        client->update(QRectF(b.x() / r, b.y() / r, b.width() / r, b.height() / r).toAlignedRect());
    }
}

}  // namespace

void NoteDirectDirty(HWND hwnd, const QRect &rect) { Pending()[hwnd] += rect; }

void FlushDirectPaint() {
    auto &pending = Pending();
    if (pending.empty()) {
        return;
    }
    for (auto &[hwnd, region] : pending) {
        if (Window *w = Find(hwnd); w != nullptr && !Put(*w, region)) {
            FallBackToQt(*w, region);
        }
    }
    pending.clear();
    x11::Flush();
}

bool SendStoreNow(HWND hwnd, const QRegion &device) {
    const Window *w = Find(hwnd);
    if (w == nullptr || !Put(*w, device)) {
        return false;
    }
    x11::Flush();
    return true;
}

}  // namespace host::win
