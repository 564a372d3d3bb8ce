#pragma once
// Tools of the robustness tests: a probe of the largest allocation made while it lives, a
// file-size limit that makes every write past it fail (a full disk, without privileges), and
// hand-made headers of every format.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kav::test {

// The largest single operator new made by this thread's code while the probe lives.
class AllocationProbe {
  public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t Largest() const;
};

// While it lives, no file of this process can grow past `bytes`: a write beyond fails with
// EFBIG, as it would on a full disk (the SIGXFSZ that comes with it is ignored).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    struct sigaction previousAction_ {};
};

// A 24-bit bitmap header (54 bytes) claiming width x height, whose file-size field says
// fileSize; the caller appends pixel bytes up to that size.
std::vector<std::uint8_t> BitmapHeader(std::int32_t width, std::int32_t height,
                                       std::uint32_t fileSize);
// The 17-byte JKAV header and the 16-byte PKAV header (quality 50 for JKAV).
std::vector<std::uint8_t> JkavHeader(std::int32_t width, std::int32_t height,
                                     std::uint32_t fileSize);
std::vector<std::uint8_t> PkavHeader(std::int32_t width, std::int32_t height,
                                     std::uint32_t fileSize);
// The 12-byte RKAV header.
std::vector<std::uint8_t> RkavHeader(std::uint32_t dataSize, std::uint16_t width,
                                     std::uint16_t height, std::uint8_t direction);

// Bytes padded with zeros (or cut) to size.
std::vector<std::uint8_t> PaddedTo(std::vector<std::uint8_t> bytes, std::size_t size);

// Makes path a sparse file of `size` bytes whose first bytes are `head`.
void WriteSparseFile(const std::string& path, const std::vector<std::uint8_t>& head,
                     std::int64_t size);

}  // namespace kav::test
