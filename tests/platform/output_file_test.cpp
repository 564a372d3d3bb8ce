// Saves through OutputFile: the earlier file stays until the new one is complete and on disk,
// and the temporary files of killed runs are cleaned up without touching anything else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/binary_file.h"
#include "support/test_support.h"

namespace {

// What the fsync below sees: the kind of each file flushed and the target's bytes at that
// moment; and whether it fails for regular files, as a disk that reports an error would.
struct SyncCall {
    bool folder;
    std::vector<std::uint8_t> target;
};
std::function<void(bool folder)> onSync;
bool failFileSync = false;

}  // namespace

// Stands in for the C library's fsync in this test program.
extern "C" int fsync(int fd) {
    struct stat info {};
    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (onSync) onSync(folder);
    if (failFileSync && !folder) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace kav::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
const Bytes kEarlier = {'a', 'n', 'c', 'i', 'e', 'n'};
const Bytes kNew = {'n', 'o', 'u', 'v', 'e', 'a', 'u', '\n'};

bool Save(const std::string& target, const Bytes& bytes) {
    platform::OutputFile out(target);
    return out.IsOpen() && out.Write(bytes) && out.Commit();
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The temporary files in folder (our prefix).
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : Entries(folder))
        if (name.rfind(".kav-", 0) == 0) names.push_back((folder / name).string());
    return names;
}

// Sets the times of path (not of what a link names) to an hour before now.
void MakeOld(const std::string& path) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(OutputFile, ReplacesTheTargetOnlyWhenCommitted) {
    TempDir dir;
    const std::string target = dir.File("image.jkav");
    WriteFileBytes(target, kEarlier);
    std::ifstream reader(target, std::ios::binary);  // opened on the earlier file

    platform::OutputFile out(target);
    ASSERT_TRUE(out.IsOpen());
    ASSERT_TRUE(out.Write(kNew));
    EXPECT_EQ(ReadFileBytes(target), kEarlier);
    ASSERT_EQ(Temporaries(dir.Path()).size(), 1u);
    ASSERT_TRUE(out.Commit());

    EXPECT_EQ(ReadFileBytes(target), kNew);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"image.jkav"});
    // A new file took the name: whoever had the earlier one open still reads it whole.
    const Bytes stillRead{std::istreambuf_iterator<char>(reader), {}};
    EXPECT_EQ(stillRead, kEarlier);
}

TEST(OutputFile, FlushesTheDataBeforeTheRenameAndTheFolderAfter) {
    TempDir dir;
    const std::string target = dir.File("image.pkav");
    WriteFileBytes(target, kEarlier);
    std::vector<SyncCall> calls;
    onSync = [&](bool folder) { calls.push_back({folder, ReadFileBytes(target)}); };
    const bool saved = Save(target, kNew);
    onSync = nullptr;

    ASSERT_TRUE(saved);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].folder);
    EXPECT_EQ(calls[0].target, kEarlier);
    EXPECT_TRUE(calls[1].folder);
    EXPECT_EQ(calls[1].target, kNew);
}

TEST(OutputFile, AFailedFlushLeavesTheTargetUntouched) {
    TempDir dir;
    const std::string target = dir.File("fichier.wkav");
    WriteFileBytes(target, kEarlier);
    failFileSync = true;
    const bool saved = Save(target, kNew);
    failFileSync = false;

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(target), kEarlier);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"fichier.wkav"});
}

TEST(OutputFile, KeepsThePermissionsOfTheFileItReplaces) {
    const mode_t previousMask = umask(022);
    for (const mode_t mode : {0600, 0640, 0644}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string target = dir.File("image.bmp");
        WriteFileBytes(target, kEarlier);
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(Save(target, kNew));
        EXPECT_EQ(ModeOf(target), mode);
    }
    TempDir dir;
    ASSERT_TRUE(Save(dir.File("new.bmp"), kNew));
    EXPECT_EQ(ModeOf(dir.File("new.bmp")), 0644u);
    umask(previousMask);
}

// What a writer killed midway leaves: its temporary file, complete or not, unlocked.
std::string LeftoverOfAKilledRun(const std::string& target) {
    const pid_t child = fork();
    if (child == 0) {
        platform::OutputFile out(target);
        out.Write(kNew);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = Temporaries(fs::path(target).parent_path());
    EXPECT_EQ(left.size(), 1u);
    return left.empty() ? std::string() : left[0];
}

TEST(OutputFile, TheNextSaveRemovesWhatAKilledRunLeft) {
    TempDir dir;
    const std::string target = dir.File("image.jkav");
    WriteFileBytes(target, kEarlier);
    const std::string leftover = LeftoverOfAKilledRun(target);
    ASSERT_FALSE(leftover.empty());
    EXPECT_EQ(ReadFileBytes(target), kEarlier);

    // Made during this run, it might belong to a writer of this run: kept.
    ASSERT_TRUE(Save(dir.File("autre.jkav"), kNew));
    {
        platform::OutputFile out(target);
        EXPECT_TRUE(fs::exists(leftover));
    }
    // From an earlier run: the next save of the same target removes it.
    MakeOld(leftover);
    ASSERT_TRUE(Save(dir.File("autre.jkav"), kNew));
    EXPECT_TRUE(fs::exists(leftover));
    ASSERT_TRUE(Save(target, kNew));
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"autre.jkav", "image.jkav"}));
}

TEST(OutputFile, AWriterAtWorkKeepsItsTemporaryFile) {
    TempDir dir;
    const std::string target = dir.File("image.rkav");
    platform::OutputFile first(target);
    ASSERT_TRUE(first.Write(kEarlier));
    const std::vector<std::string> temporaries = Temporaries(dir.Path());
    ASSERT_EQ(temporaries.size(), 1u);
    MakeOld(temporaries[0]);  // as old as a leftover, but locked by its writer

    ASSERT_TRUE(Save(target, kNew));
    EXPECT_TRUE(fs::exists(temporaries[0]));
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(ReadFileBytes(target), kEarlier);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"image.rkav"});
}

TEST(OutputFile, CleanupLeavesAloneWhatIsNotALeftoverOfThisTarget) {
    TempDir dir;
    const std::string target = dir.File("photo.jkav");
    struct Case {
        const char* name;
        const char* why;
        std::function<void(const std::string& path)> make;
    };
    auto file = [](const std::string& path) { WriteFileBytes(path, kEarlier); };
    int held = -1;
    const std::vector<Case> cases = {
        {".kav-autre.jkav.a1B2c3.tmp", "another target", file},
        {".kav-photo.jkav.a1B2c.tmp", "five random characters", file},
        {".kav-photo.jkav.a1-2c3.tmp", "not a letter or digit", file},
        {".kav-photo.jkav.a1B2c3.tmp~", "another ending", file},
        {"photo.jkav.a1B2c3.tmp", "not our prefix", file},
        {".kav-photo.jkav.D1r000.tmp", "a folder",
         [](const std::string& path) { fs::create_directory(path); }},
        {".kav-photo.jkav.L1nk00.tmp", "a link to a file of the user",
         [&](const std::string& path) {
             file(dir.File("precious"));
             fs::create_symlink(dir.File("precious"), path);
         }},
        {".kav-photo.jkav.L0ck00.tmp", "locked by a writer",
         [&](const std::string& path) {
             file(path);
             held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
             ASSERT_EQ(flock(held, LOCK_EX), 0);
         }},
        {".kav-photo.jkav.Other0.tmp", "another user's",
         [](const std::string& path) {
             WriteFileBytes(path, kEarlier);
             if (geteuid() == 0) {
                 ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.make(dir.File(c.name));
        MakeOld(dir.File(c.name));
    }
    const std::set<std::string> before = Entries(dir.Path());
    ASSERT_TRUE(Save(target, kNew));
    std::set<std::string> expected = before;
    expected.insert("photo.jkav");
    if (geteuid() != 0) expected.erase(".kav-photo.jkav.Other0.tmp");  // ours after all
    EXPECT_EQ(Entries(dir.Path()), expected);
    EXPECT_EQ(ReadFileBytes(dir.File("precious")), kEarlier);
    close(held);
}

}  // namespace
}  // namespace kav::test
