#include "lzw/stream_coder.h"

#include <gtest/gtest.h>

#include <random>

#include "coding/bitstream.h"
#include "lzw/messages.h"
#include "lzw_test_support.h"
#include "reference_coder.h"
#include "support/test_support.h"

namespace kav::lzw {
namespace {

using lzwtest::Bytes;
using lzwtest::Code;
using lzwtest::Compress;
using lzwtest::Decompress;
using lzwtest::Recording;

constexpr std::int32_t kDictionarySizes[] = {1024, 2048, 4096, 8192};

struct Sample {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Inputs that reach every corner of the coder: resets at every dictionary size (random and
// low-entropy data), strings of 255 and 256 bytes (long runs of one byte), hits on the newest
// entry (periodic patterns).
std::vector<Sample> Samples() {
    std::mt19937 random(5);
    std::vector<Sample> samples;
    auto add = [&](std::string name, std::size_t size, auto byte) {
        Sample sample{std::move(name), {}};
        for (std::size_t i = 0; i < size; ++i) sample.bytes.push_back(std::uint8_t(byte(i)));
        samples.push_back(std::move(sample));
    };
    add("random", 40000, [&](std::size_t) { return random(); });
    add("one long run", 70000, [](std::size_t) { return 'A'; });
    std::uint8_t runByte = 0;
    std::size_t runLeft = 0;
    add("runs of three values", 60000, [&](std::size_t) {
        if (runLeft-- == 0) {
            runLeft = random() % 700;
            runByte = std::uint8_t(
                "\0\xff"
                "x"[random() % 3]);
        }
        return runByte;
    });
    add("two symbols", 50000, [&](std::size_t) { return 'a' + random() % 2; });
    const char* words[] = {"le ", "fichier ",      "est ", "compressé ", "avec ",
                           "un ", "dictionnaire ", "de ",  "codes ",     "LZW\n"};
    std::string text;
    while (text.size() < 50000) text += words[random() % 10];
    samples.push_back({"text", Bytes(text)});
    add("period seven", 30000, [](std::size_t i) { return "ABCABAB"[i % 7]; });
    return samples;
}

TEST(LzwStream, CodeStreamIsTheReferenceOneAtEveryDictionaryAndPacketSize) {
    for (const Sample& sample : Samples()) {
        for (const std::int32_t dictionary : kDictionarySizes) {
            SCOPED_TRACE(sample.name + ", dictionary " + std::to_string(dictionary));
            const auto expected = lzwtest::ReferenceCompress(sample.bytes, dictionary, 8192);
            if (dictionary == 1024) {
                ASSERT_EQ(lzwtest::ReferenceCompress(sample.bytes, dictionary, 1000), expected);
            }
            for (const std::size_t packet : {1, 7, 1000, 4096, 8192}) {
                ASSERT_EQ(Compress(sample.bytes, dictionary, packet), expected)
                    << "packets of " << packet;
            }
            for (const std::size_t packet :
                 {std::size_t(1), std::size_t(13), std::size_t(8192), expected.size()}) {
                ASSERT_EQ(Decompress(expected, packet), sample.bytes)
                    << "decompression packets of " << packet;
            }
        }
    }
}

TEST(LzwStream, ABABABAGivesTheCodesOfTheWorkedExample) {
    const auto input = Bytes("ABABABA");
    LzwStream coder;
    coder.Start(4096);
    std::vector<std::uint8_t> stream;
    EXPECT_EQ(coder.CompressPacket(input, kOnlyPacket, stream), 6);
    // 65, 66, 260, 260, 65 at 9 bits, then three zero bits.
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{0x20, 0x90, 0xA0, 0x90, 0x42, 0x08}));
    EXPECT_TRUE(coder.Dictionary().CodeToBytes(263).empty());

    LzwStream decoder;
    decoder.Start(0);
    std::vector<std::uint8_t> restored;
    EXPECT_EQ(decoder.DecompressPacket(stream, kOnlyPacket, restored), 7);
    EXPECT_EQ(restored, input);
    const auto aba = decoder.Dictionary().CodeToBytes(263);
    EXPECT_EQ(std::string(aba.begin(), aba.end()), "ABA");
}

TEST(LzwStream, SmallInputs) {
    struct Case {
        std::string input;
        std::vector<Code> codes;
        std::vector<std::uint8_t> stream;
    };
    const std::vector<Case> cases = {
        {"AAA", {{65, 9}, {65, 9}, {65, 9}}, {}},  // AA hits the newest entry: coded as a miss
        {"Z", {{90, 9}}, {0x2D, 0x00}},
        {"", {}, {}},
        {"AB", {{65, 9}, {66, 9}}, {}},  // the one-byte prefix left by the miss is coded last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto stream = Compress(Bytes(c.input), 4096, 4096);
        EXPECT_EQ(lzwtest::ListCodes(stream), c.codes);
        if (!c.stream.empty()) {
            EXPECT_EQ(stream, c.stream);
        }
        EXPECT_EQ(stream.size(), (c.codes.size() * 9 + 7) / 8);
        EXPECT_EQ(Decompress(stream, 4096), Bytes(c.input));
    }
}

TEST(LzwStream, Dictionary1024WidensTwiceThenResetsAndStartsAgainAtNineBits) {
    const auto input = test::RandomBytes(3000, 3);
    const auto stream = Compress(input, 1024, 4096);
    const auto codes = lzwtest::ListCodes(stream);
    ASSERT_GT(codes.size(), 770u);
    // Codes for next codes 260 to 511, then 256 at 9 bits; 512 to 1023, then 256 at 10 bits.
    EXPECT_EQ(codes[252], (Code{256, 9}));
    EXPECT_EQ(codes[764].width, 10);
    EXPECT_EQ(codes[765], (Code{256, 10}));
    // The miss that stores code 1024: prefix, the byte as a literal, then 257, at 11 bits.
    EXPECT_EQ(codes[766].width, 11);
    EXPECT_EQ(codes[767].width, 11);
    EXPECT_LT(codes[767].value, 256u);
    EXPECT_EQ(codes[768], (Code{257, 11}));
    EXPECT_EQ(codes[769].width, 9);
    EXPECT_LT(codes[769].value, 256u);
    EXPECT_EQ(Decompress(stream, 4096), input);
}

TEST(LzwStream, ResetOnTheLastByteEndsTheStreamWith257) {
    const auto input = test::RandomBytes(3000, 4);
    // Find the byte that fills the table: code it one byte a packet and watch the resets.
    Recording heard;
    LzwStream coder(heard.Follow(), true);
    coder.Start(1024);
    std::vector<std::uint8_t> ignored;
    std::size_t resetAt = 0;
    for (std::size_t i = 0; i < input.size() && resetAt == 0; ++i) {
        coder.CompressPacket(std::span(input).subspan(i, 1), PacketKind(i == 0, true), ignored);
        if (!heard.lines.empty() && heard.lines.back() == msg::kReset) resetAt = i;
    }
    EXPECT_EQ(coder.Resets(), 1);
    ASSERT_GT(resetAt, 0u);
    const std::vector<std::uint8_t> prefix(input.begin(), input.begin() + resetAt + 1);
    const auto stream = Compress(prefix, 1024, 8192);
    EXPECT_EQ(lzwtest::ListCodes(stream).back(), (Code{257, 11}));
    EXPECT_EQ(Decompress(stream, 8192), prefix);
    EXPECT_EQ(Decompress(stream, 1), prefix);
}

TEST(LzwStream, EmptyLastPacketWritesNothing) {
    const auto input = test::RandomBytes(5000, 5);
    const auto stream = Compress(input, 4096, 4096);
    LzwStream decoder;
    decoder.Start(0);
    std::vector<std::uint8_t> restored;
    decoder.DecompressPacket(stream, kFirstPacket, restored);
    EXPECT_EQ(decoder.DecompressPacket({}, kLastPacket, restored), 0);
    EXPECT_EQ(restored, input);
}

// Widenings and resets are counted whether the run logs them or not; logged, coder and decoder
// give the same lines, one per event.
TEST(LzwStream, CountsWideningsAndResetsAndLogsThemWhenAsked) {
    const auto input = test::RandomBytes(3000, 6);
    const std::vector<std::string> expected = {"Passage à 10 bits", "Passage à 11 bits",
                                               "Vidage du dictionnaire"};
    for (const bool showMessages : {true, false}) {
        SCOPED_TRACE(showMessages);
        Recording coderLog, decoderLog;
        LzwStream coder(coderLog.Follow(), showMessages),
            decoder(decoderLog.Follow(), showMessages);
        coder.Start(1024);
        decoder.Start(0);
        std::vector<std::uint8_t> stream, restored;
        lzwtest::ForEachPacket(input, 4096, [&](auto packet, std::uint8_t kind) {
            coder.CompressPacket(packet, kind, stream);
        });
        lzwtest::ForEachPacket(stream, 4096, [&](auto packet, std::uint8_t kind) {
            decoder.DecompressPacket(packet, kind, restored);
        });
        ASSERT_GE(coder.Widenings() + coder.Resets(), 4);
        EXPECT_EQ(decoder.Widenings(), coder.Widenings());
        EXPECT_EQ(decoder.Resets(), coder.Resets());
        if (!showMessages) {
            EXPECT_TRUE(coderLog.lines.empty());
            EXPECT_TRUE(decoderLog.lines.empty());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>(coderLog.lines.begin(), coderLog.lines.begin() + 3),
                  expected);
        EXPECT_EQ(decoderLog.lines, coderLog.lines);
        EXPECT_EQ(int(coderLog.lines.size()), coder.Widenings() + coder.Resets());
    }
}

TEST(LzwStream, DamagedStreamShowsEachErrorOnceAndGoesOn) {
    // A literal, then codes naming nothing (258), empty entries (300) and a widening too many.
    BitWriter writer;
    writer.Write('A', 9);
    for (int i = 0; i < 5; ++i) writer.Write(258, 9);
    for (int i = 0; i < 3; ++i) writer.Write(300, 9);
    writer.Write('B', 9);
    for (int width = 9; width < 15; ++width) writer.Write(256, width);
    writer.Write('C', 14);
    const auto stream = writer.TakeAllBytes();

    Recording heard;
    LzwStream decoder(heard.Follow());
    decoder.Start(0);
    std::vector<std::uint8_t> restored;
    decoder.DecompressPacket(stream, kOnlyPacket, restored);
    const std::vector<std::string> texts = {msg::kUnresolvedReferences, msg::kEmptyString,
                                            msg::kWidthTooLarge};
    EXPECT_EQ(heard.errors, texts);  // each as it was first met
    EXPECT_EQ(std::string(restored.begin(), restored.end()), "ABC");
    const LzwErrors& errors = decoder.Errors().List();
    ASSERT_EQ(errors.size(), 3u);
    for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].Text, texts[i]);
    EXPECT_EQ(errors[0].Count, 5);
    EXPECT_EQ(errors[1].Count, 8);  // the five codes 258 and the three empty entries
    EXPECT_EQ(errors[2].Count, 1);
    EXPECT_EQ(decoder.Errors().Total(), 5 + 8 + 1);

    const std::string summary = RepeatsSummary(errors);
    EXPECT_EQ(summary.find(msg::kRepeatsHeading), 0u);
    EXPECT_NE(summary.find("« Erreur : Variable S vide. » : 7 fois de plus"), std::string::npos);
    EXPECT_EQ(summary.find(msg::kWidthTooLarge), std::string::npos);  // met once: not repeated
    EXPECT_EQ(RepeatsSummary({{msg::kEmptyString, 1}}), "");
}

// Any byte string fed to the decoder, whole or in packets of any size, decodes without a
// fault and to the same bytes: damaged streams are read as one continuous stream too.
TEST(LzwStream, DecoderSurvivesAnyStream) {
    std::mt19937 random(9);
    const auto valid = Compress(test::RandomBytes(20000, 7), 1024, 4096);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> stream;
        if (round % 2 == 0) {
            stream = test::RandomBytes(random() % 6000, std::uint32_t(round));
        } else {
            stream = valid;
            for (int flips = 1 + random() % 20; flips > 0; --flips)
                stream[random() % stream.size()] ^= std::uint8_t(1u << (random() % 8));
            stream.resize(random() % stream.size());
        }
        const auto whole = Decompress(stream, 8192);
        ASSERT_EQ(Decompress(stream, 1), whole) << round;
        ASSERT_EQ(Decompress(stream, 1 + random() % 100), whole) << round;
    }
}

// The decoder keeps restored bytes where new entries can point at them; on valid streams and
// on damaged ones (unknown and empty codes, too many widenings, a full table without reset),
// in packets of any size, it restores what the plain decoder does and meets the same errors.
TEST(LzwStream, DecoderRestoresWhatThePlainDecoderDoes) {
    std::mt19937 random(13);
    std::vector<std::vector<std::uint8_t>> streams;
    for (const Sample& sample : Samples())
        for (const std::int32_t dictionary : kDictionarySizes)
            streams.push_back(Compress(sample.bytes, dictionary, 4096));
    BitWriter noReset;  // codes past the table's end: entries refused, strings still restored
    noReset.Write('x', 9);
    for (std::int32_t i = 0, width = 9; i < 9000; ++i) {
        if (260 + i >= (1 << width) - 1 && width < 14) noReset.Write(256, width++);
        noReset.Write(std::uint32_t(260 + std::max(0, i - 1 - int(random() % 4))), width);
    }
    streams.push_back(noReset.TakeAllBytes());
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> stream = streams[std::size_t(round) % streams.size()];
        if (round >= 100) {
            for (int flips = 1 + int(random() % 30); flips > 0; --flips)
                stream[random() % stream.size()] ^= std::uint8_t(1u << (random() % 8));
        }
        if (round >= 200) stream = test::RandomBytes(random() % 30000, std::uint32_t(round));
        const lzwtest::Restored expected = lzwtest::ReferenceDecompress(stream);
        for (const std::size_t packet : {std::size_t(8192), std::size_t(1 + random() % 700)}) {
            Recording heard;
            LzwStream decoder(heard.Follow());
            decoder.Start(0);
            std::vector<std::uint8_t> restored;
            lzwtest::ForEachPacket(stream, packet, [&](auto part, std::uint8_t kind) {
                decoder.DecompressPacket(part, kind, restored);
            });
            ASSERT_EQ(restored, expected.bytes) << "round " << round;
            std::vector<std::string> distinct;
            for (const std::string& text : expected.errors)
                if (std::find(distinct.begin(), distinct.end(), text) == distinct.end())
                    distinct.push_back(text);
            ASSERT_EQ(heard.errors, distinct) << "round " << round;
            ASSERT_EQ(decoder.Errors().Total(), std::int64_t(expected.errors.size()));
        }
    }
}

}  // namespace
}  // namespace kav::lzw
