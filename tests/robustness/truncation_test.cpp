// Every reader on every prefix of a valid file: its message or a picture of the sizes it
// states (said to be truncated unless the file is whole), never a read or write outside its
// buffers (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "image/bitmap.h"
#include "image/messages.h"
#include "jkav/jkav.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "rle/messages.h"
#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "support/test_support.h"

namespace kav::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with flat areas, gradients and noise: runs, literals and escapes in every codec.
sImage Sample() {
    // Bands where (x/5 + y/4) % 3 is 0 get one flat colour, columns past 17 copy noise, and the
    // rest is a gradient; pixels are indexed [x][y].
    const sImage noise = MakeNoiseImage(23, 13, 4);
    return MakeImage(23, 13, [&](std::int32_t x, std::int32_t y) {
        if ((x / 5 + y / 4) % 3 == 0) return RGB(200, 40, 90);
        if (x > 17) return noise.Pixels[x][y];
        return RGB(std::uint8_t(x * 7), std::uint8_t(y * 13), 100);
    });
}

// Saves through the given writer into a fresh temporary folder and reads the file back whole.
Bytes Written(const std::function<Status(const std::string&)>& save) {
    TempDir dir;
    const std::string path = dir.File("whole");
    EXPECT_TRUE(save(path));
    return ReadFileBytes(path);
}

// Checked after every load, refused or not: the grid's sides must match the Width and Height
// beside it.
bool Consistent(const sImage& image) {
    return image.Pixels.Columns() == image.Width && image.Pixels.Rows() == image.Height;
}

struct ImageReader {
    const char* name;
    std::function<Status(const std::string&, sImage&, const ProgressProc&, sFichier*)> load;
    std::function<Status(const std::string&)> save;
    std::vector<std::string> messages;  // what a refusal may say
};

// Each reader's own writer makes the whole file, then every prefix from 0 bytes to the whole is
// read; progress must stay within 0 to 100, a refusal must use one of the listed messages, and the
// whole file must load at the sample's size.
TEST(Truncation, EveryImageReaderOnEveryPrefix) {
    const sImage sample = Sample();
    const ImageReader readers[] = {
        {"LoadBitmap",
         [](auto&&... a) { return LoadBitmap(a...); },
         [&](const std::string& p) { return SaveBitmap(p, sample); },
         {msg::kFormatNotSupported, msg::kGeneralError}},
        {"LoadJKAV",
         [](auto&&... a) { return LoadJKAV(a...); },
         [&](const std::string& p) { return SaveJKAV(p, sample, 90); },
         {msg::kWrongFileType, msg::kGeneralError}},
        {"LoadPKAV",
         [](auto&&... a) { return LoadPKAV(a...); },
         [&](const std::string& p) { return SavePKAV(p, sample); },
         {msg::kWrongFileType, msg::kGeneralError}},
        {"LoadRKAV",
         [](auto&&... a) { return LoadRKAV(a...); },
         [&](const std::string& p) { return SaveRKAV(p, sample, true, 2); },
         {rle::msg::kUnreadable, rle::msg::kNotRkav, rle::msg::kEndsEarly,
          rle::msg::kNotCompressedCorrectly}},
    };
    TempDir dir;
    const std::string path = dir.File("cut");
    for (const ImageReader& reader : readers) {
        const Bytes whole = Written(reader.save);
        ASSERT_GT(whole.size(), 100u) << reader.name;
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            SCOPED_TRACE(std::string(reader.name) + ", first " + std::to_string(length) + " bytes");
            WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
            sImage image;
            sFichier info;
            std::int32_t lastProgress = 0;
            bool progressInRange = true;
            const Status status = reader.load(
                path, image,
                [&](std::int32_t p) {
                    progressInRange = progressInRange && p >= 0 && p <= 100;
                    lastProgress = p;
                },
                &info);
            EXPECT_TRUE(Consistent(image));
            EXPECT_TRUE(progressInRange);
            // A picture read from a prefix must say it is truncated: of a 500-byte file, a
            // 499-byte prefix read Ok is Truncated, the 500-byte file is not.
            if (status.Ok()) {
                EXPECT_EQ(status.Truncated(), length < whole.size());
            } else {
                EXPECT_NE(std::find(reader.messages.begin(), reader.messages.end(), status.Text()),
                          reader.messages.end())
                    << status.Text();
            }
            if (length == whole.size()) {
                EXPECT_TRUE(status.Ok());
                EXPECT_EQ(image.Width, sample.Width);
                EXPECT_EQ(image.Height, sample.Height);
            }
        }
    }
}

// LoadBitmapGrid must report the file's size in bytes even when it refuses, e.g. 0 for the empty
// prefix; an error always carries text and a success none, and a success sizes the grid to the
// stated sides.
TEST(Truncation, LoadBitmapGridOnEveryPrefix) {
    const sImage sample = Sample();
    const Bytes whole = Written([&](const std::string& p) { return SaveBitmap(p, sample); });
    TempDir dir;
    const std::string path = dir.File("cut.bmp");
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFileBytes(path, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        std::int32_t height = 0, width = 0, size = 0, bits = 0;
        PixGrid grid;
        const Status status = LoadBitmapGrid(path, height, width, size, bits, grid);
        EXPECT_EQ(size, std::int32_t(length));
        EXPECT_EQ(status.Ok(), status.Text().empty());
        if (status.Ok()) {
            EXPECT_EQ(grid.Columns(), width);
            EXPECT_EQ(grid.Rows(), height);
        }
    }
}

// The decoders take a record whose packet file may be shorter than the picture needs (a
// record made elsewhere, or a file cut after MakeTRLE copied it).
TEST(Truncation, RleDecodersOnEveryPrefixOfTheirPackets) {
    const sImage sample = Sample();
    TempDir dir;
    for (const bool vertical : {false, true}) {
        TRLE coded;
        ASSERT_TRUE((vertical ? RLEVert : RLEHorz)(sample.Pixels, coded, sample.Height,
                                                   sample.Width, 2, {}));
        ASSERT_NE(coded.Direction, 0);
        const Bytes packets = ReadFileBytes(coded.TempName);
        // The copy keeps the record's sides and direction but drops its share of the encoder's
        // packet file and reads one this test rewrites, with DataSize set to each prefix's length.
        TRLE cut = coded;
        cut.Temp = {};
        cut.TempName = dir.File("packets");
        for (std::size_t length = 0; length <= packets.size(); ++length) {
            SCOPED_TRACE(std::to_string(vertical) + ", first " + std::to_string(length) + " bytes");
            WriteFileBytes(cut.TempName,
                           Bytes(packets.begin(), packets.begin() + std::ptrdiff_t(length)));
            cut.DataSize = std::int32_t(length);
            // A 2 x 2 grid to start with shows that the decoder resizes it to the record's sides;
            // every prefix must decode Ok, flagged as truncated unless whole.
            PixGrid grid(2, 2);
            const Status status = (vertical ? ELRVert : ELRHorz)(cut, grid, {});
            EXPECT_TRUE(status.Ok()) << status.Message();
            EXPECT_EQ(grid.Columns(), sample.Width);
            EXPECT_EQ(grid.Rows(), sample.Height);
            EXPECT_EQ(status.Truncated(), length < packets.size());
        }
    }
}

// Compresses 200 lines of repeating text, then decompresses every prefix into an output removed
// beforehand, so its existence reflects only that call.
TEST(Truncation, DecompressFileOnEveryPrefix) {
    TempDir dir;
    const std::string source = dir.File("source.txt");
    std::string text;
    for (int i = 0; i < 200; ++i) text += "abracadabra " + std::to_string(i * i) + "\n";
    WriteFileBytes(source, Bytes(text.begin(), text.end()));
    lzw::CDCType options;
    options.DictionarySize = 1024;  // resets within the stream
    const std::string packed = dir.File("packed.wkav");
    ASSERT_TRUE(lzw::CompressFile(source, packed, options).status);
    const Bytes whole = ReadFileBytes(packed);
    ASSERT_GT(whole.size(), 100u);

    const std::string cut = dir.File("cut.wkav"), restored = dir.File("restored");
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        WriteFileBytes(cut, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        std::filesystem::remove(restored);
        // Odd lengths use a packet size of 7 and even ones 4096, so both sizes meet cut streams.
        options.PacketSize = length % 2 ? 7 : 4096;
        const Status status = lzw::DecompressFile(cut, restored, options).status;
        // Prefixes under 4 bytes must leave no output file; from 4 bytes on one exists, whatever
        // the status.
        EXPECT_EQ(std::filesystem::exists(restored), length >= 4);
        // Only the whole file must succeed and restore the text exactly.
        if (length == whole.size()) {
            EXPECT_TRUE(status.Ok()) << status.Message();
            const Bytes back = ReadFileBytes(restored);
            EXPECT_EQ(std::string(back.begin(), back.end()), text);
        }
    }
}

}  // namespace
}  // namespace kav::test
