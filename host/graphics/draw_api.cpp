// GpiMove, GpiLine, GpiPolyLine, GpiBox and WinFillRect.
#include "host/graphics/draw.h"
#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "host/graphics/presentation_space.h"

using host::RecordGpiError;
using host::gfx::PresentationSpace;
using host::gfx::ResolvePresentationSpace;

namespace {

// Draws the sides a, (b.x, a.y), b, (a.x, b.y) in turn; the modulo closes the loop from corner 3
// back to corner 0.
void DrawOutline(const PresentationSpace &ps, const POINTL &a, const POINTL &b) {
    const POINTL corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    for (int i = 0; i < 4; ++i) {
        host::gfx::DrawLine(ps, corners[i], corners[(i + 1) % 4], ps.attrs.line);
    }
}

}  // namespace

BOOL GpiMove(HPS hps, const POINTL *pptl) {
    PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    if (pptl == nullptr) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    ps->current = *pptl;
    return TRUE;
}

// A polyline of one point, so the checks and the move of the current position are those of
// GpiPolyLine.
LONG GpiLine(HPS hps, const POINTL *pptlEndPoint) { return GpiPolyLine(hps, 1, pptlEndPoint); }

LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL *aptlPoints) {
    PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return GPI_ERROR;
    }
    // A count of 0 is valid even with a null array: the loop does not run and the call answers
    // GPI_OK.
    if (lCount < 0 || (lCount > 0 && aptlPoints == nullptr)) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return GPI_ERROR;
    }
    for (LONG i = 0; i < lCount; ++i) {
        host::gfx::DrawLine(*ps, ps->current, aptlPoints[i], ps->attrs.line);
        // The next segment starts where this one ended. The position also moves when the space has
        // no surface, as DrawLine then just draws nothing.
        ps->current = aptlPoints[i];
    }
    return GPI_OK;
}

LONG GpiBox(HPS hps, LONG lControl, const POINTL *pptlPoint, LONG lHRound, LONG lVRound) {
    PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return GPI_ERROR;
    }
    if (pptlPoint == nullptr || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return GPI_ERROR;
    }
    // Rounding is refused before anything is drawn, so a failed call leaves no partial box.
    if (lHRound != 0 || lVRound != 0) {
        host::WarnUnsupportedOnce("GpiBox", "corner rounding", lHRound != 0 ? lHRound : lVRound);
        return GPI_ERROR;
    }
    // The control value is tested as bits: DRO_OUTLINEFILL is 3, that is 1 | 2, and takes both
    // branches. The fill goes first because it covers the corners and edges too and would paint
    // over the outline.
    if ((lControl & DRO_FILL) != 0) {
        host::gfx::FillBox(*ps, ps->current, *pptlPoint, ps->attrs.area);
    }
    if ((lControl & DRO_OUTLINE) != 0) {
        DrawOutline(*ps, ps->current, *pptlPoint);
    }
    return GPI_OK;
}

BOOL WinFillRect(HPS hps, const RECTL *prcl, LONG lColor) {
    const PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    if (prcl == nullptr) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    // The colour is checked before the rectangle, so an invalid colour fails even when there is
    // nothing to fill.
    const auto rgb = ps->colors.Resolve(lColor, host::gfx::ColorRole::Foreground);
    if (!rgb) {
        RecordGpiError(PMERR_INV_COLOR_ATTR);
        return FALSE;
    }
    // A window rectangle: right column and top row exclusive, so an empty or
    // inverted one covers nothing.
    if (prcl->xRight <= prcl->xLeft || prcl->yTop <= prcl->yBottom) {
        return TRUE;
    }
    // FillBox includes both corners, hence the minus one: xLeft 10 and xRight 20 fill columns 10
    // to 19. The test above also keeps the subtraction from underflowing.
    host::gfx::FillBox(*ps, {prcl->xLeft, prcl->yBottom}, {prcl->xRight - 1, prcl->yTop - 1}, *rgb);
    return TRUE;
}
