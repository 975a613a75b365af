// A frame with the graph window inside it, created the way main creates it,
// on Qt's offscreen platform with a scripted counter host.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <vector>

#include "host/kernel/testing.h"
#include "host/types.h"
#include "host/window/testing.h"

class QAction;
class QWidget;

class ClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    void SetUp() override;
    void TearDown() override;

    // Binds cpus processors with the given status, creates and shows the
    // frame with a client of about cx x cy pels and lets its first paint run.
    void CreateClient(ULONG cpus, const std::vector<ULONG> &status = {}, LONG cx = 600, LONG cy = 320);
    void DestroyClient();

    // Fills slot of every processor row and the average row.
    static void SetSample(ULONG slot, ULONG base);
    // Repaints the invalid part of the client now.
    static void UpdateNow();
    static QImage Snapshot();
    static ULONG PostCount();
    static void ResetSem();
    static RECTL ClientRect();
    // Runs queued messages, paints and Qt events until nothing is left; fails
    // the test after two seconds instead of waiting on.
    static void Drain();
    // The messages of repainting the invalid part of the client now.
    static std::vector<host::test::RecordedMessage> PaintNow();
    // The area that the next paint covers: the bounding box of the pels it
    // turns into a probe background colour (colorTable[0] is left at it).
    // Empty when nothing is invalid.
    static std::optional<RECTL> PaintedArea();
    // The pels that differ, as inclusive bounds in application coordinates.
    static std::optional<RECTL> Changed(const QImage &before, const QImage &after);
    // Pel of a Qt-orientation image at application coordinates.
    static QRgb Pel(const QImage &image, LONG x, LONG y);
    static bool Checked(HWND hwndMenu, USHORT id);
    static QAction *ActionWithId(QWidget *menu, int id);

    host::test::ScriptedCounterHost counters_;
    host::CounterHost *previousCounters_ = nullptr;
};
