// The kav program never writes over what it reads: every command that writes refuses an output
// that is one of its inputs, however the path is spelt (as given, relative to the working
// folder, through a symbolic link or a hard link), with status 1, a message naming the output,
// and the input untouched. And a missing file or a folder given as a picture is said as such.
#include <gtest/gtest.h>

#include <filesystem>

#include "image/bitmap.h"
#include "support/program_run.h"
#include "support/test_support.h"

namespace kav::test {
namespace {

namespace fs = std::filesystem;

const std::string kKav = KAV_PROGRAM;

// The files every command reads: two pictures, their RKAV and WKAV forms, and a text.
void MakeInputs(const TempDir& dir) {
    ASSERT_TRUE(SaveBitmap(dir.File("a.bmp"), MakePhotoLikeImage(37, 21, 3)));
    ASSERT_TRUE(SaveBitmap(dir.File("b.bmp"), MakePhotoLikeImage(37, 21, 4)));
    const std::vector<std::uint8_t> text(5000, 'k');
    WriteFileBytes(dir.File("t.txt"), text);
    ASSERT_EQ(RunProgram(kKav, {"convert", "a.bmp", "a.rkav"}, dir.Path()).status, 0);
    ASSERT_EQ(RunProgram(kKav, {"lzw", "compress", "t.txt", "t.wkav"}, dir.Path()).status, 0);
}

// How the output names the input.
enum class Spelling { AsGiven, Relative, SymbolicLink, HardLink };

struct Case {
    const char* what;
    std::vector<std::string> args;  // "@" stands for the output
    const char* input;              // the file the output names
    const char* outputExtension;    // the one kav needs to accept the output's kind
};

const Case kCases[] = {
    {"convert a picture", {"convert", "a.bmp", "@"}, "a.bmp", ".bmp"},
    {"convert a bitmap to RKAV", {"convert", "a.bmp", "@"}, "a.bmp", ".rkav"},
    {"convert RKAV to a bitmap", {"convert", "a.rkav", "@"}, "a.rkav", ".bmp"},
    {"lzw compress", {"lzw", "compress", "t.txt", "@"}, "t.txt", ".txt"},
    {"lzw decompress", {"lzw", "decompress", "t.wkav", "@"}, "t.wkav", ".wkav"},
    {"compare --diff", {"compare", "a.bmp", "b.bmp", "--diff", "@"}, "b.bmp", ".bmp"},
    {"explain --map", {"explain", "a.bmp", "--technique", "jkav", "--map", "@"}, "a.bmp", ".bmp"},
};

// The output's path for spelling, made in dir when it is a link.
std::string Output(const TempDir& dir, const Case& c, Spelling spelling) {
    const std::string link = std::string("link") + c.outputExtension;
    switch (spelling) {
        case Spelling::AsGiven:
            return dir.File(c.input);
        case Spelling::Relative:
            return std::string("./") + c.input;
        case Spelling::SymbolicLink:
            fs::create_symlink(c.input, dir.File(link));
            return link;
        case Spelling::HardLink:
            fs::create_hard_link(dir.File(c.input), dir.File(link));
            return link;
    }
    return {};
}

std::vector<std::string> Listing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputOverInput, EveryWritingCommandRefusesItsOwnInput) {
    for (const Case& c : kCases)
        for (Spelling spelling :
             {Spelling::AsGiven, Spelling::Relative, Spelling::SymbolicLink, Spelling::HardLink}) {
            const TempDir dir;
            MakeInputs(dir);
            const std::string output = Output(dir, c, spelling);
            const auto before = ReadFileBytes(dir.File(c.input));
            const auto listing = Listing(dir);
            std::vector<std::string> args = c.args;
            for (std::string& arg : args)
                if (arg == "@") arg = output;

            const ProgramOutcome run = RunProgram(kKav, args, dir.Path());
            const std::string what = std::string(c.what) + ", spelling " +
                                     std::to_string(int(spelling)) + ": " + run.err;
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_NE(run.err.find("« " + output + " » est à la fois l'entrée et la sortie"),
                      std::string::npos)
                << what;
            EXPECT_EQ(ReadFileBytes(dir.File(c.input)), before) << what;
            EXPECT_EQ(Listing(dir), listing) << what;  // no file made, none left behind
        }
}

// The control: another output beside the input is written as before.
TEST(OutputOverInput, AnotherFileBesideTheInputIsWritten) {
    for (const Case& c : kCases) {
        const TempDir dir;
        MakeInputs(dir);
        std::vector<std::string> args = c.args;
        const std::string output = std::string("other") + c.outputExtension;
        for (std::string& arg : args)
            if (arg == "@") arg = output;
        const ProgramOutcome run = RunProgram(kKav, args, dir.Path());
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_TRUE(fs::exists(dir.File(output))) << c.what;
    }
}

TEST(UnreadableInput, MissingFilesAndFoldersAreSaidAsSuch) {
    const TempDir dir;
    fs::create_directory(dir.File("pictures"));
    struct Row {
        std::vector<std::string> args;
        const char* said;
    };
    const Row rows[] = {
        {{"bench", "nope"}, "le fichier « nope » n'existe pas"},
        {{"explain", "nope", "--technique", "jkav"}, "le fichier « nope » n'existe pas"},
        {{"explain", "pictures", "--technique", "jkav"}, "« pictures » est un dossier"},
        {{"info", "pictures"}, "« pictures » est un dossier"},
        {{"convert", "nope", "x.bmp"}, "le fichier « nope » n'existe pas"},
        {{"compare", "pictures", "nope"}, "« pictures » est un dossier"},
    };
    for (const Row& row : rows) {
        const ProgramOutcome run = RunProgram(kKav, row.args, dir.Path());
        EXPECT_NE(run.status, 0) << row.args[0];
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.args[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("type de fichier non reconnu"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace kav::test
