// The packets the encoders write, line by line.
#include <gtest/gtest.h>

#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::Bytes;
using test::Packets;
using test::Pixels;
using test::ReadFileBytes;

// The packets of one line coded as a row (RLEHorz) or as a column (RLEVert).
Bytes CodeLine(const std::vector<TColor>& line, std::uint8_t k, bool vertical) {
    const auto n = std::int32_t(line.size());
    const sImage image = vertical ? test::MakeImage(1, n, [&](int, int y) { return line[y]; })
                                  : test::MakeImage(n, 1, [&](int x, int) { return line[x]; });
    TRLE r;
    EXPECT_TRUE(vertical ? RLEVert(image.Pixels, r, image.Height, image.Width, k)
                         : RLEHorz(image.Pixels, r, image.Height, image.Width, k));
    EXPECT_EQ(r.Direction, vertical ? 2 : 1);
    EXPECT_EQ(r.ColorBits, 24);
    EXPECT_EQ(r.Height, image.Height);
    EXPECT_EQ(r.Width, image.Width);
    Bytes bytes = ReadFileBytes(r.TempName);
    EXPECT_EQ(r.DataSize, std::int32_t(bytes.size()));
    return bytes;
}

struct LineCase {
    const char* line;
    int k;
    const char* packets;
};

// Lines the original coder already got right keep its bytes; the others are mended so that
// every line reads back whole: a run of one is a long run of count 1 (1 1 0 pixel), and a run
// stopping on the second-to-last pixel gives its last pixel to a closing literal of two.
const LineCase kLineCases[] = {
    {"A*2 B C*2", 2, "2 A 0 1 B 2 C"},
    {"A B", 2, "0 2 A B"},
    {"A*256", 2, "1 0 1 A"},
    {"A*255", 2, "255 A"},
    {"A*300", 2, "1 44 1 A"},
    {"A*2 B*3", 3, "0 2 A A 3 B"},
    {"A B*2", 2, "0 1 A 2 B"},
    {"A*2 B*2", 2, "2 A 2 B"},
    {"A*4 B", 9, "0 5 A A A A B"},
    {"A", 2, "0 1 A"},
    {"A", 1, "1 1 0 A"},
    {"A*3 B", 2, "2 A 0 2 A B"},
    {"A*2 B", 2, "1 1 0 A 0 2 A B"},
    {"A B C D", 1, "1 1 0 A 1 1 0 B 0 2 C D"},
    {"A*2 B*2 C", 1, "2 A 1 1 0 B 0 2 B C"},
    {"A*257 B", 2, "1 0 1 A 0 2 A B"},
    {"A*258 B", 2, "1 1 1 A 0 2 A B"},
    {"A*70000", 2, "1 255 255 A 1 113 17 A"},
    {"A*65536", 2, "1 254 255 A 2 A"},
    {"B A*65537 C", 2, "0 1 B 1 255 255 A 1 1 0 A 0 2 A C"},
};

TEST(RleEncoder, CodesEachLineCase) {
    for (const LineCase& c : kLineCases)
        for (const bool vertical : {false, true})
            EXPECT_EQ(CodeLine(Pixels(c.line), std::uint8_t(c.k), vertical), Packets(c.packets))
                << c.line << " K=" << c.k << (vertical ? " vertical" : " horizontal");
}

// Literal stretches longer than 255 pixels: packets of 255, and when the stretch ends the line
// with a remainder of one, 254 then 2. Each element is a packet's (first byte, count).
TEST(RleEncoder, SplitsLongLiteralStretches) {
    struct Case {
        int distinct;     // pixels that all differ from their neighbours
        int trailingRun;  // then a run of this many equal pixels (0: none)
        std::vector<std::pair<int, int>> packets;
    };
    const Case cases[] = {
        {255, 0, {{0, 255}}},
        {256, 0, {{0, 254}, {0, 2}}},
        {257, 0, {{0, 255}, {0, 2}}},
        {510, 0, {{0, 255}, {0, 255}}},
        {511, 0, {{0, 255}, {0, 254}, {0, 2}}},
        {1000, 0, {{0, 255}, {0, 255}, {0, 255}, {0, 235}}},
        {256, 5, {{0, 255}, {0, 1}, {5, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<TColor> line;
        for (int i = 0; i < c.distinct; ++i) line.push_back(TColor(i * 7919 % 0xFFFFFF));
        line.insert(line.end(), c.trailingRun, TColor(0xABCDEF));
        const Bytes bytes = CodeLine(line, 2, false);
        std::vector<std::pair<int, int>> packets;
        for (std::size_t at = 0; at < bytes.size();) {
            const int b0 = bytes[at];
            packets.emplace_back(b0, b0 == 0 ? bytes[at + 1] : b0);
            at += b0 == 0 ? 2 + 3 * bytes[at + 1] : 4;
        }
        EXPECT_EQ(packets, c.packets) << c.distinct << " + " << c.trailingRun;
    }
}

// Wherever the original coder wrote a line the format reads back, the bytes are the same.
TEST(RleEncoder, KeepsTheOriginalBytesOfEveryCorrectLine) {
    int compared = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const sImage image = test::MakeRunsImage(37 + 50 * seed, 23 + 30 * seed, seed);
        for (const bool vertical : {false, true}) {
            for (std::uint8_t k = 1; k <= 9; ++k) {
                TRLE r;
                ASSERT_TRUE((vertical ? RLEVert : RLEHorz)(image.Pixels, r, image.Height,
                                                           image.Width, k, {}));
                const std::int32_t lines = vertical ? image.Width : image.Height;
                const auto coded = test::SplitLines(ReadFileBytes(r.TempName),
                                                    vertical ? image.Height : image.Width);
                ASSERT_EQ(std::int32_t(coded.size()), lines);
                for (std::int32_t i = 0; i < lines; ++i) {
                    bool faulty = false;
                    const Bytes original =
                        test::OriginalEncodeLine(test::LineOf(image, i, vertical), k, faulty);
                    if (faulty) continue;
                    ++compared;
                    ASSERT_EQ(coded[i], original) << "seed " << seed << " K=" << int(k) << " line "
                                                  << i << (vertical ? " vertical" : "");
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);  // the comparison is not vacuous
}

TEST(RleEncoder, ReportsProgressBeforeEachLineAndOneHundredAtTheEnd) {
    const sImage image = test::MakeNoiseImage(3, 4);
    std::vector<int> seen;
    TRLE r;
    ASSERT_TRUE(RLEHorz(image.Pixels, r, 4, 3, 2, [&](std::int32_t p) { seen.push_back(p); }));
    EXPECT_EQ(seen, (std::vector<int>{0, 25, 50, 75, 100}));
    seen.clear();
    ASSERT_TRUE(RLEVert(image.Pixels, r, 4, 3, 2, [&](std::int32_t p) { seen.push_back(p); }));
    EXPECT_EQ(seen, (std::vector<int>{0, 33, 66, 100}));
}

TEST(RleEncoder, CodesAFlatImageAsOneRunPerLine) {
    const sImage image = test::MakeImage(7, 5, [](int, int) { return test::Letter('C'); });
    TRLE r;
    ASSERT_TRUE(RLEHorz(image.Pixels, r, 5, 7, 2));
    EXPECT_EQ(ReadFileBytes(r.TempName), Packets("7 C 7 C 7 C 7 C 7 C"));
    ASSERT_TRUE(RLEVert(image.Pixels, r, 5, 7, 2));
    EXPECT_EQ(ReadFileBytes(r.TempName), Packets("5 C 5 C 5 C 5 C 5 C 5 C 5 C"));
}

TEST(RleEncoder, EmptyImagesGiveNoPackets) {
    const PixGrid grid(0, 4);
    TRLE r;
    EXPECT_TRUE(RLEHorz(grid, r, 4, 0, 2));
    EXPECT_EQ(r.Direction, 1);
    EXPECT_EQ(r.DataSize, 0);
    EXPECT_TRUE(RLEVert(grid, r, 4, 0, 2));
    EXPECT_EQ(r.Direction, 2);
    EXPECT_EQ(r.DataSize, 0);
}

// Sizes beyond the grid would read outside it: the pass fails instead, silently.
TEST(RleEncoder, RefusesSizesLargerThanTheGrid) {
    const PixGrid grid(3, 3);
    TRLE r;
    r.Direction = 1;
    const Status horizontal = RLEHorz(grid, r, 4, 3, 2);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_FALSE(horizontal.Ok());
    EXPECT_EQ(horizontal.Text(), "");
    r.Direction = 2;
    EXPECT_FALSE(RLEVert(grid, r, 3, 4, 2));
    EXPECT_EQ(r.Direction, 0);
}

}  // namespace
}  // namespace kav
