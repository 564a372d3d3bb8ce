#pragma once
// Temporary files of the codecs: named prefix + a number from 1000 to 9998 + ".tmp", created
// exclusively (never opening an existing name or following a link), readable by their owner
// only, in a per-user folder of the system's temporary directory. A file lives as long as a
// TempFile handle names it: the last copy removes it, and whatever is left is removed when the
// program ends normally.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace kav::platform {

// Makes sure `path` is a private folder: creates it (mode 0700) when missing; refuses a link,
// anything that is not a folder, or a folder owned by another user; takes group and other
// permissions away from a folder of ours that has them. False when the folder is not safe.
bool EnsurePrivateFolder(const std::string& path);

// <system temporary directory>/kav-<uid>, whether or not it exists; empty only when the system
// has no temporary directory.
std::string TempFolderName();
// TempFolderName(), made private; empty when that is impossible.
std::string TempFolder();

// Shared ownership of one temporary file. Copies share the file; when the last copy goes
// (destroyed or assigned over), the file is removed.
class TempFile {
  public:
    TempFile() = default;
    // The full path; empty for a handle that names no file.
    const std::string& Path() const;
    explicit operator bool() const { return owner_ != nullptr; }

  private:
    friend class TempFileWriter;
    struct Owner;
    std::shared_ptr<const Owner> owner_;
};

// Creates a new temporary file and writes it, unbuffered: each Write is one system write.
class TempFileWriter {
  public:
    // In TempFolder().
    explicit TempFileWriter(const std::string& prefix);
    // In `folder`, which the caller has made private.
    TempFileWriter(const std::string& folder, const std::string& prefix);
    ~TempFileWriter();
    TempFileWriter(const TempFileWriter&) = delete;
    TempFileWriter& operator=(const TempFileWriter&) = delete;

    // False when no free name could be created (the folder is unusable or all 8999 are taken).
    bool IsOpen() const { return fd_ >= 0; }
    // The folder the file is (or was to be) created in, and the errno value of the failure to
    // create it or of the last failed write (0 when nothing failed).
    const std::string& Folder() const { return folder_; }
    int Error() const { return error_; }
    const TempFile& File() const { return file_; }
    const std::string& Path() const { return file_.Path(); }

    // Writes bytes; returns how many were stored (fewer than given when the disk refuses).
    std::size_t Write(std::span<const std::uint8_t> bytes);
    // Closes the descriptor; false when the system reports a failure. The file stays.
    bool Close();

  private:
    void Create(const std::string& prefix);

    std::string folder_;
    int fd_ = -1;
    int error_ = 0;
    TempFile file_;
};

}  // namespace kav::platform
