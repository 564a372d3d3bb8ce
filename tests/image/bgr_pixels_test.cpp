// The vector moves between blue-green-red bytes and colours against the plain loops, on random
// bytes of every length up to a few vectors, touching nothing outside the ranges they are given.
#include "image/bgr_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kav {
namespace {

constexpr std::size_t kGuard = 32;  // bytes or colours around each range, left as they were

TEST(BgrPixels, PlainLoopsFollowTheByteOrder) {
    const std::vector<std::uint8_t> bgr = {1, 2, 3, 4, 5, 6};
    std::vector<TColor> colours(2);
    BgrToColoursPlain(bgr.data(), colours.data(), 2);
    EXPECT_EQ(colours, (std::vector<TColor>{RGB(3, 2, 1), RGB(6, 5, 4)}));
    std::vector<std::uint8_t> back(6);
    ColoursToBgrPlain(colours.data(), back.data(), 2);
    EXPECT_EQ(back, bgr);
}

TEST(BgrPixels, DispatchedMovesMatchThePlainLoops) {
    std::mt19937 random(5);
    for (std::size_t n = 0; n <= 70; ++n) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::uint8_t> bytes(3 * n + 2 * kGuard);
            for (auto& b : bytes) b = std::uint8_t(random());
            std::vector<TColor> plain(n + 2 * kGuard, 0x12345678), fast = plain;
            BgrToColoursPlain(bytes.data() + kGuard, plain.data() + kGuard, n);
            BgrToColours(bytes.data() + kGuard, fast.data() + kGuard, n);
            ASSERT_EQ(fast, plain) << n;

            std::vector<TColor> colours(n + 2 * kGuard);
            for (auto& c : colours) c = TColor(random());  // top byte set as well
            std::vector<std::uint8_t> plainBytes(3 * n + 2 * kGuard, 0x5A), fastBytes = plainBytes;
            ColoursToBgrPlain(colours.data() + kGuard, plainBytes.data() + kGuard, n);
            ColoursToBgr(colours.data() + kGuard, fastBytes.data() + kGuard, n);
            ASSERT_EQ(fastBytes, plainBytes) << n;
#ifdef KAV_USE_SSE2
            if (!HasSsse3()) continue;
            std::vector<TColor> vector(n + 2 * kGuard, 0x12345678);
            BgrToColoursSsse3(bytes.data() + kGuard, vector.data() + kGuard, n);
            ASSERT_EQ(vector, plain) << n;
            std::vector<std::uint8_t> vectorBytes(3 * n + 2 * kGuard, 0x5A);
            ColoursToBgrSsse3(colours.data() + kGuard, vectorBytes.data() + kGuard, n);
            ASSERT_EQ(vectorBytes, plainBytes) << n;
#endif
        }
    }
}

}  // namespace
}  // namespace kav
