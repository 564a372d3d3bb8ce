/*
 * Reads uncompressed bitmap files at six depths into pixel grids, and writes 24-bit ones.
 * BitmapReader carries one open file through steps that must run in order: ReadHeaders fills
 * width, height and bits, ReadPalette follows it for depths up to 8, and ReadPixels then decodes
 * the rows bottom-up through DecodeRow. HoldsStoredRows24 is another path after the headers: it
 * records where the pixels start, so raw 24-bit rows can be read by seeking, whole or in bands,
 * without decoding. Writing goes the other way: BitmapHeader24 builds the 54-byte header, and
 * SaveBitmapGrid converts the rows bottom-up in chunks of about kChunkBytes.
 */
#include "image/bitmap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "image/bgr_pixels.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "image/rounding.h"
#include "platform/binary_file.h"

namespace kav {
namespace {

constexpr std::int32_t kFileHeaderSize = 14;
constexpr std::int32_t kInfoHeaderSize = 40;
constexpr std::int32_t kMinHeaderSize = 12;    // size, width and height fields
constexpr std::int32_t kMaxHeaderSize = 1044;  // what the historical 1032-byte block could hold
constexpr std::int32_t kWriterResolution = kBitmapResolution;
// A complete 1-bit bitmap holds 8 pixels a byte; a file may be truncated, so allow 8 times
// that before calling its dimensions unjustified.
constexpr std::int64_t kMaxPixelsPerFileByte = 64;
// Rows read or written at once: large blocks, still a small part of the memory of a run.
constexpr std::size_t kChunkBytes = 1 << 16;

bool SupportedDepth(std::int32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The number of colours for the header's depth: 1 bit gives 2, 8 give 256, 16 give 65536.
std::int32_t ColourCount(std::int32_t bits) {
    // 32-bit pixels carry 24 bits of colour and one unused byte.
    return bits >= 24 ? 16777216 : std::int32_t(1) << bits;
}

// Bytes in one stored row, padded to a multiple of four: 5 pixels at 24 bits take 120 bits, and
// (120 + 31) / 32 * 4 = 16 bytes; 3 pixels at 1 bit take 4 bytes.
std::int64_t Stride(std::int64_t width, std::int32_t bits) {
    return (width * bits + 31) / 32 * 4;
}

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low three: 31 gives 248 | 7 =
// 255, 16 gives 128 | 4 = 132, and 0 stays 0.
std::uint8_t Expand5(std::uint32_t c) {
    return std::uint8_t((c << 3) | (c >> 2));
}

// Decodes the first `count` pixels of one stored row into out.
void DecodeRow(const std::uint8_t* row, std::int32_t bits, std::span<const TColor> palette,
               TColor* out, std::int32_t count) {
    // A depth outside these six cases writes nothing to out; SupportedDepth keeps such depths from
    // reaching here.
    switch (bits) {
        case 1:
            for (std::int32_t x = 0; x < count; ++x)
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (std::int32_t x = 0; x < count; ++x)
                out[x] = palette[(x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4)];
            break;
        case 8:
            for (std::int32_t x = 0; x < count; ++x) out[x] = palette[row[x]];
            break;
        case 16:  // 5-5-5: x rrrrr ggggg bbbbb, little-endian
            for (std::int32_t x = 0; x < count; ++x) {
                const std::uint32_t v = row[2 * x] | (std::uint32_t(row[2 * x + 1]) << 8);
                out[x] = RGB(Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
            }
            break;
        case 24:
            // The count is clamped at 0 before it becomes the converter's unsigned count.
            BgrToColours(row, out, std::size_t(std::max(count, 0)));
            break;
        case 32:
            // The fourth byte of each pixel is skipped.
            for (std::int32_t x = 0; x < count; ++x, row += 4) out[x] = RGB(row[2], row[1], row[0]);
            break;
    }
}

Status NotSupported(StatusKind kind) {
    return Status::Failure(kind, msg::kFormatNotSupported);
}

// Reads one bitmap file step by step. Each step returns its refusal; the fields fill in as
// the steps read them.
class BitmapReader {
  public:
    explicit BitmapReader(const std::string& path) : path_(path), file_(path) {}

    std::int64_t MeasuredSize() const { return file_.Size(); }
    // Each stays empty until ReadHeaders reaches its field; LoadBitmapGrid hands over only the
    // ones that are set.
    std::optional<std::int32_t> width, height, bits;

    Status ReadHeaders() {
        // A file that cannot be opened is refused like one that fails the first check.
        if (!file_.IsOpen())
            return Status::CannotOpen(path_, file_.Error(), msg::kFormatNotSupported);
        std::array<std::uint8_t, kFileHeaderSize> head{};
        const std::size_t got = file_.Read(head);
        // Fewer than two bytes or no BM signature is a wrong type; a signature followed by a short
        // header is an error in the file.
        if (got < 2 || head[0] != 'B' || head[1] != 'M') return NotSupported(StatusKind::WrongType);
        if (got < head.size()) return GeneralError();
        // The size recorded in the header must equal the size measured on disk exactly.
        if (BytesToInt(head, 2, 4) != MeasuredSize()) return GeneralError();
        if (BytesToInt(head, 6, 4) != 0) return NotSupported(StatusKind::WrongType);

        std::array<std::uint8_t, 12> first{};
        if (!file_.ReadExact(first)) return GeneralError();
        // The declared size counts the 12 bytes just read; any size from 12 to kMaxHeaderSize is
        // accepted, whatever its layout.
        const std::int32_t headerSize = BytesToInt(first, 0, 4);
        if (headerSize < kMinHeaderSize || headerSize > kMaxHeaderSize)
            return NotSupported(StatusKind::Unsupported);
        // BytesToInt yields a signed value, so a width or height with the top bit set reads as
        // negative and is refused below.
        width = BytesToInt(first, 4, 4);
        height = BytesToInt(first, 8, 4);

        // Fields past a short header read as 0, which fails the planes check.
        std::array<std::uint8_t, kMaxHeaderSize> rest{};
        // Reads the rest of the declared header and leaves the file at its end. rest[0] lies at
        // header offset 12, so planes, bits, compression and colours used sit at offsets 12, 14,
        // 16 and 32.
        if (!file_.ReadExact(std::span(rest).first(std::size_t(headerSize - kMinHeaderSize))))
            return GeneralError();
        if (BytesToInt(rest, 0, 2) != 1) return NotSupported(StatusKind::Unsupported);  // planes
        bits = BytesToInt(rest, 2, 2);
        if (BytesToInt(rest, 4, 4) != 0)
            return NotSupported(StatusKind::Unsupported);  // compression
        if (BytesToInt(rest, 20, 4) != 0)
            return NotSupported(StatusKind::Unsupported);  // colours used
        if (!SupportedDepth(*bits)) return NotSupported(StatusKind::Unsupported);
        // A negative height, which the format uses for top-down rows, is refused like any other
        // contradiction.
        if (*width < 0 || *height < 0) return GeneralError();
        // Width times height must be plausible for the file size before LoadBitmap allocates a
        // grid of that size.
        if (!DimensionsJustified(*width, *height, MeasuredSize(), kMaxPixelsPerFileByte))
            return GeneralError();
        return {};
    }

    Status ReadPalette() {
        // Depths above 8 have no palette, and the file stays where the header ended.
        if (*bits > 8) return {};
        // Each entry takes four bytes: blue, green, red and one unused. An 8-bit file reads 256
        // entries (1024 bytes) straight after the header, since colours used must be 0.
        std::vector<std::uint8_t> entries(std::size_t(4) << *bits);
        if (!file_.ReadExact(entries)) return GeneralError();
        for (std::size_t i = 0; i < (std::size_t(1) << *bits); ++i)
            palette_[i] = RGB(entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]);
        return {};
    }

    // Decodes the stored rows (bottom-up) into grid, which has the header's size. Stops at the
    // end of the file, leaving the pixels it did not reach as they were (EndedEarly).
    Status ReadPixels(PixGrid& grid, const ProgressProc& progress) {
        const std::int32_t w = *width, h = *height;
        const std::int64_t stride = Stride(w, *bits);
        // This check comes before the division by stride, which is 0 when w is 0; an empty picture
        // reads no pixels.
        if (w == 0 || h == 0) return {};
        // Each read takes about kChunkBytes of rows, and at least one row however wide: a
        // 1000-pixel 24-bit row has a stride of 3000, so 21 rows are read at a time.
        const std::int64_t rowsPerChunk =
            std::max<std::int64_t>(1, std::int64_t(kChunkBytes) / stride);
        std::vector<std::uint8_t> chunk(
            std::size_t(std::min<std::int64_t>(rowsPerChunk, h) * stride));
        // r counts stored rows from the file's first, which is the picture's bottom row, hence
        // grid row h - 1 - r.
        for (std::int32_t r = 0; r < h;) {
            const std::int64_t rows = std::min<std::int64_t>(rowsPerChunk, h - r);
            const std::size_t got = file_.Read(std::span(chunk).first(std::size_t(rows * stride)));
            for (std::int64_t i = 0; i < rows; ++i, ++r) {
                // The bytes of this row that the read covered. The value is negative for rows
                // wholly past the end, which gives 0 pixels. A partial 24-bit row with 10 bytes
                // decodes 10 * 8 / 24 = 3 pixels.
                const std::int64_t available = std::int64_t(got) - i * stride;
                const std::int64_t pixels = std::min<std::int64_t>(
                    w, available >= stride ? w : std::max<std::int64_t>(available, 0) * 8 / *bits);
                DecodeRow(chunk.data() + i * stride, *bits, palette_, grid.Row(h - 1 - r).data(),
                          std::int32_t(pixels));
                // Stops after decoding the partial row, so the picture rows above it keep the
                // grid's earlier contents.
                if (available < stride) return Status::EndedEarly();  // within this row
                // Progress is reported after each whole row, as a percentage rounded half to even.
                ReportProgress(progress, std::int32_t(RoundHalfEven(double(r + 1) * 100.0 / h)));
            }
        }
        return {};
    }

    // Whether this is a 24-bit file with pixels that holds all its rows, read from here on.
    bool HoldsStoredRows24() {
        // Reads the headers itself, so it must be the reader's first step. A 24-bit file has no
        // palette, so its pixels are taken to start where the headers end.
        if (!ReadHeaders() || *bits != 24 || *width == 0 || *height == 0) return false;
        pixelsAt_ = file_.Tell();
        // Every row must be present: 5 by 2 pixels need 2 * 16 = 32 bytes after the headers. A
        // Tell that fails gives -1, and the answer is then false.
        return pixelsAt_ >= 0 && MeasuredSize() - pixelsAt_ >= Stride(*width, 24) * *height;
    }
    // Stored rows first .. first + rows.size() / stride - 1 (0: the file's first).
    bool ReadStoredRows(std::int64_t first, std::span<std::uint8_t> rows) {
        // Depends on HoldsStoredRows24 having set pixelsAt_; the span's length decides how many
        // rows are read.
        return file_.Seek(pixelsAt_ + first * Stride(*width, 24)) && file_.ReadExact(rows);
    }

    std::int32_t NbColors() const { return ColourCount(*bits); }

  private:
    std::string path_;
    platform::InputFile file_;
    std::array<TColor, 256> palette_{};
    // Where the pixel rows start; it stays -1 until HoldsStoredRows24 gets past its checks.
    std::int64_t pixelsAt_ = -1;
};

}  // namespace

// Count is 1 to 4. A four-byte value above 0x7FFFFFFF becomes negative when converted to int32.
std::int32_t BytesToInt(std::span<const std::uint8_t> Buffer, std::int32_t Start,
                        std::int32_t Count) {
    return std::int32_t(ReadLittleEndian(Buffer, std::size_t(Start), Count));
}

Status LoadBitmap(const std::string& FileName, sImage& Image, const ProgressProc& Progress,
                  sFichier* FileInfo) {
    BitmapReader reader(FileName);
    try {
        // A header refusal returns before Image is touched.
        if (Status refused = reader.ReadHeaders(); !refused) return refused;
        // Image is resized and described before the palette and pixels are read, so a later
        // refusal leaves it at the new size.
        Image.Pixels.Resize(*reader.width, *reader.height);
        Image.Width = *reader.width;
        Image.Height = *reader.height;
        Image.BitsPerPixel = *reader.bits;
        Image.NbColors = reader.NbColors();
        if (FileInfo) {
            FileInfo->Name = FileNameOnly(FileName);
            FileInfo->Format = msg::kBitmapFormat;
            // The measured size, narrowed to 32 bits.
            FileInfo->Size = std::int32_t(reader.MeasuredSize());
        }
        if (Status refused = reader.ReadPalette(); !refused) return refused;
        // EndedEarly from a truncated file is passed back as it is.
        return reader.ReadPixels(Image.Pixels, Progress);
    } catch (...) {  // a grid that cannot be allocated
        return GeneralError();
    }
}

bool ReadStoredRows24(const std::string& FileName, StoredRows24& Rows) {
    // Rows is emptied first and filled only by the final move, so every false return leaves it
    // empty.
    Rows = {};
    BitmapReader reader(FileName);
    try {
        if (!reader.HoldsStoredRows24()) return false;
        StoredRows24 read;
        read.Width = *reader.width;
        read.Height = *reader.height;
        read.Stride = Stride(read.Width, 24);
        // Stride times Height bytes: exactly what HoldsStoredRows24 found present.
        read.Bytes = BitmapRows(std::size_t(read.Stride * read.Height));
        if (!reader.ReadStoredRows(0, read.Bytes)) return false;
        Rows = std::move(read);
        return true;
    } catch (...) {  // rows that cannot be allocated: LoadBitmap says so
        return false;
    }
}

bool StoredRows24Size(const std::string& FileName, std::int32_t& Width, std::int32_t& Height) {
    BitmapReader reader(FileName);
    if (!reader.HoldsStoredRows24()) return false;
    Width = *reader.width;
    Height = *reader.height;
    return true;
}

StoredRowsRead ReadStoredRowBands24(const std::string& FileName,
                                    const std::function<bool(const StoredRows24&)>& Band) {
    BitmapReader reader(FileName);
    if (!reader.HoldsStoredRows24()) return StoredRowsRead::NotThis;
    StoredRows24 band;
    band.Width = *reader.width;
    band.Stride = Stride(band.Width, 24);
    const std::int32_t height = *reader.height;
    // Each band is about four chunks, at least one row and never more than the picture: a stride
    // of 3000 gives 262144 / 3000 = 87 rows. HoldsStoredRows24 refuses a height of 0, so the
    // clamp's upper bound is at least 1.
    const auto bandRows = std::int32_t(
        std::clamp<std::int64_t>(std::int64_t(kChunkBytes) * 4 / band.Stride, 1, height));
    // One buffer serves every band. The last band may be shorter than the buffer, so Band must go
    // by Height and not by the size of Bytes.
    band.Bytes = BitmapRows(std::size_t(band.Stride * bandRows));
    for (std::int32_t top = 0; top < height; top += bandRows) {
        band.Height = std::min(bandRows, height - top);
        const auto bytes = std::span(band.Bytes).first(std::size_t(band.Stride * band.Height));
        // The picture's top row is the file's last, so each band starts band.Height stored rows
        // before the previous one: with 200 rows and bands of 87, stored rows 113 to 199 come
        // first, then 26 to 112, then 0 to 25.
        if (!reader.ReadStoredRows(height - top - band.Height, bytes))
            return StoredRowsRead::Damaged;
        if (!Band(band)) return StoredRowsRead::Refused;
    }
    return StoredRowsRead::Whole;
}

Status LoadBitmapGrid(const std::string& FileName, std::int32_t& Height, std::int32_t& Width,
                      std::int32_t& FileSize, std::int32_t& BitsPerPixel, PixGrid& Grid) {
    BitmapReader reader(FileName);
    PixGrid grid;
    Status status;
    // FileSize is set from the measured size, clamped at 0, before the headers are read.
    FileSize = std::int32_t(std::max<std::int64_t>(reader.MeasuredSize(), 0));
    try {
        status = reader.ReadHeaders();
        // Only the fields that ReadHeaders reached are handed over; any other field leaves the
        // caller's value.
        if (reader.width) Width = *reader.width;
        if (reader.height) Height = *reader.height;
        if (reader.bits) BitsPerPixel = *reader.bits;
        if (status) {
            // A successful ReadHeaders has read all three fields, so Width and Height are the
            // header's values here.
            grid.Resize(Width, Height);
            status = reader.ReadPalette();
            if (status) status = reader.ReadPixels(grid, {});
        }
    } catch (...) {  // a grid that cannot be allocated
        status = GeneralError();
    }
    // The grid is handed over whatever the status: empty after a header refusal, partly filled
    // after a truncated file.
    Grid = std::move(grid);
    return status;
}

std::int64_t BitmapStride24(std::int32_t Width) {
    return Stride(Width, 24);
}

std::vector<std::uint8_t> BitmapHeader24(std::int32_t w, std::int32_t h,
                                         std::int32_t horizontalResolution) {
    // The bytes of the padded rows: 5 by 2 pixels give 32, for a file of 54 + 32 = 86 bytes.
    const std::int64_t dataSize = Stride(w, 24) * h;
    // The size fields cannot describe a larger file.
    if (dataSize > 0x7FFFFFFF - 54) return {};
    std::vector<std::uint8_t> header;
    header.reserve(54);
    header.push_back('B');
    header.push_back('M');
    AppendLittleEndian(header, std::uint32_t(54 + dataSize), 4);
    AppendLittleEndian(header, 0, 4);   // reserved
    AppendLittleEndian(header, 54, 4);  // offset of the pixel data
    AppendLittleEndian(header, kInfoHeaderSize, 4);
    AppendLittleEndian(header, std::uint32_t(w), 4);
    AppendLittleEndian(header, std::uint32_t(h), 4);
    AppendLittleEndian(header, 1, 2);   // planes
    AppendLittleEndian(header, 24, 2);  // bits per pixel
    AppendLittleEndian(header, 0, 4);   // no compression
    AppendLittleEndian(header, std::uint32_t(dataSize), 4);
    // The horizontal resolution comes from the caller; the vertical one is always
    // kWriterResolution.
    AppendLittleEndian(header, std::uint32_t(horizontalResolution), 4);
    AppendLittleEndian(header, kWriterResolution, 4);
    AppendLittleEndian(header, 0, 4);  // colours used
    AppendLittleEndian(header, 0, 4);  // important colours
    return header;
}

Status SaveBitmapGrid(const std::string& FileName, const PixGrid& Grid,
                      std::int32_t horizontalResolution, const ProgressProc& Progress) {
    const std::int32_t w = Grid.Columns(), h = Grid.Rows();
    const std::int64_t stride = Stride(w, 24);
    const std::vector<std::uint8_t> header = BitmapHeader24(w, h, horizontalResolution);
    // Checked before the output file is opened, so a picture too large to describe writes nothing.
    if (header.empty()) return Status::Failure(StatusKind::Unsupported, {});

    platform::OutputFile file(FileName);
    file.Write(header);

    const std::int64_t rowsPerChunk =
        std::max<std::int64_t>(1, std::int64_t(kChunkBytes) / std::max<std::int64_t>(stride, 1));
    std::vector<std::uint8_t> chunk;
    // Reserves one chunk, or fewer rows when the picture has fewer.
    chunk.reserve(std::size_t(std::min<std::int64_t>(rowsPerChunk, std::max(h, 1)) * stride));
    for (std::int32_t done = 0; done < h;) {
        chunk.clear();
        for (std::int64_t i = 0; i < rowsPerChunk && done < h; ++i) {
            const std::size_t start = chunk.size();
            // Each row is grown with zeros, so the padding bytes after its 3 * w pixel bytes are
            // 0.
            chunk.resize(start + std::size_t(stride), 0);
            std::uint8_t* out = chunk.data() + start;
            // Rows are written bottom-up: the first stored row is the picture's last.
            const auto row = Grid.Row(h - 1 - done);
            ColoursToBgr(row.data(), out, row.size());
            ++done;
            ReportProgress(Progress, std::int32_t(RoundHalfEven(double(done) * 100.0 / h)));
        }
        file.Write(chunk);
    }
    // Commit's result is the only failure checked here.
    if (!file.Commit()) return Status::CannotWrite(FileName, file.Error());
    return {};
}

Status SaveBitmap(const std::string& FileName, const sImage& Image, const ProgressProc& Progress) {
    return SaveBitmapGrid(FileName, Image.Pixels, kBitmapResolution, Progress);
}

}  // namespace kav
