// `kav convert`, `kav info` and `kav compare` as a script sees them: the exit status and what
// comes out on standard error when a file is refused or missing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "image/bitmap.h"
#include "image/messages.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunCommand(int (*command)(std::span<const std::string>), std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command(args);
    return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

TEST(PictureCommands, FailuresNameWhatHappenedOnOneLine) {
    test::TempDir dir;
    const std::string good = dir.File("good.bmp"), missing = dir.File("missing.bmp");
    ASSERT_TRUE(SaveBitmap(good, test::MakeNoiseImage(5, 4)));
    test::WriteFileBytes(dir.File("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    const std::string noSuchFile = std::strerror(ENOENT);
    struct Case {
        const char* what;
        int (*command)(std::span<const std::string>);
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"missing input",
         RunConvert,
         {missing, dir.File("out.pkav")},
         "kav: Impossible d'ouvrir le fichier « " + missing + " » : " + noSuchFile + "\n"},
        {"missing input of info",
         RunInfo,
         {missing},
         "kav: Impossible d'ouvrir le fichier « " + missing + " » : " + noSuchFile + "\n"},
        {"missing second picture",
         RunCompare,
         {good, missing},
         "kav: Impossible d'ouvrir le fichier « " + missing + " » : " + noSuchFile + "\n"},
        {"refused input",
         RunConvert,
         {dir.File("text.bmp"), dir.File("out.pkav")},
         std::string("kav: ") + msg::kFormatNotSupported + "\n"},
        {"output folder missing",
         RunConvert,
         {good, dir.File("none/out.bmp")},
         "kav: Impossible d'écrire le fichier « " + dir.File("none/out.bmp") +
             " » : " + noSuchFile + "\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCommand(c.command, c.args);
        EXPECT_EQ(outcome.status, kFailure) << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
    }
}

// A bitmap that ends before its last row still converts, the rest black, as the workbench
// still shows it.
TEST(PictureCommands, ATruncatedPictureStillConverts) {
    test::TempDir dir;
    ASSERT_TRUE(SaveBitmap(dir.File("whole.bmp"), test::MakeNoiseImage(5, 4)));
    std::vector<std::uint8_t> bytes = test::ReadFileBytes(dir.File("whole.bmp"));
    bytes.resize(bytes.size() - 20);
    bytes[2] = std::uint8_t(bytes.size());  // the size field matches the file on disk
    test::WriteFileBytes(dir.File("cut.bmp"), bytes);
    const Outcome outcome = RunCommand(RunConvert, {dir.File("cut.bmp"), dir.File("out.pkav")});
    EXPECT_EQ(outcome.status, kSuccess) << outcome.err;
    EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace kav::cli
