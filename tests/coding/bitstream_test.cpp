/*
 * Checks the bit routines WriteBits and ReadBits, and the BitWriter and BitReader classes built on
 * the same bit order. Fixed cases pin the order, most significant bit first, and show that a write
 * changes only the bits it covers. Random round trips with widths 0 to 32 check that each read
 * returns the written value masked to its width and that the read position ends where writing
 * ended. The writer's bytes must equal what WriteBits put into a zeroed buffer, with the unused
 * bits of the last byte left zero.
 */
#include "coding/bitstream.h"

#include <gtest/gtest.h>

#include <random>

namespace kav {
namespace {

// One table row: the buffer and bit position before, the writes in order, and the buffer and
// position expected afterwards.
struct WriteCase {
    const char* name;
    std::vector<std::uint8_t> before;
    std::int32_t start;
    std::vector<std::pair<std::uint32_t, std::int32_t>> writes;  // value, width
    std::vector<std::uint8_t> after;
    std::int32_t end;
};

// Worked cases: 5 in 3 bits is 101, which lands at the top of byte 0 as 1010 0000 = 0xA0. 4095 in
// 12 bits from bit 4 fills the low nibble of byte 0 and all of byte 1, giving 0x0F, 0xFF and
// position 16. Writing one zero bit over 0xFF gives 0x7F, so bits after the written range keep
// their values.
TEST(BitStream, WritesMostSignificantBitFirstAndTouchesOnlyItsBits) {
    const std::vector<WriteCase> cases = {
        {"5 in 3 bits", {0, 0}, 0, {{5, 3}}, {0xA0, 0}, 3},
        {"511 in 9 bits", {0, 0}, 0, {{511, 9}}, {0xFF, 0x80}, 9},
        {"5 in 3 then 1 in 1", {0, 0}, 0, {{5, 3}, {1, 1}}, {0xB0, 0}, 4},
        {"4095 in 12 at 4", {0, 0}, 4, {{4095, 12}}, {0x0F, 0xFF}, 16},
        {"0 over ones clears", {0xFF}, 0, {{0, 8}}, {0x00}, 8},
        {"bits behind stay", {0xFF}, 0, {{0, 1}}, {0x7F}, 1},
        {"high bits ignored", {0}, 0, {{0xFFFFFFF5u, 3}}, {0xA0}, 3},
        {"width 0", {0x55}, 3, {{7, 0}}, {0x55}, 3},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> buffer = c.before;
        std::int32_t position = c.start;
        // All writes share one position, so each starts where the previous one ended.
        for (auto [value, width] : c.writes) WriteBits(value, width, position, buffer);
        EXPECT_EQ(buffer, c.after);
        EXPECT_EQ(position, c.end);
    }
}

TEST(BitStream, ReadsBackWhatWasWrittenMaskedToItsWidth) {
    std::mt19937 random(7);
    std::vector<std::pair<std::uint32_t, std::int32_t>> codes;
    // Filled with 0xA5 rather than zeros, so a read only passes if the write cleared the old bits.
    // 1000 writes of at most 32 bits from bit 3 need at most 32003 bits, about 4001 bytes, which
    // fits in 4200.
    std::vector<std::uint8_t> buffer(4200, 0xA5);
    std::int32_t position = 3;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t width = std::int32_t(random() % 33);
        const std::uint32_t value = std::uint32_t(random());
        codes.emplace_back(value, width);
        WriteBits(value, width, position, buffer);
    }
    std::int32_t read = 3;
    std::vector<std::uint8_t> copy = buffer;
    for (auto [value, width] : codes) {
        // 1u << 32 is undefined for a 32-bit unsigned value, so width 32 takes the full mask
        // directly.
        const std::uint32_t mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
        EXPECT_EQ(ReadBits(width, read, copy), value & mask);
    }
    EXPECT_EQ(read, position);
}

TEST(BitStream, ThirtyTwoBitsKeepTheTopBit) {
    // Read most significant bit first, these bytes are 0x80000001. The signed comparison shows the
    // top bit survives a full 32-bit read.
    std::vector<std::uint8_t> buffer = {0x80, 0, 0, 1};
    std::int32_t position = 0;
    EXPECT_EQ(std::int32_t(ReadBits(32, position, buffer)), std::int32_t(0x80000001u));
}

TEST(BitWriterAndReader, AgreeWithTheBufferRoutinesAndPadWithZeros) {
    std::mt19937 random(11);
    BitWriter writer;
    // 500 writes of at most 32 bits need at most 2000 bytes.
    std::vector<std::uint8_t> reference(2100, 0);
    std::int32_t position = 0;
    std::vector<std::pair<std::uint32_t, std::int32_t>> codes;
    for (int i = 0; i < 500; ++i) {
        const std::int32_t width = std::int32_t(random() % 33);
        const std::uint32_t value = std::uint32_t(random());
        codes.emplace_back(value, width);
        WriteBits(value, width, position, reference);
        writer.Write(value, width);
    }
    EXPECT_EQ(writer.BitCount(), position);
    const std::vector<std::uint8_t> bytes = writer.TakeAllBytes();
    // Only the final partial byte is padded: for example, 13 bits give (13 + 7) / 8 = 2 bytes.
    ASSERT_EQ(bytes.size(), std::size_t((position + 7) / 8));
    // The reference is zero beyond the written bits, so this also checks that the padding bits are
    // zero.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reference.begin()));
    BitReader reader(bytes);
    for (auto [value, width] : codes) {
        const std::uint32_t mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
        EXPECT_EQ(reader.Read(width), value & mask);
    }
    // Reading exactly the written codes stays within the bytes, even when padding bits remain
    // after them.
    EXPECT_FALSE(reader.PastEnd());
    reader.Read(16);  // past the end only zeros come
    EXPECT_TRUE(reader.PastEnd());
}

TEST(BitWriter, KeepsAnUnfinishedByteWhenHandingOutWholeBytes) {
    BitWriter writer;
    // 0x1FF in 9 bits is eight ones and then one more. TakeWholeBytes hands out 0xFF and keeps the
    // ninth bit. Seven zeros then complete 1000 0000 = 0x80, and after that no bits are left in
    // the writer.
    writer.Write(0x1FF, 9);
    EXPECT_EQ(writer.TakeWholeBytes(), (std::vector<std::uint8_t>{0xFF}));
    writer.Write(0, 7);
    EXPECT_EQ(writer.TakeWholeBytes(), (std::vector<std::uint8_t>{0x80}));
    EXPECT_EQ(writer.BitCount(), 0);
}

}  // namespace
}  // namespace kav
