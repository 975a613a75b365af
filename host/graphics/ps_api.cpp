// GpiCreatePS, GpiAssociate, GpiDestroyPS and the cached spaces of
// WinBeginPaint.
#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "host/graphics/presentation_space.h"
#include "host/window/errors.h"
#include "host/window/surface.h"

using host::RecordGpiError;
using host::gfx::ResolvePresentationSpace;

namespace {

// Pels with 32-bit coordinates on a normal space are all this host offers.
constexpr ULONG SUPPORTED_OPTIONS = PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC;

}  // namespace

HPS GpiCreatePS(HAB, HDC hdc, SIZEL *psizlSize, ULONG flOptions) {
    if ((flOptions & ~SUPPORTED_OPTIONS) != 0 || (flOptions & PU_PELS) == 0) {
        host::WarnUnsupportedOnce("GpiCreatePS", "options", flOptions);
        return NULLHANDLE;
    }
    // (0, 0) asks for the device's own size; any other size is a page size
    // in pels, which on a window device changes nothing.
    (void)psizlSize;
    HWND hwnd = NULLHANDLE;
    if ((flOptions & GPIA_ASSOC) != 0) {
        hwnd = host::WindowFromDC(hdc);
        if (hwnd == NULLHANDLE) {
            RecordGpiError(PMERR_INV_HDC);
            return NULLHANDLE;
        }
    }
    return host::Guarded<HPS>(
        NULLHANDLE, [&] { return host::gfx::AddPresentationSpace(hwnd, hwnd != NULLHANDLE ? hdc : NULLHANDLE); });
}

BOOL GpiAssociate(HPS hps, HDC hdc) {
    host::gfx::PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    if (hdc == NULLHANDLE) {
        ps->hdc = NULLHANDLE;
        ps->hwnd = NULLHANDLE;
        return TRUE;
    }
    const HWND hwnd = host::WindowFromDC(hdc);
    if (hwnd == NULLHANDLE || ps->hdc != NULLHANDLE) {
        // Only a detached space can be associated, and only with a window DC.
        RecordGpiError(hwnd == NULLHANDLE ? PMERR_INV_HDC : PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    ps->hdc = hdc;
    ps->hwnd = hwnd;
    return TRUE;
}

BOOL GpiDestroyPS(HPS hps) {
    if (!host::gfx::RemovePresentationSpace(hps)) {
        RecordGpiError(PMERR_INV_HPS);
        return FALSE;
    }
    return TRUE;
}

namespace host {

HPS CreateCachedPS(HWND hwnd) {
    if (hwnd == NULLHANDLE) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return NULLHANDLE;
    }
    return Guarded<HPS>(NULLHANDLE, [&] { return gfx::AddPresentationSpace(hwnd, NULLHANDLE); });
}

void ReleaseCachedPS(HPS hps) { gfx::RemovePresentationSpace(hps); }

}  // namespace host
