#include "pkav/pkav.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "coding/bit_window.h"
#include "coding/bitstream.h"
#include "coding/huffman.h"
#include "image/byte_order.h"
#include "image/compression_rate.h"
#include "image/messages.h"
#include "image/rounding.h"
#include "pkav/messages.h"
#include "pkav/stream_format.h"
#include "platform/binary_file.h"

namespace kav {
namespace {

// The stream's alphabet, header and segments.
using pkav::kEscape;
using pkav::kEscapeBits;
using pkav::kHeaderSize;
using pkav::kLongRun;
using pkav::kLongRunBits;
using pkav::kLongRunMax;
using pkav::kMagic;
using pkav::kMaxPixelsPerFileByte;
using pkav::kResidualBias;
using pkav::kRunBias;
using pkav::kShortRun;
using pkav::kShortRunBits;
using pkav::kShortRunMax;
using pkav::kSizeOffset;
using pkav::kSymbolCount;

struct CodecFile {};
using Segments = pkav::Segments<CodecFile>;

// One pixel reads at most three codes, none longer than the tree's depth (258), each with at
// most 12 extra bits, plus the decoder's 8-bit look-ahead: about 100 bytes, well below this.
constexpr std::size_t kPixelBytesMax = 256;
constexpr std::size_t kWindowBytes = std::size_t(1) << 20;
constexpr std::size_t kWriteBytes = std::size_t(1) << 16;

constexpr TColor kColourMask = 0x00FFFFFF;

// Halves go to the even neighbour: (1 + 2) / 2 gives 2, (2 + 3) / 2 gives 2.
std::int32_t Average(std::int32_t a, std::int32_t b) {
    const std::int32_t sum = a + b, half = sum >> 1;
    return half + (sum & half & 1);
}

// The prediction of pixel x of a row from its left neighbour (row[x - 1]) and its upper one
// (above[x]; above is null on the first row).
TColor Predicted(std::span<const TColor> row, const TColor* above, std::int32_t x) {
    if (x == 0) return above ? above[0] & kColourMask : 0;
    const TColor left = row[std::size_t(x) - 1];
    if (!above) return left & kColourMask;
    const TColor up = above[x];
    return RGB(std::uint8_t(Average(GetRValue(left), GetRValue(up))),
               std::uint8_t(Average(GetGValue(left), GetGValue(up))),
               std::uint8_t(Average(GetBValue(left), GetBValue(up))));
}

std::int32_t Channel(TColor colour, int channel) {
    return std::int32_t((colour >> (8 * channel)) & 0xFF);
}

void ReportRow(const ProgressProc& progress, std::int32_t rowsDone, std::int32_t height) {
    if (progress) progress(std::int32_t(RoundHalfEven(double(rowsDone) * 100.0 / height)));
}

class Encoder {
  public:
    explicit Encoder(platform::OutputFile& file) : file_(file) {}

    void Pixel(TColor value, TColor prediction) {
        segments_.StartPixel();
        if (value == prediction) {
            if (++run_ == kLongRunMax) WriteRun();  // the longest run is written at once
            return;
        }
        WriteRun();
        for (int channel = 0; channel < 3; ++channel) {
            const std::int32_t r = Channel(value, channel) - Channel(prediction, channel);
            if (r >= -kResidualBias && r < kResidualBias) {
                coder_.Encode(r + kResidualBias, out_);
            } else {
                coder_.Encode(kEscape, out_);
                out_.Write(std::uint32_t(r + 256), kEscapeBits);
            }
        }
        segments_.CountLiteral();
        if (out_.WholeBytes().size() >= kWriteBytes) Write(out_.TakeWholeBytes());
    }

    // Writes the pending run with the last tree and completes the last byte with zeros.
    void Finish() {
        WriteRun();
        Write(out_.TakeAllBytes());
    }
    std::int64_t FileSize() const { return size_; }

  private:
    // A run of 1 or 2 zero pixels costs less as residuals of 0 than as a run symbol.
    void WriteRun() {
        if (run_ >= kRunBias) {
            const bool isShort = run_ <= kShortRunMax;
            coder_.Encode(isShort ? kShortRun : kLongRun, out_);
            out_.Write(std::uint32_t(run_ - kRunBias), isShort ? kShortRunBits : kLongRunBits);
        } else {
            for (std::int32_t i = 0; i < 3 * run_; ++i) coder_.Encode(kResidualBias, out_);
        }
        run_ = 0;
    }
    void Write(const std::vector<std::uint8_t>& bytes) {
        file_.Write(bytes);
        size_ += std::int64_t(bytes.size());
    }

    platform::OutputFile& file_;
    sHuffman coder_{kSymbolCount};
    Segments segments_{coder_};
    BitWriter out_;
    std::int32_t run_ = 0;  // zero pixels not yet written, below kLongRunMax
    std::int64_t size_ = kHeaderSize;
};

// The code stream is read through a window of the file that holds a pixel's worth of bytes
// whenever the file does; past the end of the file it reads as zeros.
class Decoder {
  public:
    explicit Decoder(platform::InputFile& file) : window_(file, kWindowBytes, kPixelBytesMax) {}

    TColor Pixel(TColor prediction) {
        segments_.StartPixel();
        if (run_ > 0) {
            --run_;
            return prediction;
        }
        BitReader& in = window_.Prepare();
        std::int32_t channels[3] = {Channel(prediction, 0), Channel(prediction, 1),
                                    Channel(prediction, 2)};
        std::int32_t zeros = 0;
        bool literal = true;
        for (int channel = 0; channel < 3 && literal; ++channel) {
            const std::int32_t symbol = coder_.Decode(in);
            if (symbol == kEscape) {
                channels[channel] += std::int32_t(in.Read(kEscapeBits)) - 256;
            } else if (symbol == kShortRun || symbol == kLongRun) {
                // This pixel is the first of the run.
                run_ = std::int32_t(in.Read(symbol == kShortRun ? kShortRunBits : kLongRunBits)) +
                       kRunBias - 1;
                literal = false;
            } else {
                channels[channel] += symbol - kResidualBias;
                zeros += symbol == kResidualBias;
            }
        }
        if (literal && zeros < 3) segments_.CountLiteral();  // three zeros: part of a short run
        return RGB(std::uint8_t(channels[0]), std::uint8_t(channels[1]), std::uint8_t(channels[2]));
    }
    bool ReadPastEnd() const { return window_.ReadPastEnd(); }

  private:
    sHuffman coder_{kSymbolCount};
    Segments segments_{coder_};
    BitWindow window_;
    std::int32_t run_ = 0;  // zero pixels still to come after the current one
};

}  // namespace

std::array<std::int32_t, 3> PredictPixel(const sImage& Image, std::int32_t y, std::int32_t x) {
    const PixGrid& grid = Image.Pixels;
    if (x < 0 || y < 0 || x >= grid.Columns() || y >= grid.Rows()) return {0, 0, 0};
    const TColor p = Predicted(grid.Row(y), y > 0 ? grid.Row(y - 1).data() : nullptr, x);
    return {Channel(p, 0), Channel(p, 1), Channel(p, 2)};
}

Status SavePKAV(const std::string& FileName, const sImage& Image, const ProgressProc& Progress) {
    const std::int32_t width = Image.Width, height = Image.Height;
    if (width <= 0 || height <= 0)
        return Status::Failure(StatusKind::Unsupported, pkav::msg::kEmptyImage);
    if (Image.Pixels.Columns() != width || Image.Pixels.Rows() != height)
        return Status::Failure(StatusKind::Damaged, {});

    platform::OutputFile file(FileName);
    if (!file.IsOpen()) return Status::CannotWrite(FileName, file.Error());
    std::vector<std::uint8_t> header(std::begin(kMagic), std::end(kMagic));
    for (const std::int32_t field : {0, width, height})  // the size is patched at the end
        AppendLittleEndian(header, std::uint32_t(field), 4);
    file.Write(header);

    Encoder encoder(file);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::span<const TColor> row = Image.Pixels.Row(y);
        const TColor* above = y > 0 ? Image.Pixels.Row(y - 1).data() : nullptr;
        for (std::int32_t x = 0; x < width; ++x)
            encoder.Pixel(row[std::size_t(x)] & kColourMask, Predicted(row, above, x));
        ReportRow(Progress, y + 1, height);
    }
    encoder.Finish();
    // The size field cannot describe a larger file.
    if (encoder.FileSize() > std::numeric_limits<std::int32_t>::max())
        return Status::Failure(StatusKind::Unsupported, {});
    std::vector<std::uint8_t> size;
    AppendLittleEndian(size, std::uint32_t(encoder.FileSize()), 4);
    file.Seek(kSizeOffset);
    file.Write(size);
    if (!file.Commit()) return Status::CannotWrite(FileName, file.Error());
    return {};
}

Status LoadPKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress,
                sFichier* FileInfo) {
    platform::InputFile file(FileName);
    try {
        // A file that cannot be opened is refused like one of another type.
        if (!file.IsOpen()) return Status::CannotOpen(FileName, file.Error(), msg::kWrongFileType);
        std::array<std::uint8_t, kHeaderSize> header{};
        const std::size_t got = file.Read(header);
        if (got < 4 || !std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
            return Status::Failure(StatusKind::WrongType, msg::kWrongFileType);
        if (got < header.size()) return GeneralError();
        const auto size = std::int32_t(ReadLittleEndian(header, 4, 4));
        const auto width = std::int32_t(ReadLittleEndian(header, 8, 4));
        const auto height = std::int32_t(ReadLittleEndian(header, 12, 4));
        if (width <= 0 || height <= 0 ||
            !DimensionsJustified(width, height, file.Size(), kMaxPixelsPerFileByte))
            return GeneralError();
        if (FileInfo) {
            FileInfo->Name = FileNameOnly(FileName);
            FileInfo->Format = pkav::msg::kFormatName;
            FileInfo->Size =
                std::int32_t(std::min<std::int64_t>(std::int64_t(file.Size()), INT32_MAX));
            FileInfo->ExtraLabels[0] = pkav::msg::kRateLabel;
            FileInfo->ExtraValues[0] =
                std::to_string(CompressionRate(size, kHeaderSize, width, height)) +
                pkav::msg::kRateUnit;
        }
        Image.Pixels.Resize(width, height);
        Image.Width = width;
        Image.Height = height;
        Image.NbColors = 16777216;

        Decoder decoder(file);
        for (std::int32_t y = 0; y < height; ++y) {
            const std::span<TColor> row = Image.Pixels.Row(y);
            const TColor* above = y > 0 ? Image.Pixels.Row(y - 1).data() : nullptr;
            for (std::int32_t x = 0; x < width; ++x)
                row[std::size_t(x)] = decoder.Pixel(Predicted(row, above, x));
            ReportRow(Progress, y + 1, height);
        }
        return decoder.ReadPastEnd() ? Status::EndedEarly() : Status();
    } catch (...) {  // a grid that cannot be allocated
        return GeneralError();
    }
}

}  // namespace kav
