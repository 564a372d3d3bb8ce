/*
 * Tests file compression into the WKAV format and back. CompressFile writes an 8-byte header
 * ("WKAV", then the dictionary size as a little-endian 32-bit number) followed by the code stream,
 * and DecompressFile reads that file back to the original bytes. Each fixture test works on three
 * paths in a fresh temporary directory with a default options object, which gives dictionary 4096
 * and packets of 4096, and changes only the fields it tests. The checks cover the result (gain,
 * sizes, widenings, resets, times), the status kind and text of refused runs, and the lines,
 * errors and progress heard through a Recording.
 */
#include "lzw/wkav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "lzw/messages.h"
#include "lzw_test_support.h"
#include "reference_coder.h"
#include "support/test_support.h"

namespace kav::lzw {
namespace {

using kav::test::ReadFileBytes;
using kav::test::WriteFileBytes;

// Only eleven symbols, with two spaces among them, so the input repeats a lot; the fixed seed
// makes every run code the same bytes.
std::vector<std::uint8_t> RandomText(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = std::uint8_t("abcdefgh  \n"[random() % 11]);
    return bytes;
}

class WkavFile : public ::testing::Test {
  protected:
    kav::test::TempDir dir;
    std::string in = dir.File("in.bin"), wkav = dir.File("out.wkav"), back = dir.File("back.bin");
    CDCType options;
};

TEST_F(WkavFile, HeaderCarriesTheDictionarySize) {
    WriteFileBytes(in, lzwtest::Bytes("ABABABA"));
    LzwOutcome outcome = CompressFile(in, wkav, options);
    ASSERT_TRUE(outcome.status);
    // Gain is (InputSize - OutputSize) * 100 / InputSize in integer arithmetic: (7 - 6) * 100 / 7
    // = 14. On compression, OutputSize counts the code stream without the 8-byte header.
    EXPECT_EQ(outcome.result.Gain, 14);  // 7 bytes coded in 6
    EXPECT_EQ(outcome.result.InputSize, 7);
    EXPECT_EQ(outcome.result.OutputSize, 6);
    // 4096 is 0x1000, stored low byte first as 0x00 0x10 0 0; the six bytes after it are 65, 66,
    // 260, 260, 65 at 9 bits followed by three zero bits.
    EXPECT_EQ(ReadFileBytes(wkav), (std::vector<std::uint8_t>{'W', 'K', 'A', 'V', 0x00, 0x10, 0, 0,
                                                              0x20, 0x90, 0xA0, 0x90, 0x42, 0x08}));
    options.DictionarySize = 8192;
    ASSERT_TRUE(CompressFile(in, wkav, options).status);
    // 8192 is 0x2000, so only byte 5 changes, to 0x20.
    EXPECT_EQ(ReadFileBytes(wkav)[5], 0x20);
    outcome = DecompressFile(wkav, back, options);
    ASSERT_TRUE(outcome.status);
    // On decompression, InputSize counts the whole 14-byte file, header included: (7 - 14) * 100 /
    // 14 = -50.
    EXPECT_EQ(outcome.result.Gain, (7 - 14) * 100 / 14);
    EXPECT_EQ(outcome.result.InputSize, 14);
    EXPECT_EQ(outcome.result.OutputSize, 7);
    EXPECT_EQ(ReadFileBytes(back), lzwtest::Bytes("ABABABA"));
}

TEST_F(WkavFile, PacketsAreReportedWithMessagesAndProgress) {
    struct Case {
        std::size_t size;
        std::vector<std::int32_t> progress;
    };
    // Progress after packet i of n is i * 100 / n, truncated, so n = 3 gives 33, 66, 100. An input
    // that is an exact multiple of the packet size still ends with an empty last packet, so 8192
    // bytes make three packets.
    const std::vector<Case> cases = {
        {10000, {33, 66, 100}},  // 4096, 4096, 1808
        {8192, {33, 66, 100}},   // two whole packets and an empty last one
        {100, {100}},            // one packet, first and last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const auto data = RandomText(c.size, 1);
        WriteFileBytes(in, data);
        options.ShowMessages = true;
        options.ShowProgress = true;
        lzwtest::Recording coding;
        ASSERT_TRUE(CompressFile(in, wkav, options, coding.Follow()).status);
        EXPECT_EQ(coding.progress, c.progress);
        std::vector<std::string> packets;
        // Only the per-packet lines are kept. The last one must end with the packet number, which
        // equals the number of progress steps.
        for (const auto& line : coding.lines)
            if (line.rfind(msg::kCompressPacket, 0) == 0) packets.push_back(line);
        ASSERT_EQ(packets.size(), c.progress.size());
        EXPECT_EQ(packets.back(), msg::kCompressPacket + std::to_string(c.progress.size()));
        // After its 8-byte header, the file must hold exactly the reference coder's stream for
        // packets of 4096.
        const auto stream = ReadFileBytes(wkav);
        EXPECT_EQ(std::vector<std::uint8_t>(stream.begin() + 8, stream.end()),
                  lzwtest::ReferenceCompress(data, 4096, 4096));

        lzwtest::Recording restoring;
        ASSERT_TRUE(DecompressFile(wkav, back, options, restoring.Follow()).status);
        EXPECT_TRUE(restoring.errors.empty());
        EXPECT_EQ(ReadFileBytes(back), data);
        EXPECT_EQ(restoring.lines.front(), std::string(msg::kDecompressPacket) + "1");
        // Decompression packets are counted over the whole file, header included: stream.size() /
        // 4096 + 1. The last progress value must be the step count times 100 over that number.
        EXPECT_EQ(restoring.progress.back(), std::int32_t(restoring.progress.size()) * 100 /
                                                 std::int32_t(stream.size() / 4096 + 1));
    }
}

// The 5000 random bytes appended to the text make the table grow, so every dictionary size widens
// at least once.
TEST_F(WkavFile, RestoresWithAnyPacketSizes) {
    std::vector<std::uint8_t> data = RandomText(30000, 2);
    std::mt19937 random(3);
    for (int i = 0; i < 5000; ++i) data.push_back(std::uint8_t(random()));
    WriteFileBytes(in, data);
    for (const std::int32_t dictionary : {1024, 2048, 4096, 8192}) {
        options.DictionarySize = dictionary;
        options.PacketSize = 8192;
        const LzwOutcome outcome = CompressFile(in, wkav, options);
        ASSERT_TRUE(outcome.status);
        // As on compression of the small file, the gain uses the coded size without the header:
        // file size minus 8.
        const auto coded = std::int64_t(std::filesystem::file_size(wkav)) - 8;
        EXPECT_EQ(outcome.result.Gain,
                  (std::int64_t(data.size()) - coded) * 100 / std::int64_t(data.size()));
        EXPECT_GT(outcome.result.Widenings, 0);
        // The reading packet size is independent of the 8192 used for coding. Even packets of 1
        // must restore the same bytes and count the same widenings and resets.
        for (const std::int32_t packet : {1, 1000, 1024, 2048, 4096, 8192}) {
            options.PacketSize = packet;
            const LzwOutcome restored = DecompressFile(wkav, back, options);
            ASSERT_TRUE(restored.status);
            EXPECT_EQ(restored.result.Widenings, outcome.result.Widenings);
            EXPECT_EQ(restored.result.Resets, outcome.result.Resets);
            ASSERT_EQ(ReadFileBytes(back), data) << dictionary << " " << packet;
        }
    }
}

TEST_F(WkavFile, EmptyInputGivesTheHeaderAloneAndGainZero) {
    WriteFileBytes(in, {});
    LzwOutcome outcome = CompressFile(in, wkav, options);
    ASSERT_TRUE(outcome.status);
    // An empty input gives gain 0 rather than a division by zero.
    EXPECT_EQ(outcome.result.Gain, 0);
    EXPECT_EQ(ReadFileBytes(wkav).size(), 8u);
    outcome = DecompressFile(wkav, back, options);
    ASSERT_TRUE(outcome.status);
    // Eight header bytes in, none out: (0 - 8) * 100 / 8 = -100; the empty output file is still
    // created.
    EXPECT_EQ(outcome.result.Gain, -100);
    EXPECT_TRUE(std::filesystem::exists(back));
    EXPECT_TRUE(ReadFileBytes(back).empty());
}

TEST_F(WkavFile, GainOfALargeInputDoesNotOverflow) {
    // 22,000,000 * 100 is 2.2e9, more than a 32-bit int holds, so the gain must be computed in a
    // wider type to come out as 99.
    WriteFileBytes(in, std::vector<std::uint8_t>(22'000'000, 0));
    const LzwOutcome outcome = CompressFile(in, wkav, options);
    ASSERT_TRUE(outcome.status);
    EXPECT_EQ(outcome.result.Gain, 99);
}

TEST_F(WkavFile, NotAWkavFileLeavesNoOutput) {
    // The three inputs are a wrong fourth letter, two bytes (shorter than the header) and an empty
    // file.
    for (const auto& content :
         {lzwtest::Bytes("WKAX\0\x10\0\0abc"), lzwtest::Bytes("WK"), std::vector<std::uint8_t>{}}) {
        WriteFileBytes(in, content);
        WriteFileBytes(back, lzwtest::Bytes("keep me"));
        const LzwOutcome outcome = DecompressFile(in, back, options);
        EXPECT_EQ(outcome.status.Kind(), StatusKind::WrongType);
        EXPECT_EQ(outcome.status.Text(), msg::kNotWkav);
        EXPECT_EQ(outcome.result.Gain, 0);
        // A refused run still stamps its start time and leaves zero elapsed time.
        EXPECT_EQ(outcome.result.EndTime, outcome.result.StartTime);
        EXPECT_NE(outcome.result.StartTime, LzwClock::time_point{});
        EXPECT_EQ(ReadFileBytes(back), lzwtest::Bytes("keep me"));
        // Only in.bin and back.bin remain: no WKAV file or other file was created.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

TEST_F(WkavFile, RefusedRunsShowAClearMessageAndCreateNothing) {
    WriteFileBytes(in, lzwtest::Bytes("some bytes"));
    struct Case {
        const char* name;
        std::int32_t packet, dictionary;
        std::string input, output;
        StatusKind kind;
        std::string message;
    };
    // Each message ends with the offending value or path. Packet sizes 0 and 8193 and dictionary
    // 3000 are refused, and a folder cannot be opened as input.
    const std::vector<Case> cases = {
        {"packet 0", 0, 4096, in, wkav, StatusKind::Unsupported,
         std::string(msg::kBadPacketSize) + "0"},
        {"packet 8193", 8193, 4096, in, wkav, StatusKind::Unsupported,
         std::string(msg::kBadPacketSize) + "8193"},
        {"dictionary 3000", 4096, 3000, in, wkav, StatusKind::Unsupported,
         std::string(msg::kBadDictionarySize) + "3000"},
        {"missing input", 4096, 4096, dir.File("none"), wkav, StatusKind::CannotOpen,
         msg::kCannotOpenInput + dir.File("none")},
        {"folder as input", 4096, 4096, dir.Path().string(), wkav, StatusKind::CannotOpen,
         msg::kCannotOpenInput + dir.Path().string()},
        {"output folder missing", 4096, 4096, in, dir.File("no/out.wkav"), StatusKind::CannotWrite,
         msg::kCannotCreateOutput + dir.File("no/out.wkav")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.PacketSize = c.packet;
        options.DictionarySize = c.dictionary;
        const LzwOutcome outcome = CompressFile(c.input, c.output, options);
        EXPECT_EQ(outcome.status.Kind(), c.kind);
        EXPECT_EQ(outcome.status.Text(), c.message);
        EXPECT_EQ(outcome.result.Gain, 0);
        EXPECT_EQ(outcome.result.EndTime, outcome.result.StartTime);
        EXPECT_FALSE(std::filesystem::exists(wkav));
    }
    // The input here is not a WKAV file, yet the packet-size message comes back, so decompression
    // checks options before it reads the header.
    options = CDCType{};
    options.PacketSize = 9000;
    EXPECT_EQ(DecompressFile(in, back, options).status.Text(),
              msg::kBadPacketSize + std::string("9000"));
    EXPECT_FALSE(std::filesystem::exists(back));
}

TEST_F(WkavFile, DamagedFileIsRestoredAsFarAsItGoesAndReturnsEachErrorOnceWithItsCount) {
    WriteFileBytes(in, RandomText(20000, 4));
    ASSERT_TRUE(CompressFile(in, wkav, options).status);
    auto bytes = ReadFileBytes(wkav);
    // From byte 100 on, every 50th byte is flipped, so the header stays intact and only the code
    // stream is damaged.
    for (std::size_t i = 100; i < bytes.size(); i += 50) bytes[i] ^= 0x5A;
    WriteFileBytes(wkav, bytes);
    lzwtest::Recording heard;
    const LzwOutcome outcome = DecompressFile(wkav, back, options, heard.Follow());
    EXPECT_EQ(outcome.status.Kind(), StatusKind::Damaged);
    EXPECT_EQ(outcome.status.Text(), "");  // the texts are in the list of errors
    ASSERT_FALSE(outcome.errors.empty());
    std::vector<std::string> texts;
    for (const LzwError& error : outcome.errors) texts.push_back(error.Text);
    EXPECT_EQ(heard.errors, texts);  // each heard once, as it was first met
    std::vector<std::string> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, no two neighbours are equal only if every text appears once in the list.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The heading appears only when some error was met more than once, as a count of 1 gives an
    // empty summary.
    EXPECT_NE(RepeatsSummary(outcome.errors).find(msg::kRepeatsHeading), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(back));
}

TEST(WkavHelpers, ElapsedTime) {
    LzwResult result;
    result.EndTime = result.StartTime + std::chrono::hours(1) + std::chrono::minutes(2) +
                     std::chrono::microseconds(3'004'900);
    // 3600000 + 120000 + 3004.9 ms: the fraction is dropped, giving 3723004.
    EXPECT_EQ(ElapsedMilliseconds(result), 3723004);
}

}  // namespace
}  // namespace kav::lzw
