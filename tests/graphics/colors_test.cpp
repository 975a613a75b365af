// The logical colour table on its own: the default table, RGB mode, and the
// index that shows a given RGB.
#include <gtest/gtest.h>

#include "default_colors.h"
#include "host/graphics/colors.h"
#include "host/graphics/graphics.h"

namespace {

using host::gfx::ColorRole;
using host::gfx::ColorTable;
using host::gfx::DefaultTableRgb;

TEST(Colors, DefaultTableFollowsTheBitRule) {
    // A few by name, so the rule itself is pinned to the colours' names.
    EXPECT_EQ(DefaultTableRgb(CLR_BLUE), 0x0000FF);
    EXPECT_EQ(DefaultTableRgb(CLR_YELLOW), 0xFFFF00);
    EXPECT_EQ(DefaultTableRgb(CLR_DARKPINK), 0x800080);
    EXPECT_EQ(DefaultTableRgb(CLR_BROWN), 0x808000);
    for (const auto &[index, rgb] : gfxtest::DefaultColors()) {
        EXPECT_EQ(DefaultTableRgb(index), rgb) << "index " << index;
    }
    EXPECT_FALSE(DefaultTableRgb(17));
    EXPECT_FALSE(DefaultTableRgb(-4));
}

TEST(Colors, IndexModeResolvesIndicesAndRejectsOthers) {
    const ColorTable table;
    EXPECT_EQ(table.Resolve(CLR_RED, ColorRole::Foreground), 0xFF0000);
    EXPECT_EQ(table.Resolve(CLR_DEFAULT, ColorRole::Foreground), 0x000000);
    EXPECT_EQ(table.Resolve(CLR_DEFAULT, ColorRole::Background), 0xFFFFFF);
    EXPECT_FALSE(table.Resolve(0x123456, ColorRole::Foreground));
    EXPECT_EQ(table.IndexOf(0xFF0000), CLR_RED);
    EXPECT_EQ(table.IndexOf(0xFFFFFF), CLR_WHITE);
    EXPECT_EQ(table.IndexOf(0xC8C8C8), CLR_PALEGRAY);  // nearest
}

TEST(Colors, RgbModeTakesRgbValuesThemselves) {
    ColorTable table;
    table.SetRgbMode();
    EXPECT_EQ(table.Resolve(0x123456, ColorRole::Foreground), 0x123456);
    EXPECT_EQ(table.Resolve(CLR_RED, ColorRole::Foreground), CLR_RED);  // an RGB now: 0x000002
    EXPECT_EQ(table.Resolve(CLR_WHITE, ColorRole::Foreground), 0xFFFFFF);
    EXPECT_EQ(table.Resolve(CLR_DEFAULT, ColorRole::Background), 0xFFFFFF);
    EXPECT_FALSE(table.Resolve(0x1000000, ColorRole::Foreground));
    EXPECT_FALSE(table.Resolve(-4, ColorRole::Foreground));
    EXPECT_EQ(table.IndexOf(0xC8C8C8), 0xC8C8C8);
}

}  // namespace
