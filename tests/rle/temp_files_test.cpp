// The temporary packet files: where and how they are made, and when they go.
#include "platform/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "rle/rle.h"
#include "support/test_support.h"

namespace kav {
namespace {

namespace fs = std::filesystem;
using platform::EnsurePrivateFolder;
using platform::TempFile;
using platform::TempFileWriter;
using test::TempDir;

// Reads with lstat so that a link reports its own mode, not its target's; the 07777 mask drops the
// file-type bits, so the result compares directly with 0600 or 0700. A failed lstat is reported
// and yields 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A writer given only a prefix puts its file in platform::TempFolder(), whose last part is kav-
// plus the effective user id, and names it prefix, four digits, .tmp, numbered 1000 to 9998;
// rlH1234.tmp, for example, captures 1234 in number[1].
TEST(TempFiles, AreNamedByThePatternInAPrivateFolder) {
    TempFileWriter writer("rlH");
    ASSERT_TRUE(writer.IsOpen());
    const fs::path path = writer.Path();
    EXPECT_EQ(path.parent_path().string(), platform::TempFolder());
    EXPECT_EQ(path.parent_path().filename().string(), "kav-" + std::to_string(geteuid()));
    std::smatch number;
    const std::string name = path.filename().string();
    ASSERT_TRUE(std::regex_match(name, number, std::regex("rlH([0-9]{4})\\.tmp")));
    EXPECT_GE(std::stoi(number[1]), 1000);
    EXPECT_LE(std::stoi(number[1]), 9998);
    EXPECT_EQ(ModeOf(path.string()), 0600u);
    EXPECT_EQ(ModeOf(path.parent_path().string()), 0700u);
}

// Copies of a TempFile share one file, removed only when the last copy lets go: kept outlives the
// writer's scope, and clearing kept while second still holds it leaves the file in place.
TEST(TempFiles, LastCopyRemovesTheFile) {
    TempFile kept;
    std::string path;
    {
        TempFileWriter writer("drlH");
        path = writer.Path();
        const std::uint8_t bytes[] = {1, 2, 3};
        EXPECT_EQ(writer.Write(bytes), 3u);
        kept = writer.File();
    }
    EXPECT_TRUE(fs::exists(path));
    TempFile second = kept;
    kept = TempFile();
    EXPECT_TRUE(fs::exists(path));
    second = TempFile();
    EXPECT_FALSE(fs::exists(path));
}

// Records share their packet file the same way: encoding again into r gives it a new file, while
// copy still holds the first, which goes only when copy is overwritten.
TEST(TempFiles, ReplacingARecordRemovesItsFile) {
    const sImage image = test::MakeNoiseImage(4, 4);
    TRLE r;
    ASSERT_TRUE(RLEHorz(image.Pixels, r, 4, 4, 2));
    const std::string first = r.TempName;
    TRLE copy = r;
    ASSERT_TRUE(RLEVert(image.Pixels, r, 4, 4, 2));
    EXPECT_TRUE(fs::exists(first));  // the copy still names it
    copy = r;
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(r.TempName));
}

// The child leaks a record that nothing deletes and leaves by std::exit, so only removal at normal
// program end can delete its file; its failure paths use _exit with codes 3 and 2, which the
// status check turns into a failed test.
TEST(TempFiles, LeftoversAreRemovedWhenTheProgramEnds) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A record that is never released, as a window's would be.
        static TRLE* leaked = new TRLE;
        const sImage image = test::MakeNoiseImage(3, 3);
        if (!RLEHorz(image.Pixels, *leaked, 3, 3, 2)) _exit(3);
        const std::string path = leaked->TempName + "\n";
        if (write(pipeEnds[1], path.data(), path.size()) < 0) _exit(2);
        std::exit(0);
    }
    // Closing the parent's write end lets read see end of file if the child dies before its
    // newline, so the loop cannot hang.
    close(pipeEnds[1]);
    std::string path;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') path += c;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(fs::exists(path)) << path;
}

// Names already taken, by files or by links, are passed over; links are never followed.
TEST(TempFiles, TakeTheOneFreeNumber) {
    TempDir dir;
    const std::string folder = dir.File("private");
    ASSERT_TRUE(EnsurePrivateFolder(folder));
    const std::string target = dir.File("target");
    std::ofstream(target) << "untouched";
    // Fills every number from 1000 to 9998 but 4321: odd numbers become links to target and even
    // ones plain files, so the writer must pass over both kinds.
    for (int n = 1000; n <= 9998; ++n) {
        if (n == 4321) continue;
        const std::string name = folder + "/rlV" + std::to_string(n) + ".tmp";
        if (n % 2)
            fs::create_symlink(target, name);
        else
            std::ofstream{name};
    }
    TempFileWriter writer(folder, "rlV");
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_EQ(writer.Path(), folder + "/rlV4321.tmp");
    const std::uint8_t bytes[] = {'x'};
    writer.Write(bytes);
    // Had the write followed a link, target would no longer read untouched.
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "untouched");

    TempFileWriter none(folder, "rlV");  // every name is taken now
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.Path(), "");
}

// EnsurePrivateFolder must create a missing folder as 0700 and tighten an open one to 0700, but
// refuse a link to a good folder, a plain file, a folder owned by another user and the empty path.
TEST(TempFiles, PrivateFolderIsCheckedAndTightened) {
    TempDir dir;
    const std::string made = dir.File("made");
    EXPECT_TRUE(EnsurePrivateFolder(made));
    EXPECT_EQ(ModeOf(made), 0700u);

    const std::string open = dir.File("open");
    fs::create_directory(open);
    chmod(open.c_str(), 0777);
    EXPECT_TRUE(EnsurePrivateFolder(open));
    EXPECT_EQ(ModeOf(open), 0700u);

    const std::string link = dir.File("link");
    fs::create_directory_symlink(made, link);
    EXPECT_FALSE(EnsurePrivateFolder(link));

    const std::string file = dir.File("file");
    std::ofstream{file};
    EXPECT_FALSE(EnsurePrivateFolder(file));

    // A folder that belongs to someone else.
    std::string foreign = "/";
    // Root owns /, so when the test runs as root it makes its own folder and gives it to uid
    // 12345.
    if (geteuid() == 0) {
        foreign = dir.File("foreign");
        fs::create_directory(foreign);
        ASSERT_EQ(chown(foreign.c_str(), 12345, 12345), 0);
    }
    EXPECT_FALSE(EnsurePrivateFolder(foreign));
    EXPECT_FALSE(EnsurePrivateFolder(""));
}

}  // namespace
}  // namespace kav
