#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kav::platform {
namespace {
constexpr std::size_t kStreamBuffer = 1 << 16;
}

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

std::int64_t InputFile::Tell() const { return file_ ? ftello(file_.get()) : -1; }

OutputFile::OutputFile(const std::string& path) : target_(path) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temporary_ = name.data();
    // mkstemp creates the file for its owner only; give it the permissions a plain create
    // would (0666 less the umask), since it becomes the user's file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        close(fd);
        unlink(temporary_.c_str());
        return;
    }
    std::setvbuf(file_, nullptr, _IOFBF, kStreamBuffer);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    unlink(temporary_.c_str());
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
    if (std::fclose(file_) != 0) Failed();
    file_ = nullptr;
    errno = 0;
    if (ok_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) Failed();
    if (!ok_) unlink(temporary_.c_str());
    return ok_;
}

}  // namespace kav::platform
