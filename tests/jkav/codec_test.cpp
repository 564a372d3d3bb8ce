#include "jkav/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "jkav/ycbcr.h"
#include "support/test_support.h"

namespace kav::jkav {
namespace {

std::vector<std::vector<int>> Rectangles(const PieceList& pieces) {
    std::vector<std::vector<int>> out;
    for (const Piece& p : pieces) out.push_back({p.X, p.Y, p.Columns, p.Rows});
    return out;
}

TEST(JkavPieces, SplitsColumnsFirstIntoFourTwoAndOne) {
    struct Case {
        int rows, columns;
        std::vector<std::vector<int>> pieces;  // {x, y, columns, rows} in coding order
    };
    const Case cases[] = {
        {8, 8, {{0, 0, 8, 8}}},
        {8, 2, {{0, 0, 2, 8}}},  // a 20x16 picture's second macroblock: chroma
        {8, 4, {{0, 0, 4, 8}}},  // ... and luminance
        {4, 4, {{0, 0, 4, 4}}},  // a 7x7 picture's chroma
        {7,
         7,
         {{0, 0, 4, 4},
          {0, 4, 4, 2},
          {0, 6, 4, 1},
          {4, 0, 2, 4},
          {4, 4, 2, 2},
          {4, 6, 2, 1},
          {6, 0, 1, 4},
          {6, 4, 1, 2},
          {6, 6, 1, 1}}},
        {3, 5, {{0, 0, 4, 2}, {0, 2, 4, 1}, {4, 0, 1, 2}, {4, 2, 1, 1}}},
        {6, 1, {{0, 0, 1, 4}, {0, 4, 1, 2}}},
        {0, 8, {}},
        {8, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rectangles(SplitIntoPieces(c.rows, c.columns)), c.pieces)
            << c.rows << 'x' << c.columns;
}

TEST(JkavPieces, PadsByRepetitionAndMirroring) {
    DctBlock block{};
    for (int i = 0; i < 64; ++i) block[i] = i;  // entry 8 * x + y holds 8 * x + y
    // Columns 4 and 5 of rows 6..7: a piece of two columns and two rows.
    const DctBlock padded = PadPiece(block, {4, 6, 2, 2});
    const int columns[8] = {4, 5, 5, 4, 4, 5, 5, 4};
    const int rows[8] = {6, 7, 7, 6, 6, 7, 7, 6};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(padded[8 * x + y], 8 * columns[x] + rows[y]);

    const DctBlock four = PadPiece(block, {0, 0, 4, 1});
    const int mirrored[8] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) EXPECT_EQ(four[8 * x + y], 8 * mirrored[x]);
}

TEST(JkavPieces, SelectsOnlyTheFrequenciesAPaddedPieceCanCarry) {
    auto frequencies = [](const Selection& s) {
        std::vector<std::pair<int, int>> uv;
        for (int k = 0; k < s.Count; ++k) uv.emplace_back(s.Positions[k] / 8, s.Positions[k] % 8);
        return uv;
    };
    // One column: u = 0 only, in zig-zag order.
    EXPECT_EQ(frequencies(SelectionFor(8, 1)),
              (std::vector<std::pair<int, int>>{
                  {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}));
    // Two rows: v = 0 or 4.
    for (const auto& [u, v] : frequencies(SelectionFor(2, 8))) EXPECT_TRUE(v == 0 || v == 4);
    EXPECT_EQ(SelectionFor(2, 8).Count, 16);
    EXPECT_EQ(frequencies(SelectionFor(1, 1)), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(SelectionFor(4, 2).Count, 8);
    const Selection& all = SelectionFor(8, 8);
    ASSERT_EQ(all.Count, 64);
    for (int n = 0; n < 64; ++n) EXPECT_EQ(all.Positions[n], kZigZag[n]);
}

// Records symbols as "s" and extra bits as "value/width".
struct SymbolRecorder {
    std::vector<std::string> items;
    void Symbol(std::int32_t s) { items.push_back(std::to_string(s)); }
    void Bits(std::uint32_t value, std::int32_t width) {
        items.push_back(std::to_string(value) + "/" + std::to_string(width));
    }
};

// Plays recorded symbols back to ReadValues.
struct SymbolPlayer {
    std::vector<std::string> items;
    std::size_t next = 0;
    std::int32_t Symbol() { return std::stoi(items.at(next++)); }
    std::uint32_t Bits(std::int32_t width) {
        const std::string item = items.at(next++);
        EXPECT_EQ(item.substr(item.find('/') + 1), std::to_string(width));
        return std::uint32_t(std::stoul(item));
    }
};

std::vector<std::string> SymbolsOf(std::vector<std::int32_t> values) {
    SymbolRecorder recorder;
    WriteValues(values, recorder);
    return recorder.items;
}

TEST(JkavSymbols, CodesValuesRunsAndEscapes) {
    EXPECT_EQ(SymbolsOf({63}), (std::vector<std::string>{"127"}));
    EXPECT_EQ(SymbolsOf({64}), (std::vector<std::string>{"129", "2112/12"}));
    EXPECT_EQ(SymbolsOf({-64}), (std::vector<std::string>{"0"}));
    EXPECT_EQ(SymbolsOf({-65}), (std::vector<std::string>{"129", "1983/12"}));
    EXPECT_EQ(SymbolsOf({-2048, 2047}),
              (std::vector<std::string>{"129", "0/12", "129", "4095/12"}));
    EXPECT_EQ(SymbolsOf({0, 0, 7}), (std::vector<std::string>{"64", "64", "71"}));
    EXPECT_EQ(SymbolsOf({0, 0, 0, 7, 0}), (std::vector<std::string>{"128", "2/6", "71", "64"}));
    EXPECT_EQ(SymbolsOf(std::vector<std::int32_t>(64, 0)),
              (std::vector<std::string>{"128", "63/6"}));

    std::vector<std::int32_t> piece(64, 0);
    piece[0] = 5;
    piece[3] = -3;
    EXPECT_EQ(SymbolsOf(piece), (std::vector<std::string>{"69", "64", "64", "61", "128", "59/6"}));
}

TEST(JkavSymbols, ReadingReturnsWhatWasWritten) {
    std::mt19937 random(5);
    for (int n = 0; n < 20000; ++n) {
        std::vector<std::int32_t> values(std::size_t(1 + random() % 64));
        for (std::int32_t& w : values) {
            const unsigned kind = random() % 10;
            w = kind < 6 ? 0 : kind < 9 ? int(random() % 129) - 64 : int(random() % 4096) - 2048;
        }
        SymbolRecorder recorder;
        WriteValues(values, recorder);
        SymbolPlayer player{recorder.items};
        std::vector<std::int32_t> back(values.size(), 99);
        ReadValues(back, player);
        ASSERT_EQ(back, values);
        ASSERT_EQ(player.next, recorder.items.size());
    }
}

// Walks the macroblocks of a width x height picture in coding order.
template <typename Visit>
void ForEachMacroblock(std::int32_t width, std::int32_t height, Visit visit) {
    for (std::int32_t top = 0; top < height; top += 16)
        for (std::int32_t left = 0; left < width; left += 16)
            visit(left, top, std::min(left + 15, width - 1), std::min(top + 15, height - 1));
}

std::vector<std::uint8_t> EncodedStream(const sImage& image, std::int32_t quality) {
    Encoder encoder(quality);
    ForEachMacroblock(image.Width, image.Height,
                      [&](auto... corners) { encoder.EncodeMacroblock(image, corners...); });
    return encoder.Stream().TakeAllBytes();
}

sImage DecodedBy(std::span<const std::uint8_t> bytes, std::int32_t width, std::int32_t height,
                 std::int32_t quality, bool plain) {
    sImage image =
        test::MakeImage(width, height, [](std::int32_t, std::int32_t) { return RGB(1, 2, 3); });
    CodeSource source(bytes);
    Decoder decoder(quality, source);
    auto byte = [](std::int32_t v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    ForEachMacroblock(
        width, height,
        [&](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
            if (!plain) return decoder.DecodeMacroblock(image, left, top, right, bottom);
            // Each pixel on its own: its clamped luminance with its group's clamped chroma.
            const std::int32_t dx = right - left, dy = bottom - top;
            DctBlock cb, cr;
            decoder.DecodeBlock(cb, dy / 2 + 1, dx / 2 + 1, kBlueChroma);
            decoder.DecodeBlock(cr, dy / 2 + 1, dx / 2 + 1, kRedChroma);
            for (std::int32_t f = 0; f <= dy / 8; ++f)
                for (std::int32_t l = 0; l <= dx / 8; ++l) {
                    const std::int32_t rows = std::min(8, dy + 1 - 8 * f);
                    const std::int32_t columns = std::min(8, dx + 1 - 8 * l);
                    DctBlock luma;
                    decoder.DecodeBlock(luma, rows, columns, kLuminance);
                    for (std::int32_t x = 0; x < columns; ++x)
                        for (std::int32_t y = 0; y < rows; ++y) {
                            const std::int32_t mx = 8 * l + x, my = 8 * f + y;
                            const std::int32_t group = 8 * (mx / 2) + my / 2;
                            sYCbCr colour;
                            colour.Y = byte(luma[8 * x + y]);
                            colour.Cb = byte(cb[group]);
                            colour.Cr = byte(cr[group]);
                            image.Pixels[left + mx][top + my] = colour.ToRGB();
                        }
                }
        });
    return image;
}

// The macroblock decoder writes whole rows at once; every pixel must still be the plain
// per-pixel conversion, on real streams (edges included) and on random ones (wild values).
TEST(JkavDecoder, MacroblocksMatchThePlainPerPixelConversion) {
    std::mt19937 random(7);
    std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>> streams;  // quality, bytes
    for (const std::int32_t quality : {1, 50, 80, 100}) {
        streams.emplace_back(quality, EncodedStream(test::MakePhotoLikeImage(53, 37), quality));
        streams.emplace_back(quality, EncodedStream(test::MakeNoiseImage(53, 37), quality));
    }
    for (std::int32_t i = 0; i < 8; ++i) {
        std::vector<std::uint8_t> bytes(4000);
        for (std::uint8_t& b : bytes) b = std::uint8_t(random());
        streams.emplace_back(1 + 33 * (i % 4), bytes);
    }
    for (const auto& [quality, bytes] : streams) {
        for (const auto& [width, height] : {std::pair{53, 37}, std::pair{40, 33}}) {
            EXPECT_EQ(DecodedBy(bytes, width, height, quality, false).Pixels,
                      DecodedBy(bytes, width, height, quality, true).Pixels)
                << "quality " << quality << ", " << width << "x" << height;
        }
    }
}

// Whole pictures go through the stages in batches, the transform or the pixel stage on a second
// thread when asked: the same bytes and pixels as one macroblock at a time, on pictures with
// edge macroblocks, many batches, and a stop asked for midway.
TEST(JkavPicture, BothStagesTogetherOrApartGiveTheMacroblockByMacroblockResult) {
    struct Case {
        std::int32_t width, height, quality;
    };
    for (const Case& c : {Case{7, 7, 80}, Case{53, 37, 1}, Case{300, 120, 50}, Case{41, 700, 100},
                          Case{1030, 33, 0}}) {
        const sImage image = c.width % 2 ? test::MakeNoiseImage(c.width, c.height)
                                         : test::MakePhotoLikeImage(c.width, c.height);
        const std::vector<std::uint8_t> expected = EncodedStream(image, c.quality);
        const sImage decoded = DecodedBy(expected, c.width, c.height, c.quality, false);
        for (const bool threaded : {false, true}) {
            Encoder encoder(c.quality);
            std::int32_t calls = 0;
            ASSERT_TRUE(encoder.EncodePicture(
                image, [&](std::int32_t, std::int32_t) { return ++calls > 0; }, threaded));
            EXPECT_EQ(encoder.Stream().TakeAllBytes(), expected) << c.width << "x" << c.height;
            EXPECT_EQ(calls, ((c.width + 15) / 16) * ((c.height + 15) / 16));

            sImage picture =
                test::MakeImage(c.width, c.height, [](auto...) { return RGB(1, 2, 3); });
            CodeSource source(expected);
            Decoder decoder(c.quality, source);
            ASSERT_TRUE(decoder.DecodePicture(
                picture, [](std::int32_t, std::int32_t) { return true; }, threaded));
            EXPECT_EQ(picture.Pixels, decoded.Pixels) << c.width << "x" << c.height;
        }
    }
}

TEST(JkavPicture, AStopBeforeAMacroblockCodesOnlyTheOnesBefore) {
    const sImage image = test::MakePhotoLikeImage(160, 160);  // 100 macroblocks
    Encoder first(80);
    for (std::int32_t top = 0; top < 48; top += 16)
        for (std::int32_t left = 0; left < 160; left += 16)
            first.EncodeMacroblock(image, left, top, left + 15, top + 15);
    first.EncodeMacroblock(image, 0, 48, 15, 63);
    const std::vector<std::uint8_t> expected = first.Stream().TakeAllBytes();  // 31 macroblocks
    for (const bool threaded : {false, true}) {
        Encoder encoder(80);
        EXPECT_FALSE(encoder.EncodePicture(
            image, [](std::int32_t r, std::int32_t c) { return 10 * r + c < 31; }, threaded));
        EXPECT_EQ(encoder.Stream().TakeAllBytes(), expected);
    }
}

}  // namespace
}  // namespace kav::jkav
