// A client window of a known size with a presentation space on its window
// device context, in the pinned test font, and helpers that read its backing
// store back in application coordinates.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include "host/graphics/graphics.h"
#include "host/window/testing.h"
#include "host/window/window.h"
#include "pels.h"

namespace gfxtest {

inline constexpr LONG CX = 120;
inline constexpr LONG CY = 80;
inline constexpr LONG PAPER = 0x102030;

// The anchor block of the test program (main.cpp).
HAB TestAnchorBlock();

// Pels are in application coordinates (x, y), bottom-left origin.

class ClientWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Switches the test's space to RGB mode with these line and area colours.
    void UseRgbMode(LONG line, LONG area);
    // Fills the whole store with PAPER through the space.
    void FillPaper();
    // Every pel that differs from PAPER; fails on a colour other than ink.
    Pels Inked(LONG ink) const;
    QRgb Pel(LONG x, LONG y) const { return host::test::PelAt(client_, x, y) & 0xFFFFFF; }
    // Invalidates `invalid` (nullptr: the whole client) and runs the message
    // loop until the client has painted: WinBeginPaint(space), painter,
    // WinEndPaint. The update rectangle lands in lastPaintRect_.
    void PaintWith(std::function<void(HPS)> painter, const RECTL *invalid) { PaintWith(painter, invalid, hps_); }
    void PaintWith(std::function<void(HPS)> painter, const RECTL *invalid, HPS space);

    HAB hab_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HDC hdc_ = NULLHANDLE;
    HPS hps_ = NULLHANDLE;
    RECTL lastPaintRect_{};
};

}  // namespace gfxtest
