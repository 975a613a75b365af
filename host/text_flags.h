// The DT_ flags: how WinDrawText aligns and draws its text, and how a static
// text control of a dialog template aligns its own. Shared by the graphics
// layer, which draws text, and the window layer, which lays out controls.
#pragma once

#include "host/types.h"

inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_QUERYEXTENT = 0x0002;
inline constexpr ULONG DT_UNDERSCORE = 0x0010;
inline constexpr ULONG DT_STRIKEOUT = 0x0020;
inline constexpr ULONG DT_TEXTATTRS = 0x0040;
inline constexpr ULONG DT_EXTERNALLEADING = 0x0080;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_HALFTONE = 0x1000;
inline constexpr ULONG DT_MNEMONIC = 0x2000;
inline constexpr ULONG DT_WORDBREAK = 0x4000;
inline constexpr ULONG DT_ERASERECT = 0x8000;
