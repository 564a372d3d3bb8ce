#include "rle/trle.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/binary_file.h"
#include "platform/messages.h"
#include "rle/messages.h"

namespace kav {
namespace {

constexpr char kMagic[4] = {'R', 'K', 'A', 'V'};
constexpr std::int64_t kMaxDataSize = 0xFFFFFF;  // 24 bits in the header
constexpr std::int32_t kMaxSide = 0xFFFF;        // 16 bits in the header
constexpr std::size_t kCopyChunk = 1 << 16;

enum class CopyResult { Done, ReadFailed, WriteFailed };

// Copies exactly `count` bytes from `in` to `write` (a callable taking a byte span and telling
// whether all of it was stored).
template <typename Write>
CopyResult CopyBytes(platform::InputFile& in, std::int64_t count, Write&& write) {
    std::vector<std::uint8_t> buffer(std::size_t(std::min<std::int64_t>(count, kCopyChunk)));
    while (count > 0) {
        const std::span<std::uint8_t> chunk(buffer.data(),
                                            std::size_t(std::min<std::int64_t>(count, kCopyChunk)));
        const std::size_t got = in.Read(chunk);
        if (got == 0) return CopyResult::ReadFailed;
        if (!write(chunk.first(got))) return CopyResult::WriteFailed;
        count -= std::int64_t(got);
    }
    return CopyResult::Done;
}

bool SaveFailed() {
    ErrorMessage(rle::msg::kSaveError);
    return false;
}

enum class FileKind { Missing, Regular, Other };

// What stands at path. Anything but a regular file (a folder, a pipe that would block the
// reading, a device) is unreadable as an RKAV file.
FileKind KindOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

}  // namespace

void ErrorMessage(const std::string& Text) {
    ShowError(Text);
}

bool TRLEToFile(const TRLE& R, const std::string& FileName) {
    // The header holds only 24 bits of size and 16 bits of each side: a record beyond them
    // would be stored truncated and read back as another picture.
    if (R.DataSize < 0 || R.DataSize > kMaxDataSize || R.Width < 0 || R.Width > kMaxSide ||
        R.Height < 0 || R.Height > kMaxSide)
        return SaveFailed();
    platform::InputFile packets(R.TempName);
    if (!packets.IsOpen() || packets.Size() < R.DataSize) return SaveFailed();
    platform::OutputFile out(FileName);
    if (!out.IsOpen()) return SaveFailed();

    const auto size = std::uint32_t(R.DataSize);
    const auto width = std::uint32_t(R.Width), height = std::uint32_t(R.Height);
    const std::array<std::uint8_t, kRkavHeaderSize> header = {'R',
                                                              'K',
                                                              'A',
                                                              'V',
                                                              std::uint8_t(size),
                                                              std::uint8_t(size >> 8),
                                                              std::uint8_t(size >> 16),
                                                              std::uint8_t(width),
                                                              std::uint8_t(width >> 8),
                                                              std::uint8_t(height),
                                                              std::uint8_t(height >> 8),
                                                              R.Direction};
    out.Write(header);
    // Exactly DataSize bytes, so that the file is always as long as its header says.
    const CopyResult copied = CopyBytes(
        packets, R.DataSize, [&](std::span<const std::uint8_t> b) { return out.Write(b); });
    if (copied != CopyResult::Done || !out.Commit()) return SaveFailed();
    return true;
}

void MakeTRLE(const std::string& FileName, TRLE& R) {
    R.Direction = 0;
    const FileKind kind = KindOf(FileName);
    if (kind == FileKind::Missing) return ErrorMessage(rle::msg::kNotRkav);
    if (kind != FileKind::Regular) return ErrorMessage(rle::msg::kUnreadable);
    platform::InputFile in(FileName);
    std::array<std::uint8_t, kRkavHeaderSize> header{};
    if (!in.IsOpen() || in.Size() < 0 || !in.ReadExact(header))
        return ErrorMessage(rle::msg::kUnreadable);
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return ErrorMessage(rle::msg::kNotRkav);

    R.DataSize = header[4] | header[5] << 8 | header[6] << 16;
    R.Width = header[7] | header[8] << 8;
    R.Height = header[9] | header[10] << 8;
    R.Direction = header[11];
    R.ColorBits = R.Direction == 1 || R.Direction == 2 ? 24 : 1;
    if (in.Size() != std::int64_t(R.DataSize) + kRkavHeaderSize) {
        R.Direction = 0;
        return ErrorMessage(rle::msg::kEndsEarly);
    }

    platform::TempFileWriter temp("drlH");
    if (!temp.IsOpen()) {
        R.Direction = 0;
        return;
    }
    R.TempName = temp.Path();
    R.Temp = temp.File();
    const CopyResult copied = CopyBytes(
        in, R.DataSize, [&](std::span<const std::uint8_t> b) { return temp.Write(b) == b.size(); });
    if (copied == CopyResult::ReadFailed) {
        R.Direction = 0;
        return ErrorMessage(rle::msg::kUnreadable);
    }
    if (!temp.Close() || copied != CopyResult::Done) R.Direction = 0;
}

}  // namespace kav
