#include "image/pixel_grid.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kav
