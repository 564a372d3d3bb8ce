// The window a decoder reads a file through must give exactly the bits of the whole file read
// at once, wherever its refills fall, and zeros past the end.
#include "coding/bit_window.h"

#include <gtest/gtest.h>

#include <random>

#include "support/test_support.h"

namespace kav {
namespace {

TEST(BitWindow, ReadsTheBitsOfTheWholeFileWhereverItRefills) {
    test::TempDir dir;
    const std::string path = dir.File("stream");
    std::mt19937 random(5);
    for (const std::size_t size : {0, 1, 7, 40, 41, 1000}) {
        const std::vector<std::uint8_t> bytes = test::RandomBytes(size, std::uint32_t(size));
        test::WriteFileBytes(path, bytes);
        for (const auto& [capacity, reserve] : {std::pair{16, 5}, {9, 8}, {4096, 100}}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, window " + std::to_string(capacity));
            platform::InputFile file(path);
            BitWindow window(file, std::size_t(capacity), std::size_t(reserve));
            BitReader whole(bytes);
            // Reads as a decoder does: a prepare, then codes from up to `reserve` bytes (the
            // first of them maybe partly read already).
            while (whole.Position() < 8 * bytes.size() + 40) {
                BitReader& in = window.Prepare();
                for (std::int32_t budget = 8 * (reserve - 1); budget > 0;) {
                    const auto width = std::min(std::int32_t(random() % 33), budget);
                    ASSERT_EQ(in.Read(width), whole.Read(width));
                    budget -= width;
                }
            }
            EXPECT_TRUE(window.ReadPastEnd());
        }
    }
}

TEST(BitWindow, ReadingUpToTheLastBitIsNotReadingPastTheEnd) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("s"), {0xA5, 0x0F});
    platform::InputFile file(dir.File("s"));
    BitWindow window(file, 8, 4);
    EXPECT_EQ(window.Prepare().Read(16), 0xA50Fu);
    EXPECT_FALSE(window.ReadPastEnd());
    EXPECT_EQ(window.Prepare().Read(1), 0u);
    EXPECT_TRUE(window.ReadPastEnd());
}

TEST(ReadWindow, NeedHoldsTheBytesAheadOrSaysTheFileEnded) {
    test::TempDir dir;
    const std::vector<std::uint8_t> bytes = test::RandomBytes(100, 3);
    test::WriteFileBytes(dir.File("f"), bytes);
    platform::InputFile file(dir.File("f"));
    platform::ReadWindow window(file, 10);
    std::size_t at = 0;
    while (at + 7 <= bytes.size()) {
        ASSERT_TRUE(window.Need(7));
        EXPECT_EQ(std::vector<std::uint8_t>(window.Data(), window.Data() + 7),
                  std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(at),
                                            bytes.begin() + std::ptrdiff_t(at + 7)));
        window.Skip(7);
        at += 7;
    }
    EXPECT_FALSE(window.Need(7));
    EXPECT_TRUE(window.Ended());
    EXPECT_EQ(window.Available(), bytes.size() - at);
}

}  // namespace
}  // namespace kav
