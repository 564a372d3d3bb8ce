#include "platform/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>

namespace kav::platform {
namespace {

// The numbers of the name pattern: 1000 to 9998, 8999 names per prefix.
constexpr int kFirstNumber = 1000;
constexpr int kNumberCount = 8999;

// Every temporary file still alive, so that those whose handles outlive main are removed at
// exit. Never destroyed, so that handles released during static destruction still find it.
// Each file is removed only by the process that made it (a forked child leaves its parent's).
class LiveFiles {
  public:
    static LiveFiles& Get() {
        static LiveFiles* files = [] {
            auto* created = new LiveFiles;
            std::atexit([] { Get().RemoveAll(); });
            return created;
        }();
        return *files;
    }
    void Add(const std::string& path) {
        std::lock_guard lock(mutex_);
        paths_[path] = getpid();
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        const auto found = paths_.find(path);
        if (found == paths_.end()) return;
        if (found->second == getpid()) unlink(path.c_str());
        paths_.erase(found);
    }
    void RemoveAll() {
        std::lock_guard lock(mutex_);
        const pid_t self = getpid();
        for (const auto& [path, creator] : paths_)
            if (creator == self) unlink(path.c_str());
        paths_.clear();
    }

  private:
    std::mutex mutex_;
    std::map<std::string, pid_t> paths_;
};

int RandomNumber() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, kNumberCount - 1)(generator);
}

}  // namespace

struct TempFile::Owner {
    explicit Owner(std::string p) : path(std::move(p)) { LiveFiles::Get().Add(path); }
    ~Owner() { LiveFiles::Get().Remove(path); }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    const std::string path;
};

const std::string& TempFile::Path() const {
    static const std::string none;
    return owner_ ? owner_->path : none;
}

bool EnsurePrivateFolder(const std::string& path) {
    if (path.empty()) return false;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // O_NOFOLLOW refuses a link in place of the folder; the checks then hold for what we opened.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    if (ok && (info.st_mode & 077) != 0) ok = fchmod(fd, 0700) == 0;
    close(fd);
    return ok;
}

std::string TempFolderName() {
    std::error_code error;
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    if (error) return {};
    return (system / ("kav-" + std::to_string(geteuid()))).string();
}

std::string TempFolder() {
    const std::string folder = TempFolderName();
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

TempFileWriter::TempFileWriter(const std::string& prefix) : folder_(TempFolderName()) {
    errno = 0;
    if (EnsurePrivateFolder(folder_))
        Create(prefix);
    else
        error_ = errno != 0 ? errno : EACCES;  // a folder of another user, or a link
}

TempFileWriter::TempFileWriter(const std::string& folder, const std::string& prefix)
    : folder_(folder) {
    if (folder.empty())
        error_ = ENOENT;
    else
        Create(prefix);
}

void TempFileWriter::Create(const std::string& prefix) {
    // Start at a random number and take the next free one: every name is tried once at most.
    const int start = RandomNumber();
    for (int i = 0; i < kNumberCount; ++i) {
        const int number = kFirstNumber + (start + i) % kNumberCount;
        std::string path = folder_ + "/" + prefix + std::to_string(number) + ".tmp";
        fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            file_.owner_ = std::make_shared<const TempFile::Owner>(std::move(path));
            error_ = 0;
            return;
        }
        error_ = errno;
        if (error_ != EEXIST) return;
    }
}

TempFileWriter::~TempFileWriter() {
    Close();
}

std::size_t TempFileWriter::Write(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

bool TempFileWriter::Close() {
    if (fd_ < 0) return true;
    const bool ok = close(fd_) == 0;
    if (!ok) error_ = errno;
    fd_ = -1;
    return ok;
}

}  // namespace kav::platform
