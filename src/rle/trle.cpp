#include "rle/trle.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "image/byte_order.h"
#include "platform/binary_file.h"
#include "rle/messages.h"

namespace kav {
namespace {

constexpr char kMagic[4] = {'R', 'K', 'A', 'V'};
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

Status SaveFailed(StatusKind kind) {
    return Status::Failure(kind, rle::msg::kSaveError);
}

// The header holds only 24 bits of size and 16 bits of each side: a record beyond them would
// be stored truncated and read back as another picture.
bool Storable(const TRLE& R) {
    return R.DataSize >= 0 && R.DataSize <= kRkavMaxDataSize && R.Width >= 0 &&
           R.Width <= kRkavMaxSide && R.Height >= 0 && R.Height <= kRkavMaxSide;
}

std::array<std::uint8_t, kRkavHeaderSize> HeaderOf(const TRLE& R) {
    std::array<std::uint8_t, kRkavHeaderSize> header = {'R', 'K', 'A', 'V'};
    WriteLittleEndian(header, 4, std::uint32_t(R.DataSize), 3);
    WriteLittleEndian(header, 7, std::uint32_t(R.Width), 2);
    WriteLittleEndian(header, 9, std::uint32_t(R.Height), 2);
    header[11] = R.Direction;
    return header;
}

}  // namespace

Status TRLEToFile(const TRLE& R, const std::string& FileName) {
    if (!Storable(R)) return SaveFailed(StatusKind::Unsupported);
    platform::InputFile packets(R.TempName);
    if (!packets.IsOpen())
        return Status::CannotOpen(R.TempName, packets.Error(), rle::msg::kSaveError);
    if (packets.Size() < R.DataSize) return SaveFailed(StatusKind::Damaged);
    platform::OutputFile out(FileName);
    if (!out.IsOpen()) return Status::CannotWrite(FileName, out.Error(), rle::msg::kSaveError);

    out.Write(HeaderOf(R));
    // Exactly DataSize bytes, so that the file is always as long as its header says.
    const CopyResult copied = CopyBytes(
        packets, R.DataSize, [&](std::span<const std::uint8_t> b) { return out.Write(b); });
    if (copied == CopyResult::ReadFailed) return SaveFailed(StatusKind::Damaged);
    if (copied != CopyResult::Done || !out.Commit())
        return Status::CannotWrite(FileName, out.Error(), rle::msg::kSaveError);
    return {};
}

Status SaveRKAVPackets(const std::string& FileName, std::int32_t Width, std::int32_t Height,
                       std::uint8_t Direction, const PacketProducer& Produce) {
    TRLE R;
    R.Width = Width;
    R.Height = Height;
    R.Direction = Direction;
    platform::OutputFile out(FileName);
    out.Write(HeaderOf(R));  // its size is written once known
    std::int64_t total = 0;
    bool stopped = false;  // by a write that failed or packets past what the header counts
    const Status produced = Produce([&](std::span<const std::uint8_t> bytes) {
        total += std::int64_t(bytes.size());
        stopped = total > kRkavMaxDataSize || !out.Write(bytes);
        return !stopped;
    });
    // The record's order: the coder's refusal, then TRLEToFile's.
    if (!produced && !stopped) return produced;
    R.DataSize = std::int32_t(std::min<std::int64_t>(total, kRkavMaxDataSize + 1));
    if (!Storable(R)) return SaveFailed(StatusKind::Unsupported);
    if (!out.Seek(0) || !out.Write(HeaderOf(R)) || !out.Commit())
        return Status::CannotWrite(FileName, out.Error(), rle::msg::kSaveError);
    return {};
}

Status MakeTRLE(const std::string& FileName, TRLE& R) {
    platform::InputFile in(FileName);
    if (Status read = OpenRKAV(FileName, in, R); !read) return read;

    platform::TempFileWriter temp("drlH");
    if (!temp.IsOpen()) {
        R.Direction = 0;
        return Status::CannotWrite(temp.Folder(), temp.Error());
    }
    R.TempName = temp.Path();
    R.Temp = temp.File();
    const CopyResult copied = CopyBytes(
        in, R.DataSize, [&](std::span<const std::uint8_t> b) { return temp.Write(b) == b.size(); });
    if (copied == CopyResult::ReadFailed) {
        R.Direction = 0;
        return Status::Failure(StatusKind::Damaged, rle::msg::kUnreadable);
    }
    if (!temp.Close() || copied != CopyResult::Done) {
        R.Direction = 0;
        return Status::CannotWrite(R.TempName, temp.Error());
    }
    return {};
}

Status OpenRKAV(const std::string& FileName, platform::InputFile& in, TRLE& R) {
    R.Direction = 0;
    // Anything but a regular file (a folder, a pipe that would block the reading, a device)
    // is unreadable as an RKAV file; a missing one is not an RKAV file.
    if (!in.IsOpen()) {
        const bool missing = in.Error() == ENOENT || in.Error() == ENOTDIR;
        return Status::CannotOpen(FileName, in.Error(),
                                  missing ? rle::msg::kNotRkav : rle::msg::kUnreadable);
    }
    std::array<std::uint8_t, kRkavHeaderSize> header{};
    if (in.Size() < 0 || !in.ReadExact(header))
        return Status::Failure(StatusKind::Damaged, rle::msg::kUnreadable);
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return Status::Failure(StatusKind::WrongType, rle::msg::kNotRkav);

    R.DataSize = std::int32_t(ReadLittleEndian(header, 4, 3));
    R.Width = std::int32_t(ReadLittleEndian(header, 7, 2));
    R.Height = std::int32_t(ReadLittleEndian(header, 9, 2));
    R.Direction = header[11];
    R.ColorBits = R.Direction == 1 || R.Direction == 2 ? 24 : 1;
    if (in.Size() != std::int64_t(R.DataSize) + kRkavHeaderSize) {
        R.Direction = 0;
        return Status::Failure(StatusKind::Damaged, rle::msg::kEndsEarly);
    }
    return {};
}

}  // namespace kav
