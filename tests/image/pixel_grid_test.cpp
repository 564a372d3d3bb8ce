#include "image/pixel_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace kav {
namespace {

TEST(PixGrid, AddressesColumnThenRowAndKeepsPixelsWhenResized) {
    PixGrid grid(3, 2);
    grid[2][1] = 7;
    EXPECT_EQ(grid.Row(1)[2], 7u);
    grid.Resize(4, 3);
    EXPECT_EQ(grid[2][1], 7u);
    EXPECT_EQ(grid[3][2], 0u);
    grid.Resize(1, 1);
    EXPECT_EQ(grid[0][0], 0u);
    EXPECT_FALSE(grid.IsNull());
    grid.Resize(0, 5);
    EXPECT_TRUE(grid.IsNull());
    EXPECT_THROW(grid.Resize(-1, 1), std::length_error);
}

// Grids of several megabytes are laid out on huge-page boundaries: the same contract, and
// copies and moves between sizes on both sides of that threshold.
TEST(PixGrid, LargeGridsKeepTheContractAcrossTheHugePageLayout) {
    PixGrid grid(2048, 1024);  // 8 MiB
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grid.Row(0).data()) % (2 << 20), 0u);
    grid[2047][1023] = 5;
    grid[0][0] = 6;
    grid.Resize(2049, 1025);
    EXPECT_EQ(grid[2047][1023], 5u);
    EXPECT_EQ(grid[0][0], 6u);
    EXPECT_EQ(grid[2048][1024], 0u);
    EXPECT_EQ(grid[2048][0], 0u);
    PixGrid copy = grid;
    EXPECT_EQ(copy, grid);
    copy.Resize(10, 10);
    EXPECT_EQ(copy[0][0], 6u);
    grid = copy;
    EXPECT_EQ(grid.Columns(), 10);
    EXPECT_EQ(grid[0][0], 6u);
}

// A large grid is not cleared by a pass of its own: memory a grid just gave back, full of
// colour, must still come back black.
TEST(PixGrid, LargeGridsComeBackBlackAfterOthersWereFreed) {
    for (int round = 0; round < 4; ++round) {
        {
            PixGrid used(1500 + round, 1000);
            for (std::int32_t y = 0; y < used.Rows(); ++y)
                for (TColor& pixel : used.Row(y)) pixel = 0xFFFFFF;
        }
        const PixGrid fresh(1500 + round, 1000);
        const auto pixels = fresh.AllPixels();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), std::ptrdiff_t(pixels.size()));
    }
}

}  // namespace
}  // namespace kav
