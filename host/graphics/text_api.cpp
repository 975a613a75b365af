// WinDrawText: extent queries and text drawn into the backing store in the
// window's font.
#include <QCoreApplication>
#include <QPainter>

#include <cstring>

#include "host/graphics/coords.h"
#include "host/graphics/draw.h"
#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/raster/pels.h"
#include "host/window/window.h"
#include "host/graphics/presentation_space.h"
#include "host/graphics/text_layout.h"
#include "host/window/errors.h"
#include "host/window/surface.h"

using host::RecordGpiError;
using host::gfx::ColorRole;
using host::gfx::PresentationSpace;

namespace {

// A flag outside this set makes DrawText fail before anything is measured or drawn.
constexpr ULONG SUPPORTED_FLAGS = DT_LEFT | DT_QUERYEXTENT | DT_UNDERSCORE | DT_STRIKEOUT | DT_TEXTATTRS | DT_CENTER |
                                  DT_RIGHT | DT_TOP | DT_VCENTER | DT_BOTTOM | DT_ERASERECT;

// A space without a window has no window font to ask for; the fixed 8-point font still lets extent
// queries work.
QFont RequestedFont(const PresentationSpace &ps) {
    if (ps.hwnd != NULLHANDLE) {
        return host::WindowFont(ps.hwnd);
    }
    QFont font(QStringLiteral("sans-serif"));
    font.setPointSize(8);
    return font;
}

struct TextColors {
    LONG fore;
    LONG back;
};

// The character attributes already hold resolved RGB values, so they bypass the colour table, and
// clrFore and clrBack are not checked then. Otherwise both must resolve, even when no background
// will be erased.
bool ResolveColors(const PresentationSpace &ps, ULONG flags, LONG clrFore, LONG clrBack, TextColors &out) {
    if ((flags & DT_TEXTATTRS) != 0) {
        out = {ps.attrs.charFore, ps.attrs.charBack};
        return true;
    }
    const auto fore = ps.colors.Resolve(clrFore, ColorRole::Foreground);
    const auto back = ps.colors.Resolve(clrBack, ColorRole::Background);
    if (!fore || !back) {
        return false;
    }
    out = {*fore, *back};
    return true;
}

// Draws text with its extent at `extent`, clipped to the window rectangle
// `bounds` and to the surface's clip.
void DrawTextRun(PresentationSpace &ps, const host::gfx::Surface &surface, const QString &text, const QFont &requested,
                 const RECTL &extent, const RECTL &bounds, ULONG flags, LONG fore) {
    const QSize size = host::gfx::PelSize(*surface.image);
    // The extent can reach beyond the bounds, as when a long text is centred in a narrow
    // rectangle, so only the part common to both may be drawn.
    QRegion clip(host::gfx::ToImageRect(bounds, size) & host::gfx::ToImageRect(extent, size));
    if (surface.clip != nullptr) {
        clip &= *surface.clip;
    }
    // Leaving here opens no painter and marks nothing dirty.
    if (clip.isEmpty()) {
        return;
    }
    // The top-left pel of the extent; the extent meets the image, so that
    // pel is within reach of int.
    const host::gfx::PelPoint corner = host::gfx::ToImage({extent.xLeft, extent.yTop - 1}, size.height());
    // yTop is exclusive, so the top row of the extent is yTop - 1: in an image 100 pels high, yTop
    // 100 gives row 0.
    const QPoint origin(static_cast<int>(corner.x), static_cast<int>(corner.y));
    QImage &store = *surface.image;
    // A copy, so that underline and strikeout do not stick to the cached font and show up in later
    // calls.
    QFont font = ps.fonts.Font(requested, &store);
    font.setUnderline((flags & DT_UNDERSCORE) != 0);
    font.setStrikeOut((flags & DT_STRIKEOUT) != 0);
    // The painter works in pels, and the store's device pixel ratio scales
    // them to its device pixels: the glyphs are drawn at the device's
    // resolution, placed and clipped where the pels are.
    QPainter painter(&store);
    painter.setClipRegion(clip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(host::gfx::ToQRgb(fore)));
    // drawText takes the baseline, not the top, so the ascent is added: an extent starting at row
    // 5 with ascent 12 has its baseline at row 17.
    painter.drawText(origin + QPoint(0, ps.fonts.Metrics(requested, &store).ascent()), text);
    painter.end();
    host::MarkDirty(surface.hwnd, clip.boundingRect());
}

// Checks the space, arguments, flags, application object and colours in that order, then measures,
// and only then erases and draws. A failed check returns 0 and leaves the rectangle and the store
// untouched.
LONG DrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL *prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
    PresentationSpace *ps = host::gfx::ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return 0;
    }
    // A null text is accepted only with a count of 0, which makes it an empty text.
    if (prcl == nullptr || cchText < -1 || (lpchText == nullptr && cchText != 0)) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return 0;
    }
    if ((flCmd & ~SUPPORTED_FLAGS) != 0) {
        host::WarnUnsupportedOnce("WinDrawText", "flags", flCmd);
        return 0;
    }
    // Qt fonts and their metrics need an application object, so a call made before one exists
    // fails here.
    if (QCoreApplication::instance() == nullptr) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return 0;
    }
    TextColors colors{};
    if (!ResolveColors(*ps, flCmd, clrFore, clrBack, colors)) {
        RecordGpiError(PMERR_INV_COLOR_ATTR);
        return 0;
    }
    size_t length = 0;
    if (cchText < 0) {
        length = std::strlen(lpchText);
    } else if (cchText > 0) {
        // A counted text also ends at a NUL inside it: count 10 with a NUL at offset 4 gives
        // length 4. The search stops at the count, so the text needs no terminator.
        const void *nul = std::memchr(lpchText, 0, static_cast<size_t>(cchText));
        length = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - lpchText)
                                : static_cast<size_t>(cchText);
    }
    const QString text = QString::fromUtf8(lpchText, static_cast<qsizetype>(length));
    const QFont requested = RequestedFont(*ps);
    const host::gfx::Surface surface = host::gfx::SurfaceOf(*ps);
    // DrawTextRun asks for the same font and device again, so measuring and drawing agree and the
    // cache is not rebuilt while this reference is in use. Without a surface the image is null and
    // the text is still measured.
    const QFontMetrics &metrics = ps->fonts.Metrics(requested, surface.image);
    const RECTL extent = host::gfx::PlaceExtent(*prcl, metrics.horizontalAdvance(text), metrics.height(), flCmd);
    // Returns before the erase, so a query combined with DT_ERASERECT changes only the rectangle.
    if ((flCmd & DT_QUERYEXTENT) != 0) {
        *prcl = extent;
        return static_cast<LONG>(length);
    }
    // Erases the whole rectangle, not just the extent, before the text goes on top. Empty
    // rectangles must be skipped because FillBox takes its corners in either order: xLeft 5 and
    // xRight 5 would become corners 5 and 4 and fill two columns.
    if ((flCmd & DT_ERASERECT) != 0 && prcl->xRight > prcl->xLeft && prcl->yTop > prcl->yBottom) {
        host::gfx::FillBox(*ps, {prcl->xLeft, prcl->yBottom}, {prcl->xRight - 1, prcl->yTop - 1}, colors.back);
    }
    if (surface.image != nullptr) {
        DrawTextRun(*ps, surface, text, requested, extent, *prcl, flCmd, colors.fore);
    }
    return static_cast<LONG>(length);
}

}  // namespace

// The 0 handed to Guarded is the same value that DrawText returns on failure.
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL *prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
    return host::Guarded<LONG>(0, [&] { return DrawText(hps, cchText, lpchText, prcl, clrFore, clrBack, flCmd); });
}
