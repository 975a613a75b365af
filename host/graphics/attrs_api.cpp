// GpiSetAttrs: the colour attributes of lines, areas and characters.
#include "host/graphics/gpi_error.h"
#include "host/graphics/graphics.h"
#include "host/window/window.h"
#include "host/graphics/presentation_space.h"

#include <optional>

using host::RecordGpiError;
using host::gfx::ColorRole;
using host::gfx::PresentationSpace;

namespace {

// One colour attribute of a bundle: its mask bit, where it is in the bundle
// and which default it takes.
struct ColorField {
    ULONG bit;
    LONG host::gfx::Attributes::*target;
    ColorRole role;
};

// Lines and areas fill one slot of fields and leave the second zeroed, with a null member pointer.
// Loops must stop at fieldCount, since writing through that pointer would be undefined.
struct Bundle {
    ULONG supported;
    ColorField fields[2];
    int fieldCount;
};

std::optional<Bundle> BundleOf(LONG primType) {
    using A = host::gfx::Attributes;
    switch (primType) {
    case PRIM_LINE:
        return Bundle{LBB_COLOR, {{LBB_COLOR, &A::line, ColorRole::Foreground}, {}}, 1};
    case PRIM_AREA:
        return Bundle{ABB_COLOR, {{ABB_COLOR, &A::area, ColorRole::Foreground}, {}}, 1};
    case PRIM_CHAR:
        return Bundle{
            CBB_COLOR | CBB_BACK_COLOR,
            {{CBB_COLOR, &A::charFore, ColorRole::Foreground}, {CBB_BACK_COLOR, &A::charBack, ColorRole::Background}},
            2};
    default:
        return std::nullopt;
    }
}

// Needs a primType that BundleOf accepted and a non-null bundle: the default case reads any other
// type as a CHARBUNDLE. The bit matters for characters alone, whose bundle carries two colours.
LONG BundleColor(LONG primType, const void *bundle, ULONG bit) {
    switch (primType) {
    case PRIM_LINE:
        return static_cast<const LINEBUNDLE *>(bundle)->lColor;
    case PRIM_AREA:
        return static_cast<const AREABUNDLE *>(bundle)->lColor;
    default: {
        const auto *chars = static_cast<const CHARBUNDLE *>(bundle);
        return bit == CBB_BACK_COLOR ? chars->lBackColor : chars->lColor;
    }
    }
}

}  // namespace

// All changes go into a copy that is stored after the last field has resolved, so a character call
// with a good foreground and an invalid background changes neither.
BOOL GpiSetAttrs(HPS hps, LONG lPrimType, ULONG flAttrMask, ULONG flDefMask, const void *ppbunAttrs) {
    PresentationSpace *ps = host::gfx::ResolvePresentationSpace(hps);
    if (ps == nullptr) {
        return FALSE;
    }
    const auto bundle = BundleOf(lPrimType);
    if (!bundle) {
        RecordGpiError(PMERR_INV_PRIMITIVE_TYPE);
        return FALSE;
    }
    if (((flAttrMask | flDefMask) & ~bundle->supported) != 0) {
        host::WarnUnsupportedOnce("GpiSetAttrs", "attribute mask", flAttrMask | flDefMask);
        return FALSE;
    }
    // A bit in the default mask resets that attribute whatever the bundle says.
    const ULONG fromBundle = flAttrMask & ~flDefMask;
    // A null bundle is accepted when every requested attribute is also in the default mask,
    // because nothing is then read from it.
    if (fromBundle != 0 && ppbunAttrs == nullptr) {
        RecordGpiError(PMERR_INVALID_PARAMETER);
        return FALSE;
    }
    host::gfx::Attributes next = ps->attrs;
    for (int i = 0; i < bundle->fieldCount; ++i) {
        const ColorField &field = bundle->fields[i];
        // With both character bits in flAttrMask and CBB_BACK_COLOR also in flDefMask, the
        // foreground comes from lColor, while the background stays CLR_DEFAULT and resolves to
        // 0xFFFFFF.
        LONG value = CLR_DEFAULT;
        if ((fromBundle & field.bit) != 0) {
            value = BundleColor(lPrimType, ppbunAttrs, field.bit);
        } else if ((flDefMask & field.bit) == 0) {
            // An attribute named in neither mask keeps its current colour.
            continue;
        }
        // The attributes hold resolved RGB values, not indices, so the table's mode at the time of
        // this call decides what the value means.
        const auto rgb = ps->colors.Resolve(value, field.role);
        if (!rgb) {
            RecordGpiError(PMERR_INV_COLOR_ATTR);
            return FALSE;
        }
        next.*field.target = *rgb;
    }
    ps->attrs = next;
    return TRUE;
}
