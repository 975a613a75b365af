// 2-D graphics: presentation spaces over a window's backing store, the
// logical colour table, drawing attributes, move/line/polyline/box, and text
// drawing with extent queries. Pel-exact: lines include both end points, a
// filled box covers both corners in either order, and everything is clipped
// to the window (and, inside a paint, to the update region).
#pragma once

#include "host/text_flags.h"
#include "host/types.h"

// GpiCreatePS options.
inline constexpr ULONG PU_ARBITRARY = 0x0004;
inline constexpr ULONG PU_PELS = 0x0008;
inline constexpr ULONG GPIF_DEFAULT = 0x0000;
inline constexpr ULONG GPIF_LONG = 0x0200;
inline constexpr ULONG GPIT_NORMAL = 0x0000;
inline constexpr ULONG GPIT_MICRO = 0x1000;
inline constexpr ULONG GPIA_NOASSOC = 0x0000;
inline constexpr ULONG GPIA_ASSOC = 0x4000;

// Errors the graphics calls record for WinGetLastError, besides the window
// system's PMERR_INVALID_PARAMETER and PMERR_NOT_IMPLEMENTED.
inline constexpr ERRORID PMERR_INV_HPS = 0x2101;
inline constexpr ERRORID PMERR_INV_HDC = 0x2102;
inline constexpr ERRORID PMERR_INV_COLOR_ATTR = 0x2103;
inline constexpr ERRORID PMERR_INV_PRIMITIVE_TYPE = 0x2104;

HPS GpiCreatePS(HAB hab, HDC hdc, SIZEL *psizlSize, ULONG flOptions);
// hdc NULLHANDLE disassociates.
BOOL GpiAssociate(HPS hps, HDC hdc);
BOOL GpiDestroyPS(HPS hps);

// Colour indices of the default logical colour table.
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG GPI_ALTERROR = -1;
inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;

inline constexpr ULONG LCOLOPT_REALIZED = 0x0001;
inline constexpr ULONG LCOLOPT_INDEX = 0x0002;
inline constexpr LONG LCOLF_DEFAULT = 0;
inline constexpr LONG LCOLF_INDRGB = 1;
inline constexpr LONG LCOLF_RGB = 3;

// RGB value (0xRRGGBB) of a colour index, or GPI_ALTERROR. The default table
// holds CLR_WHITE ... CLR_PALEGRAY and index 16, which names no standard
// colour and shows orange (0xFF8000).
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor);
// LCOLF_RGB with no table switches the space to RGB mode: every colour set
// on it from then on is a 24-bit RGB value.
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, LONG *alTable);
// The colour index that shows rgb in this space (in RGB mode: rgb itself).
LONG GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor);

// Attribute bundles. Only the colour fields are used by the application.
inline constexpr LONG PRIM_LINE = 1;
inline constexpr LONG PRIM_CHAR = 2;
inline constexpr LONG PRIM_MARKER = 3;
inline constexpr LONG PRIM_AREA = 4;
inline constexpr LONG PRIM_IMAGE = 5;
inline constexpr ULONG LBB_COLOR = 0x0001;
inline constexpr ULONG ABB_COLOR = 0x0001;
inline constexpr ULONG ABB_BACK_COLOR = 0x0002;
inline constexpr ULONG CBB_COLOR = 0x0001;
inline constexpr ULONG CBB_BACK_COLOR = 0x0002;

struct LINEBUNDLE {
    LONG lColor;
    LONG lBackColor;
    USHORT usMixMode;
    USHORT usBackMixMode;
    LONG fxWidth;
    LONG lGeomWidth;
    USHORT usType;
    USHORT usEnd;
    USHORT usJoin;
    USHORT usReserved;
};
struct AREABUNDLE {
    LONG lColor;
    LONG lBackColor;
    USHORT usMixMode;
    USHORT usBackMixMode;
    USHORT usSet;
    USHORT usSymbol;
    POINTL ptlRefPoint;
};
struct CHARBUNDLE {
    LONG lColor;
    LONG lBackColor;
    USHORT usMixMode;
    USHORT usBackMixMode;
    USHORT usSet;
    USHORT usPrecision;
    SIZEL sizfxCell;
    POINTL ptlAngle;
    POINTL ptlShear;
    USHORT usDirection;
    USHORT usTextAlign;
    LONG fxExtra;
    LONG fxBreakExtra;
};

// Attributes in attrMask are taken from the bundle; attributes in defMask are
// reset to their defaults.
BOOL GpiSetAttrs(HPS hps, LONG lPrimType, ULONG flAttrMask, ULONG flDefMask, const void *ppbunAttrs);

// Current position, lines and boxes.
BOOL GpiMove(HPS hps, const POINTL *pptl);
LONG GpiLine(HPS hps, const POINTL *pptlEndPoint);
LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL *aptlPoints);
inline constexpr LONG DRO_FILL = 1;
inline constexpr LONG DRO_OUTLINE = 2;
inline constexpr LONG DRO_OUTLINEFILL = 3;
// Box from the current position to pptl (both corners included).
LONG GpiBox(HPS hps, LONG lControl, const POINTL *pptlPoint, LONG lHRound, LONG lVRound);

// Fills a window rectangle (right column and top row exclusive) with a colour
// index of the space.
BOOL WinFillRect(HPS hps, const RECTL *prcl, LONG lColor);

// Text, drawn by the DT_ flags of host/text_flags.h. DT_QUERYEXTENT replaces the rectangle by the text's extent at the
// given alignment and draws nothing. The extent is the font's height (ascent
// plus descent) high and the text's advance wide, in the window's font;
// centring truncates: xLeft = left + (width of rect - text width) / 2. Text
// is drawn with grey-scale antialiasing, clipped to the rectangle.
// cchText -1: NUL-terminated. DT_TEXTATTRS: the space's character colours
// are used instead of clrFore and clrBack. Returns the characters drawn.
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL *prcl, LONG clrFore, LONG clrBack, ULONG flCmd);
