// System values and system colours, from the primary screen and the
// application palette.
#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <map>
#include <mutex>

#include "host/window/coords.h"
#include "host/window/errors.h"
#include "host/window/testing.h"

namespace host::win {
namespace {

std::mutex overrideLock;
std::map<LONG, LONG> overrides;

bool Overridden(LONG id, LONG &value) {
    std::lock_guard guard(overrideLock);
    auto it = overrides.find(id);
    if (it == overrides.end()) {
        return false;
    }
    value = it->second;
    return true;
}

// Icons are 32 pels on a normal screen and 40 from 120 DPI per pel on, the
// two sizes the program's icon comes in for large displays. A screen whose
// device pixel ratio is 2 has 96 DPI per pel again: its pels are twice as big.
LONG IconSize() {
    const QScreen *s = QGuiApplication::primaryScreen();
    const qreal dpi = s != nullptr ? s->logicalDotsPerInch() : 96.0;
    return dpi >= 120.0 ? 40 : 32;
}

LONG Rgb(const QColor &c) { return static_cast<LONG>(c.rgb() & 0xFFFFFF); }

}  // namespace
}  // namespace host::win

namespace host::test {

void OverrideSysValue(LONG id, LONG value) {
    std::lock_guard guard(win::overrideLock);
    win::overrides[id] = value;
}

void ClearSysValueOverrides() {
    std::lock_guard guard(win::overrideLock);
    win::overrides.clear();
}

}  // namespace host::test

LONG WinQuerySysValue(HWND, LONG iSysValue) {
    LONG value = 0;
    if (host::win::Overridden(iSysValue, value)) {
        return value;
    }
    if (QCoreApplication::instance() == nullptr) {
        host::SetError(PMERR_INVALID_HAB, "the window system is not initialized");
        return 0;
    }
    switch (iSysValue) {
    case SV_CXSCREEN:
        return host::win::ScreenRect().width();
    case SV_CYSCREEN:
        return host::win::ScreenRect().height();
    case SV_CXICON:
    case SV_CYICON:
        return host::win::IconSize();
    default:
        host::SetError(PMERR_INVALID_PARAMETER, "unknown system value");
        return 0;
    }
}

// The highlight pair gives a 3-D bevel: the palette's dark shade for
// SYSCLR_HILITEBACKGROUND, its light shade for SYSCLR_HILITEFOREGROUND.
LONG WinQuerySysColor(HWND, LONG clr, LONG) {
    const QPalette palette = QCoreApplication::instance() != nullptr ? QApplication::palette() : QPalette();
    switch (clr) {
    case SYSCLR_BACKGROUND:
        return host::win::Rgb(palette.color(QPalette::Window));
    case SYSCLR_HILITEBACKGROUND:
        return host::win::Rgb(palette.color(QPalette::Dark));
    case SYSCLR_HILITEFOREGROUND:
        return host::win::Rgb(palette.color(QPalette::Light));
    case SYSCLR_WINDOW:
        return host::win::Rgb(palette.color(QPalette::Base));
    case SYSCLR_WINDOWTEXT:
        return host::win::Rgb(palette.color(QPalette::Text));
    default:
        host::SetError(PMERR_INVALID_PARAMETER, "unknown system colour");
        return 0;
    }
}
