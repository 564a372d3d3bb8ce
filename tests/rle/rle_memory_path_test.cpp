// The whole-file path (coding into memory, decoding from the file's bytes) against the record
// path of the RLE windows (packets in a temporary file): the same bytes, pixels, statuses and
// progress, on random pictures and random packet streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "rle/run_length.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::Bytes;
using test::ReadFileBytes;
using test::TempDir;

// Pictures of every kind of line: runs of any length, noise, one pixel wide or high.
std::vector<sImage> Pictures() {
    std::vector<sImage> pictures;
    std::mt19937 random(29);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const auto width = std::int32_t(1 + random() % 300),
                   height = std::int32_t(1 + random() % 90);
        pictures.push_back(test::MakeRunsImage(width, height, seed));
    }
    pictures.push_back(test::MakeNoiseImage(37, 5, 3));
    pictures.push_back(test::MakeRunsImage(1, 70, 11));
    pictures.push_back(test::MakeRunsImage(70, 1, 12));
    pictures.push_back(test::MakeRunsImage(2, 2, 13));
    return pictures;
}

TEST(RleMemoryPath, CodesTheRecordsPacketFileByteForByte) {
    for (const sImage& image : Pictures()) {
        for (const bool vertical : {false, true}) {
            for (std::uint8_t k = 1; k <= 9; ++k) {
                std::vector<int> recordProgress, memoryProgress;
                TRLE r;
                ASSERT_TRUE((vertical ? RLEVert : RLEHorz)(
                    image.Pixels, r, image.Height, image.Width, k,
                    [&](std::int32_t p) { recordProgress.push_back(p); }));
                Bytes packets;
                ASSERT_TRUE(RLEToMemory(image.Pixels, image.Height, image.Width, vertical, k,
                                        kRkavMaxDataSize, packets,
                                        [&](std::int32_t p) { memoryProgress.push_back(p); }));
                ASSERT_EQ(packets, ReadFileBytes(r.TempName))
                    << image.Width << "x" << image.Height << " K=" << int(k)
                    << (vertical ? " vertical" : "");
                EXPECT_EQ(memoryProgress, recordProgress);
            }
        }
    }
}

TEST(RleMemoryPath, SavesTheRecordsFile) {
    TempDir dir;
    for (const sImage& image : Pictures()) {
        for (const bool vertical : {false, true}) {
            TRLE r;
            ASSERT_TRUE(
                (vertical ? RLEVert : RLEHorz)(image.Pixels, r, image.Height, image.Width, 2, {}));
            ASSERT_TRUE(TRLEToFile(r, dir.File("record.rkav")));
            ASSERT_TRUE(SaveRKAV(dir.File("whole.rkav"), image, vertical, 2));
            ASSERT_EQ(ReadFileBytes(dir.File("whole.rkav")),
                      ReadFileBytes(dir.File("record.rkav")));
        }
    }
}

// Coding stops once the packets pass the limit, and a save of more than the header can count
// is refused as the record's is.
TEST(RleMemoryPath, StopsPastTheLimit) {
    const sImage image = test::MakeNoiseImage(50, 40, 5);
    Bytes packets;
    std::vector<int> progress;
    EXPECT_TRUE(RLEToMemory(image.Pixels, image.Height, image.Width, false, 2, 1000, packets,
                            [&](std::int32_t p) { progress.push_back(p); }));
    EXPECT_GT(packets.size(), 1000u);
    EXPECT_LT(packets.size(), 1000u + 6 * 50);
    EXPECT_NE(progress.back(), 100);
    PixGrid small(3, 3);
    const Status refused = RLEToMemory(small, 4, 3, false, 2, kRkavMaxDataSize, packets);
    EXPECT_EQ(refused.Kind(), StatusKind::Unsupported);
    EXPECT_TRUE(packets.empty());
}

// Plausible packets and any bytes, cut anywhere.
Bytes RandomStream(std::mt19937& random) {
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    Bytes packets;
    const int length = below(500);
    const bool plausible = below(2) == 0;
    while (int(packets.size()) < length) {
        if (!plausible) {
            packets.push_back(std::uint8_t(random()));
            continue;
        }
        const int kind = below(3);
        const int n = kind == 0 ? below(12) : kind == 1 ? below(300) : 2 + below(254);
        if (kind == 0) packets.insert(packets.end(), {0, std::uint8_t(n)});
        if (kind == 1) packets.insert(packets.end(), {1, std::uint8_t(n), std::uint8_t(n >> 8)});
        if (kind == 2) packets.push_back(std::uint8_t(n));
        for (int i = 0; i < (kind == 0 ? 3 * n : 3); ++i) packets.push_back(std::uint8_t(random()));
    }
    if (below(3) == 0 && !packets.empty()) packets.resize(std::size_t(below(int(packets.size()))));
    return packets;
}

TEST(RleMemoryPath, DecodesAsTheRecordOnRandomStreams) {
    std::mt19937 random(31);
    TempDir dir;
    for (int round = 0; round < 2000; ++round) {
        const Bytes packets = RandomStream(random);
        const auto width = std::int32_t(random() % 45), height = std::int32_t(random() % 45);
        const bool vertical = round % 2 == 1;
        const std::string path = dir.File(std::to_string(round).append(".tmp"));
        const TRLE r = test::RecordOver(path, packets, width, height, vertical ? 2 : 1);
        std::vector<int> recordProgress, memoryProgress;
        PixGrid fromRecord(2, 2), fromMemory(2, 2);
        const Status record = (vertical ? ELRVert : ELRHorz)(
            r, fromRecord, [&](std::int32_t p) { recordProgress.push_back(p); });
        const Status memory = ELRFromMemory(r, packets, vertical, fromMemory,
                                            [&](std::int32_t p) { memoryProgress.push_back(p); });
        std::filesystem::remove(path);
        ASSERT_EQ(fromMemory, fromRecord) << "round " << round;
        EXPECT_EQ(memory.Kind(), record.Kind()) << "round " << round;
        EXPECT_EQ(memory.Text(), record.Text());
        EXPECT_EQ(memory.Truncated(), record.Truncated());
        EXPECT_EQ(memoryProgress, recordProgress);
    }
}

// The vector run length against the plain loop, at every position of lines of few colours.
TEST(RleMemoryPath, RunLengthMatchesThePlainLoop) {
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        const auto n = std::int32_t(1 + random() % 64);
        const unsigned colours = 1 + random() % 3;
        std::vector<TColor> line(std::size_t(n) + 8, 0xABCDEF);  // past the end: not read
        for (std::int32_t i = 0; i < n; ++i) line[std::size_t(i)] = TColor(random() % colours);
        for (std::int32_t pos = 0; pos < n; ++pos)
            ASSERT_EQ(rle::RunLength(line.data(), pos, n), rle::RunLengthPlain(line.data(), pos, n))
                << "round " << round << " pos " << pos;
    }
}

}  // namespace
}  // namespace kav
