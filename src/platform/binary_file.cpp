#include "platform/binary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace kav::platform {
namespace {
constexpr std::size_t kStreamBuffer = 1 << 16;

// Temporary names: kTempPrefix + target name + "." + kRandomLength letters or digits +
// kTempSuffix, within the longest name a folder entry may have.
constexpr const char* kTempPrefix = ".kav-";
constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kRandomLength = 6;
constexpr std::size_t kLongestName = 255;

// When this program started, by the clock that stamps files (read before main), so that a
// temporary file last written earlier can only be a leftover of another run.
const timespec kRunStart = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string FolderOf(const std::string& path) {
    const std::size_t start = NameStart(path);
    return start == 0 ? std::string(".") : path.substr(0, start);
}

std::string PathBeside(const std::string& path, const std::string& name) {
    return path.substr(0, NameStart(path)) + name;
}

// The temporary name of path up to its random part. A long target name is cut so that the
// whole name stays within the limit.
std::string TemporaryStem(const std::string& path) {
    const std::size_t room =
        kLongestName - std::strlen(kTempPrefix) - 1 - kRandomLength - std::strlen(kTempSuffix);
    return kTempPrefix + path.substr(NameStart(path), room) + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view stem) {
    const std::string_view suffix = kTempSuffix;
    if (name.size() != stem.size() + kRandomLength + suffix.size() || !name.starts_with(stem) ||
        !name.ends_with(suffix))
        return false;
    for (const char c : name.substr(stem.size(), kRandomLength))
        if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z'))
            return false;
    return true;
}

bool BeforeRunStart(const timespec& t) {
    return t.tv_sec < kRunStart.tv_sec ||
           (t.tv_sec == kRunStart.tv_sec && t.tv_nsec < kRunStart.tv_nsec);
}

// Removes the entry name of folder if it is a leftover temporary file: a regular file of this
// user (never a link), last written before this run, that no one holds locked.
void RemoveIfLeftover(int folder, const char* name) {
    struct stat seen {};
    if (fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != geteuid() || !BeforeRunStart(seen.st_mtim))
        return;
    const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    if (fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlinkat(folder, name, 0);
    close(fd);
}

void RemoveLeftovers(const std::string& folder, const std::string& stem) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir))
        if (IsTemporaryName(entry->d_name, stem)) RemoveIfLeftover(dirfd(dir), entry->d_name);
    closedir(dir);
}

// The permissions of the new file: those of the file it replaces, or what a plain create
// gives (0666 less the umask).
mode_t NewFileMode(const std::string& target) {
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 0777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes a rename in folder durable. Best effort: the new file is in place already, and some
// file systems cannot flush a folder.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

InputFile::InputFile(const std::string& path) {
    // Opened without blocking, so that a named pipe or a device never stalls a reader; only
    // regular files are files to decode.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_.reset(fdopen(fd, "rb"));
    if (!file_) {
        error_ = errno;
        close(fd);
        return;
    }
    std::setvbuf(file_.get(), nullptr, _IOFBF, kStreamBuffer);
    if (std::fseek(file_.get(), 0, SEEK_END) == 0) size_ = ftello(file_.get());
    std::fseek(file_.get(), 0, SEEK_SET);
}

std::size_t InputFile::Read(std::span<std::uint8_t> buffer) {
    if (!file_ || buffer.empty()) return 0;
    return std::fread(buffer.data(), 1, buffer.size(), file_.get());
}

bool InputFile::Seek(std::int64_t offset) {
    return file_ && fseeko(file_.get(), offset, SEEK_SET) == 0;
}

std::int64_t InputFile::Tell() const {
    return file_ ? ftello(file_.get()) : -1;
}

OutputFile::OutputFile(const std::string& path) : target_(path) {
    const std::string stem = TemporaryStem(path);
    RemoveLeftovers(FolderOf(path), stem);
    std::string pattern = PathBeside(path, stem) + std::string(kRandomLength, 'X') + kTempSuffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemps(name.data(), int(std::strlen(kTempSuffix)), O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temporary_ = name.data();
    // Held until the file is renamed or removed: a writer killed meanwhile releases it, which
    // is how a later run tells its leftover from the file of a writer still at work.
    flock(fd, LOCK_EX);
    fchmod(fd, NewFileMode(path));
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        unlink(temporary_.c_str());
        close(fd);
        return;
    }
    std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (!file_) return;
    unlink(temporary_.c_str());
    std::fclose(file_);
    file_ = nullptr;
}

// Keeps the first failure's errno (EIO when the system gave none).
void OutputFile::Failed() {
    if (ok_ || error_ == 0) error_ = errno != 0 ? errno : EIO;
    ok_ = false;
}

bool OutputFile::Write(std::span<const std::uint8_t> bytes) {
    if (!Ok()) return false;
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        Failed();
    return ok_;
}

bool OutputFile::Seek(std::int64_t offset) {
    if (!Ok()) return false;
    errno = 0;
    if (fseeko(file_, offset, SEEK_SET) != 0) Failed();
    return ok_;
}

bool OutputFile::Commit() {
    if (!file_) return false;
    errno = 0;
    if (ok_ && std::fflush(file_) != 0) Failed();
    errno = 0;
    if (ok_ && fsync(fileno(file_)) != 0) Failed();
    errno = 0;
    if (ok_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) Failed();
    if (!ok_) unlink(temporary_.c_str());
    // Closed after the rename so that the lock covers the temporary name to its end; the data
    // is on disk by then, so a failing close loses nothing.
    std::fclose(file_);
    file_ = nullptr;
    if (ok_) SyncFolder(FolderOf(target_));
    return ok_;
}

}  // namespace kav::platform
