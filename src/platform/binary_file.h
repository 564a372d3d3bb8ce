#pragma once
// Files as the codecs use them: an input file read in blocks, and an output file that only
// replaces the file the user named once it has been written completely and flushed to disk
// (it is written under a temporary name in the same folder, then renamed over the target), so
// that a crash or a power cut leaves either the earlier file or the new one.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace kav::platform {

class InputFile {
  public:
    // Opens path for reading; IsOpen() tells whether that worked, and Error() why not.
    explicit InputFile(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    // The errno value of a failed open (EISDIR for a folder, EINVAL for anything else that is
    // not a regular file); 0 once open.
    int Error() const { return error_; }
    // Size measured by seeking to the end; -1 when unknown.
    std::int64_t Size() const { return size_; }
    // Reads up to buffer.size() bytes; returns how many were read (0 at the end or on error).
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Reads exactly buffer.size() bytes; false when the file ends first.
    bool ReadExact(std::span<std::uint8_t> buffer) { return Read(buffer) == buffer.size(); }
    bool Seek(std::int64_t offset);
    std::int64_t Tell() const;

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::int64_t size_ = -1;
    int error_ = 0;
};

// The temporary file of an OutputFile is named ".kav-" + the target's name + "." + six random
// letters or digits + ".tmp", in the target's folder, and held locked while it is written.
class OutputFile {
  public:
    // Creates a temporary file beside path; IsOpen() tells whether that worked. First removes
    // the temporary files of this target that a killed run left behind: those of the pattern
    // above, regular files of this user, last modified before this program started, and that no
    // live writer holds locked.
    explicit OutputFile(const std::string& path);
    // Removes the temporary file unless Commit() succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // False once any write, seek or flush has failed; the target is then never replaced.
    bool Ok() const { return file_ != nullptr && ok_; }
    // The errno value of the first failure (creating, writing, flushing or renaming); 0 when
    // nothing failed.
    int Error() const { return error_; }
    const std::string& Target() const { return target_; }
    bool Write(std::span<const std::uint8_t> bytes);
    bool Seek(std::int64_t offset);
    // Flushes the data to disk, renames the temporary file over the target, then flushes the
    // folder. False (and the target untouched) when the data could not be written or flushed.
    bool Commit();

  private:
    void Discard();
    void Failed();

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool ok_ = true;
    int error_ = 0;
};

}  // namespace kav::platform
