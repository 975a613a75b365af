// The logical colour table on its own: the default table, RGB mode, and the
// index that shows a given RGB.
#include <gtest/gtest.h>

#include "classic_colors.h"
#include "host/graphics/colors.h"
#include "host/graphics/graphics.h"

namespace {

using host::gfx::ColorRole;
using host::gfx::ColorTable;
using host::gfx::DefaultTableRgb;

TEST(Colors, DefaultTableHoldsTheClassicColours) {
    for (const auto &[index, rgb] : gfxtest::CLASSIC_COLORS) {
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
