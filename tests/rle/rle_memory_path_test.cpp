// The whole-file path (coding straight into the RKAV file, decoding straight from it) against
// the record path of the RLE windows (packets in a temporary file): the same bytes, pixels,
// statuses and progress, on random pictures and random packet streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <tuple>

#include "image/bitmap.h"
#include "rle/messages.h"
#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "rle/run_length.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::Bytes;
using test::Packets;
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
                ASSERT_TRUE(RLEToSink(
                    image.Pixels, image.Height, image.Width, vertical, k,
                    [&](std::span<const std::uint8_t> line) {
                        packets.insert(packets.end(), line.begin(), line.end());
                        return true;
                    },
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

// An 8-bit bitmap of one grey pixel: read by LoadBitmap, not a 24-bit one.
Bytes EightBitBitmap() {
    Bytes file = {'B', 'M'};
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(std::uint8_t(value >> (8 * i)));
    };
    put(14 + 40 + 1024 + 4, 4);
    put(0, 4);
    put(14 + 40 + 1024, 4);
    for (const std::uint32_t field : {40u, 1u, 1u}) put(field, 4);
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (std::uint32_t i = 0; i < 256; ++i) put(i * 0x010101u, 4);
    put(0x80, 4);  // the pixel and the row's padding
    return file;
}

// A 24-bit bitmap is coded from its stored rows into the file SaveRKAV writes of the loaded
// picture (rows a band at a time: the widest picture spans three bands). Bitmaps that LoadBitmap
// reads another way (another depth, a file that ends early) or refuses are left to it.
TEST(RleMemoryPath, CodesABitmapsStoredRowsAsItsPicture) {
    TempDir dir;
    ASSERT_TRUE(SaveBitmap(dir.File("noise.bmp"), test::MakeNoiseImage(5, 3, 1)));
    const std::string bmp = dir.File("in.bmp");
    std::vector<sImage> pictures = Pictures();
    pictures.push_back(test::MakeRunsImage(3001, 70, 14));  // 29 rows a band
    for (const sImage& image : pictures) {
        ASSERT_TRUE(SaveBitmap(bmp, image));
        StoredRows24 rows;
        ASSERT_TRUE(ReadStoredRows24(bmp, rows));
        sImage loaded;
        ASSERT_TRUE(LoadBitmap(bmp, loaded));
        for (const bool vertical : {false, true})
            for (const std::uint8_t k : {1, 2, 9}) {
                const BitmapToRkav converted =
                    ConvertBitmapToRKAV(bmp, dir.File("rows.rkav"), vertical, k);
                ASSERT_TRUE(converted.coded && converted.read && converted.written);
                ASSERT_TRUE(SaveRKAV(dir.File("picture.rkav"), loaded, vertical, k));
                ASSERT_EQ(ReadFileBytes(dir.File("rows.rkav")),
                          ReadFileBytes(dir.File("picture.rkav")))
                    << image.Width << "x" << image.Height << " K=" << int(k)
                    << (vertical ? " vertical" : "");
            }
    }

    Bytes endedEarly = ReadFileBytes(bmp);
    endedEarly.resize(endedEarly.size() - 2);
    for (int i = 0; i < 4; ++i) endedEarly[2 + i] = std::uint8_t(endedEarly.size() >> (8 * i));
    const std::vector<std::tuple<const char*, Bytes, bool>> others = {
        {"ended early", endedEarly, true},
        {"8 bits", EightBitBitmap(), true},
        {"not a bitmap", Bytes{'B', 'M', 1, 2, 3}, false},
    };
    for (const auto& [what, bytes, loads] : others) {
        test::WriteFileBytes(bmp, bytes);
        sImage loaded;
        ASSERT_EQ(bool(LoadBitmap(bmp, loaded)), loads) << what;
        StoredRows24 rows;
        ASSERT_TRUE(ReadStoredRows24(dir.File("noise.bmp"), rows));
        EXPECT_FALSE(ReadStoredRows24(bmp, rows)) << what;
        EXPECT_TRUE(rows.Bytes.empty() && rows.Width == 0) << what;
        for (const bool vertical : {false, true})
            EXPECT_FALSE(ConvertBitmapToRKAV(bmp, dir.File("other.rkav"), vertical, 2).coded)
                << what;
        EXPECT_FALSE(std::filesystem::exists(dir.File("other.rkav"))) << what;
    }
    StoredRows24 rows;
    EXPECT_FALSE(ReadStoredRows24(dir.File("missing.bmp"), rows));
}

// A line the sink refuses stops the coding; a save of more packets than the header can count
// is refused as the record's is, and leaves no file.
TEST(RleMemoryPath, StopsWhenThePacketsAreRefused) {
    const sImage image = test::MakeNoiseImage(50, 40, 5);
    std::size_t put = 0;
    std::vector<int> progress;
    const Status stopped = RLEToSink(
        image.Pixels, image.Height, image.Width, false, 2,
        [&](std::span<const std::uint8_t> line) { return (put += line.size()) <= 1000; },
        [&](std::int32_t p) { progress.push_back(p); });
    EXPECT_EQ(stopped.Kind(), StatusKind::Unsupported);
    EXPECT_LT(put, 1000u + 6 * 50);
    EXPECT_NE(progress.back(), 100);
    EXPECT_EQ(RLEToSink(PixGrid(3, 3), 4, 3, false, 2, [](auto) { return true; }).Kind(),
              StatusKind::Unsupported);

    TempDir dir;
    const sImage noise = test::MakeNoiseImage(2400, 2400, 6);  // 17.3 MB of literal packets
    TRLE r;
    ASSERT_TRUE(RLEHorz(noise.Pixels, r, noise.Height, noise.Width, 2, {}));
    const Status record = TRLEToFile(r, dir.File("record.rkav"));
    const Status whole = SaveRKAV(dir.File("whole.rkav"), noise, false, 2);
    EXPECT_EQ(whole.Kind(), record.Kind());
    EXPECT_EQ(whole.Text(), record.Text());
    EXPECT_EQ(whole.Text(), rle::msg::kSaveError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("whole.rkav")));

    ASSERT_TRUE(SaveBitmap(dir.File("noise.bmp"), noise));
    const BitmapToRkav fromRows =
        ConvertBitmapToRKAV(dir.File("noise.bmp"), dir.File("rows.rkav"), false, 2);
    EXPECT_TRUE(fromRows.coded && fromRows.read);
    EXPECT_EQ(fromRows.written.Kind(), record.Kind());
    EXPECT_EQ(fromRows.written.Text(), record.Text());
    EXPECT_FALSE(std::filesystem::exists(dir.File("rows.rkav")));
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

// An RKAV file of these packets, made by hand so that any header can be tried.
void WriteRkav(const std::string& path, const Bytes& packets, std::int32_t width,
               std::int32_t height, std::uint8_t direction) {
    const Bytes header = {'R',
                          'K',
                          'A',
                          'V',
                          std::uint8_t(packets.size()),
                          std::uint8_t(packets.size() >> 8),
                          std::uint8_t(packets.size() >> 16),
                          std::uint8_t(width),
                          std::uint8_t(width >> 8),
                          std::uint8_t(height),
                          std::uint8_t(height >> 8),
                          direction};
    Bytes whole(header.size() + packets.size());
    std::copy(header.begin(), header.end(), whole.begin());
    std::copy(packets.begin(), packets.end(), whole.begin() + std::ptrdiff_t(header.size()));
    test::WriteFileBytes(path, whole);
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
        const std::string file = dir.File(std::to_string(round).append(".rkav"));
        WriteRkav(file, packets, width, height, vertical ? 2 : 1);
        std::vector<int> recordProgress, memoryProgress;
        PixGrid fromRecord(2, 2), fromMemory(2, 2);
        const Status record = (vertical ? ELRVert : ELRHorz)(
            r, fromRecord, [&](std::int32_t p) { recordProgress.push_back(p); });
        platform::InputFile in(file);
        TRLE opened;
        ASSERT_TRUE(OpenRKAV(file, in, opened));
        ASSERT_EQ(opened.Width, width);
        const Status memory = ELRFromFile(opened, in, vertical, fromMemory,
                                          [&](std::int32_t p) { memoryProgress.push_back(p); });
        std::filesystem::remove(path);
        std::filesystem::remove(file);
        ASSERT_EQ(fromMemory, fromRecord) << "round " << round;
        EXPECT_EQ(memory.Kind(), record.Kind()) << "round " << round;
        EXPECT_EQ(memory.Text(), record.Text());
        EXPECT_EQ(memory.Truncated(), record.Truncated());
        EXPECT_EQ(memoryProgress, recordProgress);
    }
}

// The conversion that never holds the picture gives the bitmap and the statuses of LoadRKAV
// then SaveBitmap, on random streams of every direction byte and sizes with row padding.
TEST(RleMemoryPath, ConvertsToTheBitmapOfTheLoadedPicture) {
    std::mt19937 random(37);
    TempDir dir;
    int written = 0;
    for (int round = 0; round < 200; ++round) {  // each round flushes two files to disk
        const Bytes packets = RandomStream(random);
        // A third of the widths span more than one strip of the column decoder (64 columns).
        const auto width = std::int32_t(round % 3 == 2 ? 60 + random() % 140 : random() % 45);
        const auto height = std::int32_t(random() % 45);
        const std::uint8_t direction = round % 10 == 9 ? std::uint8_t(random() % 4) : 1 + round % 2;
        const std::string rkav = dir.File("in.rkav");
        WriteRkav(rkav, packets, width, height, direction);
        sImage image;
        const Status loaded = LoadRKAV(rkav, image);
        const Status saved = loaded ? SaveBitmap(dir.File("loaded.bmp"), image) : Status();
        const RkavToBitmap converted = ConvertRKAVToBitmap(rkav, dir.File("converted.bmp"));
        ASSERT_EQ(converted.read.Kind(), loaded.Kind()) << "round " << round;
        EXPECT_EQ(converted.read.Text(), loaded.Text());
        EXPECT_EQ(converted.read.Truncated(), loaded.Truncated());
        ASSERT_EQ(converted.written.Kind(), saved.Kind());
        if (!loaded) continue;
        ++written;
        ASSERT_EQ(ReadFileBytes(dir.File("converted.bmp")), ReadFileBytes(dir.File("loaded.bmp")))
            << "round " << round;
    }
    EXPECT_GT(written, 130);
    // A header that says more than the packets can cover, and a file of the wrong length.
    for (const auto& [packets, width, height] :
         {std::tuple{Packets("1 255 255 A"), 65535, 65535}, std::tuple{Bytes{2}, 3, 3}}) {
        const std::string rkav = dir.File("bad.rkav");
        WriteRkav(rkav, packets, width, height, 2);
        if (packets.size() == 1) test::WriteFileBytes(rkav, {'R', 'K', 'A', 'V', 9});
        sImage image;
        const Status loaded = LoadRKAV(rkav, image);
        const RkavToBitmap converted = ConvertRKAVToBitmap(rkav, dir.File("bad.bmp"));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(converted.read.Kind(), loaded.Kind());
        EXPECT_EQ(converted.read.Text(), loaded.Text());
        EXPECT_FALSE(std::filesystem::exists(dir.File("bad.bmp")));
    }
}

// A picture of three bands of rows (29 rows of 9004 bytes a band), whole and cut at several
// points, converted as LoadRKAV then SaveBitmap would: the bands go to their places, and the
// rows after the cut are black.
TEST(RleMemoryPath, ConvertsAPictureOfManyBands) {
    TempDir dir;
    const sImage image = test::MakeRunsImage(3001, 70, 15);
    for (const bool vertical : {false, true}) {
        ASSERT_TRUE(SaveRKAV(dir.File("whole.rkav"), image, vertical, 2));
        const Bytes whole = ReadFileBytes(dir.File("whole.rkav"));
        const Bytes packets(whole.begin() + kRkavHeaderSize, whole.end());
        for (const double kept : {1.0, 0.9, 0.5, 0.2}) {
            // The header counts the packets that are left: they end before the picture does.
            const Bytes cut(packets.begin(),
                            packets.begin() + std::ptrdiff_t(double(packets.size()) * kept));
            WriteRkav(dir.File("in.rkav"), cut, image.Width, image.Height, vertical ? 2 : 1);
            sImage loaded;
            const Status load = LoadRKAV(dir.File("in.rkav"), loaded);
            ASSERT_TRUE(load);
            ASSERT_TRUE(SaveBitmap(dir.File("loaded.bmp"), loaded));
            const RkavToBitmap converted =
                ConvertRKAVToBitmap(dir.File("in.rkav"), dir.File("converted.bmp"));
            ASSERT_TRUE(converted.read && converted.written);
            EXPECT_EQ(converted.read.Truncated(), load.Truncated());
            EXPECT_EQ(load.Truncated(), kept < 1.0);
            ASSERT_EQ(ReadFileBytes(dir.File("converted.bmp")),
                      ReadFileBytes(dir.File("loaded.bmp")))
                << kept << (vertical ? " vertical" : "");
        }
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
