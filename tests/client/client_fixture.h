// A frame with the graph window inside it, created the way main creates it,
// on Qt's offscreen platform with a scripted counter host.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "host/kernel/testing.h"
#include "host/types.h"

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

    host::test::ScriptedCounterHost counters_;
    host::CounterHost *previousCounters_ = nullptr;
};
