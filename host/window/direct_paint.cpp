#include "host/window/direct_paint.h"

#include <map>
#include <span>
#include <vector>

#include "host/raster/pels.h"
#include "host/window/records.h"
#include "host/window/widgets.h"
#include "host/window/x11_blit.h"

namespace host::win {
namespace {

// A put of a few unchanged pels costs less than another request, and a
// region of the changed rectangles would split them into bands of many
// more rectangles: a new rectangle joins one it overlaps or nearly
// touches when their bounding box adds at most this many pels.
constexpr qint64 SLACK_PELS = 1024;
// More rectangles than this become their bounding box.
constexpr size_t MAX_RECTS = 32;

qint64 Area(const QRect &r) { return qint64{r.width()} * r.height(); }

// The changed rectangles of one window, in pels, few and possibly
// overlapping (the pels are the store's either way).
class DirtyRects {
public:
    void Add(QRect r) {
        for (size_t i = 0; i < rects_.size();) {
            const QRect box = rects_[i] | r;
            if (Area(box) <= Area(rects_[i]) + Area(r) + SLACK_PELS) {
                r = box;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;  // the grown rectangle may now join one passed over
            } else {
                ++i;
            }
        }
        rects_.push_back(r);
        if (rects_.size() > MAX_RECTS) {
            const QRect all = Bounds();
            rects_.assign(1, all);
        }
    }
    const std::vector<QRect> &Rects() const { return rects_; }
    QRect Bounds() const {
        QRect all;
        for (const QRect &r : rects_) {
            all |= r;
        }
        return all;
    }

private:
    std::vector<QRect> rects_;
};

bool outputPending = false;

std::map<HWND, DirtyRects> &Pending() {
    static std::map<HWND, DirtyRects> pending;
    return pending;
}

// The store's device pixels under these pels (the same at a ratio of 1).
std::vector<QRect> DeviceRects(const QImage &store, std::span<const QRect> pels) {
    const qreal ratio = store.devicePixelRatio();
    std::vector<QRect> device;
    device.reserve(pels.size());
    for (const QRect &r : pels) {
        device.push_back(ratio == 1.0 ? r : gfx::DeviceRect(r, ratio));
    }
    return device;
}

bool Put(const Window &w, std::span<const QRect> pels) {
    return w.widget && w.store && x11::PutRects(w.widget->winId(), *w.store, DeviceRects(*w.store, pels));
}

// A window the X server cannot take our pels for goes back to Qt's path for
// good and is repainted through it.
void FallBackToQt(Window &w, const QRect &pels) {
    if (auto *client = dynamic_cast<ClientWidget *>(w.widget.data())) {
        client->StopSendingDirectly();
        client->update(pels);
    }
}

}  // namespace

void NoteDirectDirty(HWND hwnd, const QRect &rect) { Pending()[hwnd].Add(rect); }

void NoteDirectOutput() { outputPending = true; }

void FlushDirectPaint() {
    auto &pending = Pending();
    if (pending.empty() && !outputPending) {
        return;
    }
    outputPending = false;
    for (auto &[hwnd, dirty] : pending) {
        if (Window *w = Find(hwnd); w != nullptr && w->store && !Put(*w, dirty.Rects())) {
            FallBackToQt(*w, dirty.Bounds());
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
    if (w == nullptr || !w->store || !Put(*w, std::span<const QRect>(pels.begin(), pels.end()))) {
        return false;
    }
    x11::Flush();
    return true;
}

}  // namespace host::win
