#include "image/compression_rate.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

// 100 - (size - header) * 100 / (width * height * 3), halves to the even neighbour.
TEST(CompressionRate, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        std::int64_t size;
        std::int32_t header, width, height;
        std::int64_t rate;
    };
    const Case cases[] = {
        {16 + 3, 16, 200, 1, 100},      // 99.5
        {16 + 9, 16, 200, 1, 98},       // 98.5
        {17 + 15, 17, 200, 1, 98},      // 97.5
        {10016, 16, 100, 100, 67},      // 66.67
        {16, 16, 4, 4, 100},            // nothing but the header
        {17 + 3 * 64, 17, 8, 8, 0},     // as large as the raw pixels
        {17 + 6 * 64, 17, 8, 8, -100},  // twice as large
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompressionRate(c.size, c.header, c.width, c.height), c.rate)
            << c.size << " bytes, " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace kav
