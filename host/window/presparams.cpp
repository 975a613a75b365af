// Presentation parameters: byte values kept per window, inherited from the
// owner unless QPF_NOINHERIT, announced with WM_PRESPARAMCHANGED; and the
// window font that PP_FONTNAMESIZE ("<points>.<face>") stands for.
#include <QFont>
#include <cstring>

#include "host/window/errors.h"
#include "host/window/font_name.h"
#include "host/window/records.h"
#include "host/window/surface.h"

namespace host::win {
namespace {

// The owner a window inherits from: its owner, or else its parent.
const Window *Inheritor(const Window &w) {
    const HWND next = w.owner != 0 ? w.owner : w.parent;
    return next > HWND_BOTTOM && next != w.hwnd ? Find(next) : nullptr;
}

const std::vector<BYTE> *Lookup(const Window &w, ULONG id, bool inherit) {
    const Window *at = &w;
    for (int depth = 0; at != nullptr && depth < 16; ++depth) {
        auto it = at->presParams.find(id);
        if (it != at->presParams.end()) {
            return &it->second;
        }
        if (!inherit) {
            break;
        }
        at = Inheritor(*at);
    }
    return nullptr;
}

// The window and every window below it that inherits the value from it.
void Announce(HWND hwnd, ULONG id, int depth) {
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(static_cast<LONG>(id)), nullptr);
    if (depth > 8) {
        return;
    }
    for (HWND other : AllWindows()) {
        const Window *w = Find(other);
        if (w != nullptr && (w->owner == hwnd || (w->owner == 0 && w->parent == hwnd)) &&
            w->presParams.find(id) == w->presParams.end()) {
            Announce(other, id, depth + 1);
        }
    }
}

}  // namespace
}  // namespace host::win

namespace host {

// "8.Helv": 8 points of the desktop's sans-serif face. The size is in points,
// so the font lands at the screen's DPI per pel on the backing store, whose
// DPI is that. A window with no font (and no owner with one), or with a
// value that is no font, gets 8 points.
QFont WindowFont(HWND hwnd) {
    std::optional<win::FontName> name;
    if (const win::Window *w = win::Find(hwnd)) {
        if (const std::vector<BYTE> *v = win::Lookup(*w, PP_FONTNAMESIZE, true)) {
            const auto *bytes = reinterpret_cast<const char *>(v->data());
            name = win::ParseFontName(QString::fromUtf8(bytes, static_cast<qsizetype>(strnlen(bytes, v->size()))));
        }
    }
    return win::FontFor(name.value_or(win::FontName{8, QStringLiteral("Helv")}));
}

}  // namespace host

using host::win::Window;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (pbParam == nullptr && cbParam != 0) {
        host::SetError(PMERR_INVALID_PARAMETER, "no presentation parameter value given");
        return FALSE;
    }
    return host::Guarded<BOOL>(FALSE, [&]() -> BOOL {
        const auto *bytes = static_cast<const BYTE *>(pbParam);
        w->presParams[id] = std::vector<BYTE>(bytes, bytes + cbParam);
        host::win::Announce(hwnd, id, 0);
        return TRUE;
    });
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf, ULONG fs) {
    const Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return 0;
    }
    const bool inherit = (fs & QPF_NOINHERIT) == 0;
    ULONG found = id1;
    const std::vector<BYTE> *value = id1 != 0 ? host::win::Lookup(*w, id1, inherit) : nullptr;
    if (value == nullptr && id2 != 0) {
        found = id2;
        value = host::win::Lookup(*w, id2, inherit);
    }
    if (value == nullptr) {
        return 0;
    }
    if (pulId != nullptr) {
        *pulId = found;
    }
    const ULONG n = std::min(cbBuf, static_cast<ULONG>(value->size()));
    if (pbBuf != nullptr && n > 0) {
        std::memcpy(pbBuf, value->data(), n);
    }
    return pbBuf != nullptr ? n : 0;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
    Window *w = host::win::Resolve(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    if (w->presParams.erase(id) == 0) {
        host::SetError(PMERR_INVALID_PARAMETER, "presentation parameter not set on this window");
        return FALSE;
    }
    host::win::Announce(hwnd, id, 0);
    return TRUE;
}
