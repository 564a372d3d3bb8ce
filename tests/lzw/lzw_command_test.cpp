/*
 * Runs the lzw command through RunLzw with stdout and stderr captured, on files in a temporary
 * directory. It covers a compress and decompress round trip with its printed gain, and command
 * lines refused with a usage or failure status and no output file. It also covers a damaged file
 * that fails with the decoder's messages, and the help text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "lzw/messages.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Both streams are captured before the call and read back after it, whatever status it returns.
Outcome RunKav(std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunLzw(args);
    return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

class LzwCommand : public ::testing::Test {
  protected:
    test::TempDir dir;
    // Members initialise in declaration order, so dir exists before the three paths are made
    // inside it.
    std::string in = dir.File("in.txt"), wkav = dir.File("in.wkav"), back = dir.File("back.txt");
};

TEST_F(LzwCommand, RoundTripPrintsTheGain) {
    std::vector<std::uint8_t> data;
    // 4000 bytes repeating a nine-byte pattern, so the coder meets long repeated strings.
    for (int i = 0; i < 4000; ++i) data.push_back(std::uint8_t("abcabcabd"[i % 9]));
    test::WriteFileBytes(in, data);
    const Outcome compressed =
        RunKav({"compress", in, wkav, "--dictionary", "1024", "--packet", "7"});
    EXPECT_EQ(compressed.status, kSuccess) << compressed.err;
    // The gain counts the file minus its 8 header bytes, in whole percent by integer division: a
    // 1008-byte file has 1000 coded bytes and prints 75%.
    const auto coded = std::int64_t(std::filesystem::file_size(wkav)) - 8;
    EXPECT_EQ(compressed.out,
              "Gain de compression : " + std::to_string((4000 - coded) * 100 / 4000) + "%\n");
    EXPECT_EQ(test::ReadFileBytes(wkav)[5], 0x04);

    // Decompressed in one-byte packets, with the option given in the --packet=1 form, and still
    // restored byte for byte.
    const Outcome restored = RunKav({"decompress", wkav, back, "--packet=1"});
    EXPECT_EQ(restored.status, kSuccess) << restored.err;
    // rfind at position 0 checks that the output starts with the gain text.
    EXPECT_EQ(restored.out.rfind("Gain de compression : ", 0), 0u);
    EXPECT_EQ(test::ReadFileBytes(back), data);
}

TEST_F(LzwCommand, RefusesBadCommandLinesBeforeRunning) {
    test::WriteFileBytes(in, {1, 2, 3});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;  // a part of the message
    };
    // Packet sizes 0, 8193 and non-numeric are refused, and so are dictionary 3000, --dictionary
    // with decompress, a missing output, and an unknown or absent command. A three-byte text file
    // given to decompress and a missing input fail at run time instead of as usage errors.
    const std::vector<Case> cases = {
        {{"compress", in, wkav, "--packet", "0"}, kUsage, lzw::msg::kBadPacketSize},
        {{"compress", in, wkav, "--packet", "8193"}, kUsage, lzw::msg::kBadPacketSize},
        {{"decompress", in, wkav, "--packet", "abc"}, kUsage, lzw::msg::kBadPacketSize},
        {{"compress", in, wkav, "--dictionary", "3000"}, kUsage, lzw::msg::kBadDictionarySize},
        {{"decompress", in, wkav, "--dictionary", "1024"}, kUsage, "--dictionary"},
        {{"compress", in}, kUsage, "ENTRÉE et SORTIE"},
        {{"squeeze", in, wkav}, kUsage, "compress ou decompress"},
        {{}, kUsage, "compress ou decompress"},
        {{"decompress", in, wkav}, kFailure, lzw::msg::kNotWkav},
        // A missing input is named, with the system's reason.
        {{"compress", dir.File("none"), wkav},
         kFailure,
         "kav: Impossible d'ouvrir le fichier « " + dir.File("none") + " » : "},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunKav(c.args);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
        // This test never creates wkav, so any refused case that wrote it would show here.
        EXPECT_FALSE(std::filesystem::exists(wkav));
    }
}

// The decoder's errors come out each once, then the count of their repeats, and the run fails
// without a gain.
TEST_F(LzwCommand, ADamagedFileFailsWithTheDecodersMessages) {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 20000; ++i) data.push_back(std::uint8_t("abcdefgh \n"[(i * 7919) % 10]));
    test::WriteFileBytes(in, data);
    ASSERT_EQ(RunKav({"compress", in, wkav}).status, kSuccess);
    std::vector<std::uint8_t> bytes = test::ReadFileBytes(wkav);
    // XOR 0x5A on every 50th byte from offset 100 damages the codes and leaves the first 100
    // bytes, header included, intact.
    for (std::size_t i = 100; i < bytes.size(); i += 50) bytes[i] ^= 0x5A;
    test::WriteFileBytes(wkav, bytes);

    const Outcome outcome = RunKav({"decompress", wkav, back});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    EXPECT_EQ(outcome.err.rfind("kav: ", 0), 0u) << outcome.err;
    // The repeats heading must appear as well as the first messages.
    EXPECT_NE(outcome.err.find(std::string("kav: ") + lzw::msg::kRepeatsHeading), std::string::npos)
        << outcome.err;
}

TEST_F(LzwCommand, HelpDescribesBothCommands) {
    // Both the top-level help and compress's help must describe both subcommands.
    for (const auto& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"compress", "--help"}}) {
        const Outcome outcome = RunKav(args);
        EXPECT_EQ(outcome.status, kSuccess);
        EXPECT_NE(outcome.out.find("kav lzw compress"), std::string::npos);
        EXPECT_NE(outcome.out.find("kav lzw decompress"), std::string::npos);
    }
}

}  // namespace
}  // namespace kav::cli
