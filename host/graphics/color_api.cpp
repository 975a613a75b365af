// The logical colour table: GpiQueryRGBColor, GpiCreateLogColorTable,
// GpiQueryColorIndex.
#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "host/graphics/presentation_space.h"

using host::RecordGpiError;
using host::gfx::ColorRole;
using host::gfx::PresentationSpace;
using host::gfx::ResolvePresentationSpace;

// The value is resolved as a foreground colour, so CLR_DEFAULT gives 0x000000 even if the caller
// means a background.
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor) {
    const PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return GPI_ALTERROR;
    }
    // The realized and the logical table are the same here: the device shows
    // every 24-bit colour.
    if ((flOptions & ~(LCOLOPT_REALIZED | LCOLOPT_INDEX)) != 0) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return GPI_ALTERROR;
    }
    const auto rgb = ps->colors.Resolve(lColor, ColorRole::Foreground);
    if (!rgb) {
        RecordGpiError(PMERR_INV_COLOR_ATTR);
        return GPI_ALTERROR;
    }
    return *rgb;
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, LONG *alTable) {
    PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    // The one accepted request is a switch to RGB mode with no entries and no options, which is
    // why lStart and alTable go unused.
    if (lFormat != LCOLF_RGB || lCount != 0 || flOptions != 0) {
        host::WarnUnsupportedOnce("GpiCreateLogColorTable", "format", lFormat);
        return FALSE;
    }
    (void)lStart;
    (void)alTable;
    // From here a value from 0 to 0xFFFFFF is itself the colour: 4 now means 0x000004, where the
    // default table gave green.
    ps->colors.SetRgbMode();
    // Colour values change meaning: start the attributes from their defaults.
    ps->attrs = host::gfx::Attributes{};
    return TRUE;
}

LONG GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor) {
    const PresentationSpace *ps = ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return GPI_ALTERROR;
    }
    // The range is checked here because IndexOf masks off the high byte: 0x1000000 would otherwise
    // be matched as black.
    if (flOptions != 0 || lRgbColor < 0 || lRgbColor > 0xFFFFFF) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return GPI_ALTERROR;
    }
    // In RGB mode this returns the colour unchanged; otherwise it returns the index of the nearest
    // table entry.
    return ps->colors.IndexOf(lRgbColor);
}
