// GIF through giflib: the first picture of the file on its logical screen, its transparent
// colour (and the screen outside it) white.
#include <gif_lib.h>

#include <cstring>

#include "imageio/picture_format.h"
#include "imageio/pixel_conversion.h"

namespace kav::imageio {
namespace {

// Background for the whole logical screen and for transparent pixels, which are never written.
constexpr TColor kWhite = 0xFFFFFF;

// The input giflib pulls from: the bytes, and how far into them it has read.
struct Reader {
    Bytes bytes;
    std::size_t at = 0;
};

// giflib's read callback. It gives at most what is left, so at never passes the end, and a
// negative request counts as zero.
int ReadBytes(GifFileType* gif, GifByteType* out, int size) {
    auto& reader = *static_cast<Reader*>(gif->UserData);
    const std::size_t count =
        std::min(std::size_t(std::max(size, 0)), reader.bytes.size() - reader.at);
    std::memcpy(out, reader.bytes.data() + reader.at, count);
    reader.at += count;
    return int(count);
}

// The transparent colour a graphic control extension names, or -1.
int SkipExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return GIF_ERROR;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        transparent = (block[1] & 1) ? block[4] : -1;
    while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return GIF_ERROR;
    return GIF_OK;
}

ReadReport ReadFrame(GifFileType* gif, int transparent, const ReadLimits& limits, sImage& image) {
    if (DGifGetImageDesc(gif) != GIF_OK) return ReadReport::Failed(ReadOutcome::Damaged);
    const GifImageDesc& frame = gif->Image;
    // A local colour table wins over the global one; with neither, the frame cannot be coloured.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || frame.Width <= 0 || frame.Height <= 0)
        return ReadReport::Failed(ReadOutcome::Damaged);
    // The screen, or the frame alone when the screen says nothing of its size.
    std::int64_t width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0) {
        width = std::int64_t(frame.Left) + frame.Width;
        height = std::int64_t(frame.Top) + frame.Height;
    }
    ReadReport report;
    sImage picture;
    // The cap is tested here on the frame's own size; MakeRoom is handed the screen's size with
    // the limits.
    if (std::int64_t(frame.Width) * frame.Height > limits.maxPixels) {
        report.width = frame.Width;
        report.height = frame.Height;
        report.outcome = ReadOutcome::TooLarge;
        return report;
    }
    if (!MakeRoom(picture, width, height, limits, report)) return report;
    // The whole screen starts white, so the area outside the frame stays white.
    for (std::int32_t y = 0; y < picture.Height; ++y)
        for (TColor& c : picture.Pixels.Row(y)) c = kWhite;
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, 4th from 2, 2nd
    // from 1.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    // Example with 10 rows: pass 0 gives rows 0 and 8, pass 1 gives row 4, pass 2 gives rows 2 and
    // 6, and pass 3 gives rows 1, 3, 5, 7 and 9.
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? kStart[pass] : 0,
                  step = frame.Interlace ? kStep[pass] : 1;
        for (int row = start; row < frame.Height; row += step) {
            // Each row is read even when it falls below the screen, so giflib stays in step with
            // the data.
            if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK)
                return ReadReport::Failed(ReadOutcome::Damaged);
            const std::int64_t y = std::int64_t(frame.Top) + row;
            if (y >= picture.Height) continue;
            const auto out = picture.Pixels.Row(std::int32_t(y));
            for (int x = 0; x < frame.Width; ++x) {  // x < the frame's width: one row
                const std::int64_t at = std::int64_t(frame.Left) + x;
                if (at >= picture.Width) break;
                const int index = line[std::size_t(x)];
                // A transparent pixel keeps the white beneath it.
                if (index == transparent) continue;
                // An index past the table's colour count gives black, from the zeroed
                // GifColorType.
                const GifColorType c =
                    index < colours->ColorCount ? colours->Colors[index] : GifColorType{};
                out[std::size_t(at)] = PackColour(c.Red, c.Green, c.Blue);
            }
        }
    }
    image = std::move(picture);
    return report;
}

}  // namespace

// The six-byte signature of either GIF version.
bool RecognisesGif(Bytes bytes) {
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                 std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

ReadReport ReadGif(Bytes bytes, const ReadLimits& limits, sImage& image) {
    Reader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
    if (!gif) return ReadReport::Failed(ReadOutcome::Damaged);
    // Stays Damaged unless a picture descriptor is reached, so a file of extensions alone is
    // refused.
    ReadReport report = ReadReport::Failed(ReadOutcome::Damaged);
    int transparent = -1;
    // Only records up to the first picture are read. The control extensions before it decide
    // transparency, and later frames are never touched.
    for (bool done = false; !done;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) break;
        switch (type) {
            case EXTENSION_RECORD_TYPE:
                done = SkipExtension(gif, transparent) != GIF_OK;
                break;
            case IMAGE_DESC_RECORD_TYPE:
                report = ReadFrame(gif, transparent, limits, image);
                done = true;
                break;
            default:  // the end, before any picture
                done = true;
        }
    }
    // Frees giflib's state on every path; reader must live until this call, since giflib reads
    // through it.
    DGifCloseFile(gif, &error);
    return report;
}

}  // namespace kav::imageio
