/*
 * Compresses a file to the WKAV format and restores it: a header of the four magic bytes and the
 * dictionary size, then one continuous LZW code stream. CompressFile and DecompressFile each check
 * their options and files, then feed the input packet by packet through RunPackets to one
 * LzwStream, whose state carries across packets. Each packet's result is written at once. The
 * output is committed only after the write and read totals check out; any earlier stop goes
 * through Refuse, and a damaged stream still yields a committed file with a Damaged status and its
 * errors.
 */
#include "lzw/wkav.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "image/byte_order.h"
#include "lzw/messages.h"
#include "lzw/stream_coder.h"
#include "platform/binary_file.h"

namespace kav::lzw {
namespace {

// Compared whole against the first four bytes read in DecompressFile; a file shorter than four
// bytes fails that read instead.
constexpr std::array<std::uint8_t, 4> kMagic = {'W', 'K', 'A', 'V'};

// A run that could not start or finish: no output (the OutputFile is discarded by its
// destructor), no time and a gain of 0.
LzwOutcome Refuse(LzwResult result, Status refusal) {
    // Gives zero elapsed time, so ElapsedMilliseconds of a refused run is 0.
    result.EndTime = result.StartTime;
    result.Gain = 0;
    return {std::move(refusal), result, {}};
}

Status BadOption(const char* text, std::int32_t value) {
    // The refused value is appended to the text, so a packet size of 0 ends the message with 0.
    return Status::Failure(StatusKind::Unsupported, text + std::to_string(value));
}

Status CannotOpenInput(const std::string& input, const platform::InputFile& in) {
    return Status::CannotOpen(input, in.Error(), msg::kCannotOpenInput + input);
}

Status CannotCreateOutput(const std::string& output, const platform::OutputFile& out) {
    return Status::CannotWrite(output, out.Error(), msg::kCannotCreateOutput + output);
}

Status WriteFailed(const std::string& output, const platform::OutputFile& out) {
    return Status::CannotWrite(output, out.Error(), msg::kWriteFailed + output);
}

Status ReadFailed(const std::string& input) {
    // The total read differs from the size measured at opening, so the file is reported as
    // damaged.
    return Status::Failure(StatusKind::Damaged, msg::kReadFailed + input);
}

struct PacketTotals {
    std::int64_t read = 0;     // input bytes read
    std::int64_t written = 0;  // bytes produced by the coder; -1 after a failed write
};

// Reads the input in packets from where it stands until a packet comes short, hands each to
// code (which appends its result to a buffer) and writes the result in one write. Reports each
// packet ("<packetLine> k") and the progress k * 100 / (progressSize / PacketSize + 1).
template <typename Code>
PacketTotals RunPackets(platform::InputFile& in, platform::OutputFile& out,
                        std::int64_t progressSize, const CDCType& options,
                        const LzwProgress& progress, const char* packetLine, Code code) {
    std::vector<std::uint8_t> packet(std::size_t(options.PacketSize));
    std::vector<std::uint8_t> result;
    PacketTotals totals;
    // This is one more than the whole packets, since the loop always ends on a short read,
    // possibly an empty one. Packets of 4096 give 3 for both 10000 and 8192 bytes, so progress
    // goes 33, 66, 100.
    const std::int64_t packets = progressSize / options.PacketSize + 1;
    for (std::int64_t k = 1;; ++k) {
        const std::size_t n = in.Read(packet);
        totals.read += std::int64_t(n);
        // A short read marks the last packet; even an empty one goes to code, so the coder can
        // flush its prefix and filler.
        const bool whole = n == packet.size();
        if (options.ShowMessages && progress.Line) progress.Line(packetLine + std::to_string(k));
        if (options.ShowProgress && progress.Progress)
            progress.Progress(std::int32_t(k * 100 / packets));
        result.clear();
        totals.written += code(std::span<const std::uint8_t>(packet.data(), n),
                               PacketKind(k == 1, whole), result);
        if (!out.Write(result)) {
            totals.written = -1;
            return totals;
        }
        if (!whole) return totals;
    }
}

std::int32_t Percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    // For example, 1000 bytes in and 400 out gives (1000 - 400) * 100 / 1000 = 60; the clamp keeps
    // any ratio within int32.
    return std::int32_t(std::clamp<std::int64_t>(part * 100 / whole, INT32_MIN, INT32_MAX));
}

}  // namespace

bool ValidPacketSize(std::int64_t size) {
    return size >= 1 && size <= kMaxPacketSize;
}

bool ValidDictionarySize(std::int64_t size) {
    // These are the four sizes the refusal text lists; any other value is refused before a file is
    // opened.
    return size == 1024 || size == 2048 || size == 4096 || size == 8192;
}

LzwOutcome CompressFile(const std::string& input, const std::string& output, const CDCType& options,
                        const LzwProgress& progress) {
    LzwResult result;
    result.StartTime = LzwClock::now();
    if (!ValidPacketSize(options.PacketSize))
        return Refuse(result, BadOption(msg::kBadPacketSize, options.PacketSize));
    if (!ValidDictionarySize(options.DictionarySize))
        return Refuse(result, BadOption(msg::kBadDictionarySize, options.DictionarySize));
    platform::InputFile in(input);
    if (!in.IsOpen()) return Refuse(result, CannotOpenInput(input, in));
    result.InputSize = in.Size();
    platform::OutputFile out(output);
    if (!out.IsOpen()) return Refuse(result, CannotCreateOutput(output, out));

    // The magic comes first, then the dictionary size as two little-endian bytes at offset 4; the
    // rest of the array is zero.
    std::array<std::uint8_t, kHeaderSize> header = {kMagic[0], kMagic[1], kMagic[2], kMagic[3]};
    WriteLittleEndian(header, 4, std::uint32_t(options.DictionarySize), 2);
    out.Write(header);

    LzwStream stream(progress, options.ShowMessages);
    stream.Start(options.DictionarySize);
    // Timing covers only the packet loop, not the checks, the opening or the header.
    result.StartTime = LzwClock::now();
    const PacketTotals totals =
        RunPackets(in, out, result.InputSize, options, progress, msg::kCompressPacket,
                   [&stream](auto packet, std::uint8_t kind, std::vector<std::uint8_t>& coded) {
                       return stream.CompressPacket(packet, kind, coded);
                   });
    result.EndTime = LzwClock::now();
    // A failed write ends the loop before the input does: report the write, not the read.
    if (totals.written < 0) return Refuse(result, WriteFailed(output, out));
    // The loop reads until a short packet, so a total differing from the size measured at opening
    // means the input ended early or a read failed.
    if (totals.read != result.InputSize) return Refuse(result, ReadFailed(input));
    if (!out.Commit()) return Refuse(result, WriteFailed(output, out));
    result.OutputSize = totals.written;
    result.Gain = Percent(result.InputSize - totals.written, result.InputSize);
    result.Widenings = stream.Widenings();
    result.Resets = stream.Resets();
    return {{}, result, {}};
}

LzwOutcome DecompressFile(const std::string& input, const std::string& output,
                          const CDCType& options, const LzwProgress& progress) {
    LzwResult result;
    result.StartTime = LzwClock::now();
    if (!ValidPacketSize(options.PacketSize))
        return Refuse(result, BadOption(msg::kBadPacketSize, options.PacketSize));
    platform::InputFile in(input);
    if (!in.IsOpen()) return Refuse(result, CannotOpenInput(input, in));
    result.InputSize = in.Size();
    // The magic is checked before the output is created, so a file of the wrong type leaves no
    // output behind.
    std::array<std::uint8_t, 4> magic{};
    if (!in.ReadExact(magic) || magic != kMagic)
        return Refuse(result, Status::Failure(StatusKind::WrongType, msg::kNotWkav));
    // The dictionary size is not needed to decode: the codes 256 and 257 drive the decoder.
    std::array<std::uint8_t, 2> dictionary{};
    in.Read(dictionary);
    in.Seek(kHeaderSize);
    platform::OutputFile out(output);
    if (!out.IsOpen()) return Refuse(result, CannotCreateOutput(output, out));

    LzwStream stream(progress, options.ShowMessages);
    stream.Start(std::int32_t(ReadLittleEndian(dictionary, 0, 2)));
    result.StartTime = LzwClock::now();
    const PacketTotals totals =
        RunPackets(in, out, result.InputSize, options, progress, msg::kDecompressPacket,
                   [&stream](auto packet, std::uint8_t kind, std::vector<std::uint8_t>& restored) {
                       return stream.DecompressPacket(packet, kind, restored);
                   });
    result.EndTime = LzwClock::now();
    if (totals.written < 0) return Refuse(result, WriteFailed(output, out));
    // Reads begin after the header, so the expected total is the file size less the header, never
    // below 0.
    if (totals.read != std::max<std::int64_t>(result.InputSize - std::int64_t(kHeaderSize), 0))
        return Refuse(result, ReadFailed(input));
    if (!out.Commit()) return Refuse(result, WriteFailed(output, out));
    result.OutputSize = totals.written;
    // Measured against the compressed size: 1000 bytes restored to 2500 gives 150.
    result.Gain = Percent(totals.written - result.InputSize, result.InputSize);
    result.Widenings = stream.Widenings();
    result.Resets = stream.Resets();
    // The file restored holds what the damaged stream gave.
    const LzwErrors& errors = stream.Errors().List();
    // The output is already committed here: the caller gets the restored bytes, the Damaged status
    // and each distinct error text with its count.
    if (!errors.empty()) return {Status::Failure(StatusKind::Damaged, {}), result, errors};
    return {{}, result, {}};
}

std::int64_t ElapsedMilliseconds(const LzwResult& result) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(result.EndTime - result.StartTime)
        .count();
}

}  // namespace kav::lzw
