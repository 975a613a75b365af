// The one box the program shows when the help manager cannot be loaded or
// a help request fails: "Failed to load Help Manager", titled "Error", an
// error box with OK, id 1001, on the desktop and owned by the frame.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/window/testing.h"
#include "host/window/window.h"

inline void ExpectOneHelpFailureBox(const std::vector<host::test::MessageBoxCall> &boxes, HWND frame) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, HWND_DESKTOP);
    EXPECT_EQ(boxes[0].owner, frame);
    EXPECT_EQ(boxes[0].text, "Failed to load Help Manager");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].id, 1001u);
    EXPECT_EQ(boxes[0].style, MB_OK | MB_ERROR);
}
