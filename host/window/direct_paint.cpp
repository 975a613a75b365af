#include "host/window/direct_paint.h"

#include <map>

#include "host/raster/pels.h"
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

// The store's device pixels under these pels.
QRegion DeviceRegion(const QImage &store, const QRegion &pels) {
    QRegion device;
    for (const QRect &r : pels) {
        device += gfx::DeviceRect(r, store.devicePixelRatio());
    }
    return device;
}

// A window the X server cannot take our pels for goes back to Qt's path for
// good and is repainted through it.
void FallBackToQt(Window &w, const QRegion &pels) {
    if (auto *client = dynamic_cast<ClientWidget *>(w.widget.data())) {
        client->StopSendingDirectly();
        client->update(pels.boundingRect());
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
        if (Window *w = Find(hwnd); w != nullptr && w->store && !Put(*w, DeviceRegion(*w->store, region))) {
            FallBackToQt(*w, region);
        }
    }
    pending.clear();
    x11::Flush();
}

bool SendsDirectly(const Window &w) {
    const auto *client = dynamic_cast<const ClientWidget *>(w.widget.data());
    return client != nullptr && client->SendsDirectly();
}

bool SendStoreNow(HWND hwnd, const QRegion &pels) {
    const Window *w = Find(hwnd);
    if (w == nullptr || !w->store || !Put(*w, DeviceRegion(*w->store, pels))) {
        return false;
    }
    x11::Flush();
    return true;
}

}  // namespace host::win
