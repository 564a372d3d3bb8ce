// `kav convert`, `kav info` and `kav compare` as a script sees them: the exit status and what
// comes out on standard error when a file is refused or missing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "image/bitmap.h"
#include "image/messages.h"
#include "pkav/pkav.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

// What one command call returned and printed.
struct Outcome {
    int status;
    std::string out, err;
};

// Calls the command function directly, capturing standard output and standard error around it with
// googletest's internal capture.
Outcome RunCommand(int (*command)(std::span<const std::string>), std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command(args);
    return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

// Each refusal must give status kFailure, exactly the expected single line on standard error, and
// nothing on standard output.
TEST(PictureCommands, FailuresNameWhatHappenedOnOneLine) {
    test::TempDir dir;
    const std::string good = dir.File("good.bmp"), missing = dir.File("missing.bmp");
    ASSERT_TRUE(SaveBitmap(good, test::MakeNoiseImage(5, 4)));
    test::WriteFileBytes(dir.File("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    test::WriteFileBytes(dir.File("empty.jkav"), {});
    // The system's own text for a missing file, so the expected messages match the platform the
    // test runs on.
    const std::string noSuchFile = std::strerror(ENOENT);
    struct Case {
        const char* what;
        int (*command)(std::span<const std::string>);
        std::vector<std::string> args;
        std::string err;
    };
    // A missing file names its path and the system error. A refused or empty file names its path
    // and the reader's message. A missing output folder fails at writing.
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
         "kav: « " + dir.File("text.bmp") + " » : " + msg::kFormatNotSupported + "\n"},
        {"empty coded picture",
         RunConvert,
         {dir.File("empty.jkav"), dir.File("x.bmp")},
         "kav: « " + dir.File("empty.jkav") + " » : " + msg::kWrongFileType + "\n"},
        {"empty coded picture described",
         RunInfo,
         {dir.File("empty.jkav")},
         "kav: « " + dir.File("empty.jkav") + " » : " + msg::kWrongFileType + "\n"},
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

// A picture that ends before its last row still converts, the rest black (or decoded from
// nothing), as the workbench still shows it; and, as the workbench does, says so.
TEST(PictureCommands, ATruncatedPictureStillConvertsWithTheWorkbenchsWarning) {
    test::TempDir dir;
    const sImage picture = test::MakeNoiseImage(24, 16);
    ASSERT_TRUE(SaveBitmap(dir.File("whole.bmp"), picture));
    std::vector<std::uint8_t> bytes = test::ReadFileBytes(dir.File("whole.bmp"));
    // Drops the last 20 bytes, so the pixel data stops before its end.
    bytes.resize(bytes.size() - 20);
    // Bytes 2 and 3 are the low half of the little-endian file size; the high half stays zero
    // while the file is under 65536 bytes.
    bytes[2] = std::uint8_t(bytes.size());
    bytes[3] = std::uint8_t(bytes.size() >> 8);  // the size field matches the file on disk
    test::WriteFileBytes(dir.File("cut.bmp"), bytes);
    ASSERT_EQ(RunCommand(RunConvert, {dir.File("whole.bmp"), dir.File("whole.jkav")}).status,
              kSuccess);
    bytes = test::ReadFileBytes(dir.File("whole.jkav"));
    // Half of a JKAV file, cut off mid-stream.
    bytes.resize(bytes.size() / 2);
    test::WriteFileBytes(dir.File("cut.jkav"), bytes);
    // Both the bitmap reader and the JKAV reader must still succeed and give the warning.
    for (const char* name : {"cut.bmp", "cut.jkav"}) {
        const std::string path = dir.File(name);
        const Outcome outcome = RunCommand(RunConvert, {path, dir.File("out.pkav")});
        EXPECT_EQ(outcome.status, kSuccess) << outcome.err;
        // The warning goes to standard error even though the status is success.
        EXPECT_EQ(outcome.err, "kav: Le fichier " + path +
                                   " se termine avant la fin de l'image : la partie manquante "
                                   "n'a pas pu être lue.\n");
        sImage written;
        // The PKAV written keeps the full width of 24.
        ASSERT_TRUE(LoadPKAV(dir.File("out.pkav"), written)) << name;
        EXPECT_EQ(written.Width, 24) << name;
    }
}

}  // namespace
}  // namespace kav::cli
