// The colour arithmetic of the general reader against plain floating-point versions, rounded
// to the nearest with halves to even.
#include "imageio/pixel_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kav::imageio {
namespace {

std::uint32_t PlainNarrow16(std::uint32_t v) {
    return std::uint32_t(std::nearbyint(v / 257.0L));
}
std::uint32_t PlainOverWhite8(std::uint32_t c, std::uint32_t a) {
    return std::uint32_t(std::nearbyint((c * a + 255.0L * (255 - a)) / 255.0L));
}
std::uint32_t PlainOverWhite16(std::uint32_t c, std::uint32_t a) {
    const long double over = (static_cast<long double>(c) * a + 65535.0L * (65535 - a)) / 65535.0L;
    return std::uint32_t(std::nearbyint(over / 257.0L));
}

TEST(PixelConversion, SixteenBitChannelsRoundToTheNearestEverywhere) {
    for (std::uint32_t v = 0; v <= 65535; ++v) ASSERT_EQ(Narrow16(v), PlainNarrow16(v)) << v;
}

TEST(PixelConversion, EightBitAlphaOverWhiteEverywhere) {
    for (std::uint32_t a = 0; a <= 255; ++a)
        for (std::uint32_t c = 0; c <= 255; ++c)
            ASSERT_EQ(OverWhite8(c, a), PlainOverWhite8(c, a)) << c << " " << a;
}

TEST(PixelConversion, SixteenBitAlphaOverWhite) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> channel(0, 65535);
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint32_t c = channel(random), a = channel(random);
        ASSERT_EQ(OverWhite16(c, a), PlainOverWhite16(c, a)) << c << " " << a;
    }
    for (std::uint32_t c : {0u, 1u, 128u, 32767u, 65534u, 65535u})
        for (std::uint32_t a : {0u, 1u, 257u, 32768u, 65534u, 65535u})
            EXPECT_EQ(OverWhite16(c, a), PlainOverWhite16(c, a)) << c << " " << a;
}

}  // namespace
}  // namespace kav::imageio
