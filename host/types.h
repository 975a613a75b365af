// Basic types of the platform API that the application is written against.
// Widths are fixed: the application relies on 32-bit ULONG/LONG words and on
// pointer-sized message parameters.
#pragma once

#include <cstddef>
#include <cstdint>

using ULONG = uint32_t;
using LONG = int32_t;
using USHORT = uint16_t;
using SHORT = int16_t;
using UCHAR = uint8_t;
using BYTE = uint8_t;
using CHAR = char;
using BOOL = int32_t;
using APIRET = ULONG;
using ERRORID = ULONG;

using PSZ = char *;
using PCSZ = const char *;
using PVOID = void *;
using PBYTE = BYTE *;
using PULONG = ULONG *;
using PSHORT = SHORT *;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are small integers that name records kept by the host.
using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HPS = LHANDLE;
using HDC = LHANDLE;
using HEV = LHANDLE;
using HMODULE = LHANDLE;
using HPOINTER = LHANDLE;
using TID = ULONG;
inline constexpr LHANDLE NULLHANDLE = 0;

// Message parameters and results are pointer-sized.
using MPARAM = void *;
using MRESULT = void *;

// A signed 64-bit value stored as two 32-bit halves, low half first.
struct QWORD {
    ULONG ulLo;
    ULONG ulHi;
};

struct POINTL {
    LONG x;
    LONG y;
};

struct SIZEL {
    LONG cx;
    LONG cy;
};

// Rectangle with the origin at the bottom left. As a window rectangle the
// right column and top row are exclusive; drawing code treats the corners as
// inclusive where it says so.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};

// Packing and unpacking of message parameters.
inline MPARAM MPFROMLONG(LONG l) { return reinterpret_cast<MPARAM>(static_cast<intptr_t>(l)); }
inline MPARAM MPFROMP(const void *p) { return const_cast<MPARAM>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(h)); }
inline MPARAM MPFROMSHORT(USHORT s) { return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(s)); }
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
    return reinterpret_cast<MPARAM>(static_cast<uintptr_t>(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16)));
}
inline ULONG ULONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(mp)); }
inline LONG LONGFROMMP(MPARAM mp) { return static_cast<LONG>(reinterpret_cast<intptr_t>(mp)); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(ULONGFROMMP(mp) & 0xFFFF); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(ULONGFROMMP(mp) >> 16); }
inline HWND HWNDFROMMP(MPARAM mp) { return static_cast<HWND>(ULONGFROMMP(mp)); }
inline PVOID PVOIDFROMMP(MPARAM mp) { return mp; }
inline MRESULT MRFROMLONG(LONG l) { return reinterpret_cast<MRESULT>(static_cast<intptr_t>(l)); }
inline MRESULT MRFROMSHORT(SHORT s) { return MRFROMLONG(s); }
inline LONG LONGFROMMR(MRESULT mr) { return static_cast<LONG>(reinterpret_cast<intptr_t>(mr)); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) & 0xFFFF); }
