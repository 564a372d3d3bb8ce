/*
 * Reads, writes, converts and describes RKAV files. Every reader first goes through ReadRecord,
 * which fills a TRLE record with OpenRKAV, leaves the input at the first packet byte and refuses a
 * direction of 0. The loader and the bitmap converter also require direction 1 or 2, where 2 means
 * columns. Writers call SaveRKAVPackets with a callback that hands its packet writer to a coder.
 * The two converters never build a picture: bitmap rows are coded straight from the file, and
 * decoded bands are written to their places in the bitmap.
 */
#include "rle/rkav_image.h"

#include <optional>

#include "image/bitmap.h"
#include "image/messages.h"
#include "platform/binary_file.h"
#include "rle/messages.h"
#include "rle/rle.h"

namespace kav {
namespace {

// The number of colours of a 24-bit pixel, 2 to the 24th.
constexpr std::int32_t kTrueColours = 16777216;

// Directions 1 and 2 get their words; any other value is shown as its number, so 3 gives "3".
std::string DirectionName(std::uint8_t direction) {
    if (direction == 1) return rle::msg::kHorizontal;
    if (direction == 2) return rle::msg::kVertical;
    return std::to_string(direction);
}

// Reads the record as the decompression window does, leaving In at the packets: a direction
// byte of 0 means that the file holds no valid data.
Status ReadRecord(const std::string& FileName, platform::InputFile& In, TRLE& R) {
    Status read = OpenRKAV(FileName, In, R);
    if (read && R.Direction == 0)
        return Status::Failure(StatusKind::Damaged, rle::msg::kNotCompressedCorrectly);
    return read;
}

}  // namespace

Status LoadRKAV(const std::string& FileName, sImage& Image, const ProgressProc& Progress,
                sFichier* FileInfo) {
    TRLE R;
    platform::InputFile in(FileName);
    // A refused record returns before any decoding, so Image is not touched.
    if (Status read = ReadRecord(FileName, in, R); !read) return read;
    // Only rows and columns are coded.
    if (R.Direction != 1 && R.Direction != 2)
        return Status::Failure(StatusKind::Unsupported, rle::msg::kCompressionError);
    PixGrid grid;
    // Decodes from `in`, which ReadRecord left at the first packet byte.
    const Status decoded = ELRFromFile(R, in, R.Direction == 2, grid, Progress);
    if (!decoded) return decoded;
    // Image is filled only after the decoder accepts, so a refusal leaves it as it was.
    Image.Pixels = std::move(grid);
    Image.Width = R.Width;
    Image.Height = R.Height;
    Image.NbColors = kTrueColours;
    if (FileInfo) {
        FileInfo->Name = FileNameOnly(FileName);
        FileInfo->Format = rle::msg::kFormat;
        // The record holds only the packet bytes, so the header size is added to give the file's
        // size.
        FileInfo->Size = R.DataSize + kRkavHeaderSize;
        FileInfo->ExtraLabels = {rle::msg::kDirectionLabel, ""};
        FileInfo->ExtraValues = {DirectionName(R.Direction), ""};
    }
    // Returns the decoder's status rather than a fresh one, so a Truncated() result reaches the
    // caller.
    return decoded;
}

Status SaveRKAV(const std::string& FileName, const sImage& Image, bool Vertical, std::uint8_t K,
                const ProgressProc& Progress) {
    // Coded straight into the file: the same bytes as a record's packet file copied by
    // TRLEToFile, without the temporary file.
    return SaveRKAVPackets(
        FileName, Image.Width, Image.Height, Vertical ? 2 : 1, [&](const PacketWriter& write) {
            // Direction 2 marks column coding, matching the value the loader tests for.
            return RLEToSink(Image.Pixels, Image.Height, Image.Width, Vertical, K, write, Progress);
        });
}

Status CodeBitmapRows(const std::string& In, bool Vertical, std::uint8_t K, const PacketSink& Put) {
    if (Vertical) {
        StoredRows24 rows;
        // Columns need every row, so the stored rows are read whole here instead of a band at a
        // time.
        if (!ReadStoredRows24(In, rows)) return GeneralError();
        return RLEStoredRowsToSink(rows.Bytes, rows.Stride, rows.Height, rows.Width, true, K, Put);
    }
    // Each row is coded on its own, so a band's rows give the packets the whole picture's do.
    Status coded;
    switch (ReadStoredRowBands24(In, [&](const StoredRows24& band) {
        coded =
            RLEStoredRowsToSink(band.Bytes, band.Stride, band.Height, band.Width, false, K, Put);
        // Returning false stops the band reading with Refused, and `coded` then holds Put's
        // refusal.
        return coded.Ok();
    })) {
        case StoredRowsRead::Whole:
        case StoredRowsRead::Refused:
            return coded;
        // A damaged or unrecognised bitmap gives the general error, not the sink's status.
        case StoredRowsRead::Damaged:
        case StoredRowsRead::NotThis:
            break;
    }
    return GeneralError();
}

BitmapToRkav ConvertBitmapToRKAV(const std::string& In, const std::string& Out, bool Vertical,
                                 std::uint8_t K) {
    BitmapToRkav result;
    std::int32_t width = 0, height = 0;
    // Without a readable 24-bit size, `coded` stays false and nothing is written.
    if (!StoredRows24Size(In, width, height)) return result;
    result.coded = true;
    result.written =
        SaveRKAVPackets(Out, width, height, Vertical ? 2 : 1, [&](const PacketWriter& write) {
            const Status coded = CodeBitmapRows(In, Vertical, K, write);
            // Only a damaged read is kept in `read`; a refusal by the packet writer stays in
            // `written`.
            if (coded.Kind() == StatusKind::Damaged) result.read = coded;
            return coded;
        });
    // When the bitmap turned out damaged, `written` is reset so the caller sees only the read
    // refusal.
    if (!result.read) result.written = {};
    return result;
}

RkavToBitmap ConvertRKAVToBitmap(const std::string& In, const std::string& Out) {
    RkavToBitmap result;
    TRLE R;
    platform::InputFile in(In);
    if (result.read = ReadRecord(In, in, R); !result.read) return result;
    if (R.Direction != 1 && R.Direction != 2) {
        result.read = Status::Failure(StatusKind::Unsupported, rle::msg::kCompressionError);
        return result;
    }
    const bool vertical = R.Direction == 2;
    // The decoder's refusal comes first, as LoadRKAV's would before the writer's.
    if (result.read = ELRJustified(R, in, vertical); !result.read) return result;
    const std::vector<std::uint8_t> header = BitmapHeader24(R.Width, R.Height);
    if (header.empty()) {
        // An empty header means the picture is too large for a bitmap: `read` stays Ok and nothing
        // is decoded.
        result.written = Status::Failure(StatusKind::Unsupported, {});
        return result;
    }
    // The file is made once the decoder has taken the packets; each band of rows goes to its
    // place behind the header (the picture's last row first).
    const std::int64_t stride = BitmapStride24(R.Width);
    // The output is opened lazily, on the first band or at the end.
    std::optional<platform::OutputFile> out;
    const auto open = [&] {
        if (out) return;
        out.emplace(Out);
        out->Write(header);
    };
    result.read = ELRToBitmapRows(
        R, in, vertical, stride,
        [&](std::span<const std::uint8_t> rows, std::int32_t first, std::int32_t count) {
            open();
            // A bitmap stores its bottom row first, so a band's lowest row goes at stored position
            // Height - first - count. For example, with Height 100, first 0 and count 10, rows 0
            // to 9 fill positions 90 to 99, at the header size plus 90 * stride.
            out->Seek(std::int64_t(header.size()) + (R.Height - first - count) * stride);
            out->Write(rows);
        });
    if (!result.read) return result;
    // Makes sure the file exists with its header even when no band was delivered.
    open();
    if (!out->Commit()) result.written = Status::CannotWrite(Out, out->Error());
    return result;
}

Status DescribeRKAV(const std::string& FileName, std::vector<InfoRow>& Rows) {
    TRLE R;
    platform::InputFile in(FileName);
    // No direction check follows, so a direction above 2 is still described, by its number.
    if (Status read = ReadRecord(FileName, in, R); !read) return read;
    auto cell = [](const std::string& text) { return " " + text; };
    Rows = {
        {msg::kInfoName, cell(FileNameOnly(FileName))},
        {msg::kInfoFormat, cell(rle::msg::kFormat)},
        {msg::kInfoWidth, cell(std::to_string(R.Width))},
        {msg::kInfoHeight, cell(std::to_string(R.Height))},
        {msg::kInfoSize, cell(std::to_string(R.DataSize + kRkavHeaderSize))},
        {msg::kInfoColours, cell(std::to_string(R.ColorBits) + " bits")},
        {"  " + std::string(rle::msg::kDirectionLabel), cell(DirectionName(R.Direction))},
    };
    return {};
}

}  // namespace kav
