#pragma once
// One picture format of the general reader and writer: how its files are recognised, decoded
// into an sImage and encoded from one. Each format lives in a file of its own on the library made
// for it; general_image.cpp chooses among them by the file's first bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"

namespace kav::imageio {

enum class ReadOutcome {
    Ok,
    TooLarge,     // above the pixel cap; width and height say how large
    Damaged,      // the decoder failed, or the file ends early
    NoMemory,     // the pixels found no room
    Unsupported,  // a kind of the format that is not read; detail says which
};

// What one decoding found out.
struct ReadReport {
    ReadOutcome outcome = ReadOutcome::Ok;
    std::int32_t width = 0;  // as declared; 0 when unknown
    std::int32_t height = 0;
    std::string detail;  // Unsupported: the French words for what is not read
    std::string format;  // when a format has kinds of its own names ("pgm"); else the format's

    static ReadReport Failed(ReadOutcome outcome, std::string detail = {}) {
        ReadReport report;
        report.outcome = outcome;
        report.detail = std::move(detail);
        return report;
    }
};

// The picture's limits: a decoder refuses from the header a picture above maxPixels, and
// allocates no more than a few times the bytes of maxPixels colours.
struct ReadLimits {
    std::int64_t maxPixels = kMaxImagePixels;
};

using Bytes = std::span<const std::uint8_t>;

struct PictureFormat {
    const char* name;        // lower case, as the information table names it ("png")
    const char* extensions;  // lower case, separated by spaces ("jpg jpeg jpe jfif")
    const char* written;     // the extensions the writer is chosen for; "" when it writes none
    bool (*recognises)(Bytes bytes);
    // Decodes into image (fresh, empty), or says why not; image is dropped on failure.
    ReadReport (*read)(Bytes bytes, const ReadLimits& limits, sImage& image);
    // Encodes 24-bit colours; quality is for the lossy ones (1..100). Null: not written.
    bool (*write)(const sImage& image, int quality, std::vector<std::uint8_t>& out);
};

// Every format, in the order they are asked.
std::span<const PictureFormat> PictureFormats();

// Gives image room for width x height colours (row after row from the top, image.Pixels.Row),
// or fills report with why not: above the cap (TooLarge) or no memory (NoMemory).
bool MakeRoom(sImage& image, std::int64_t width, std::int64_t height, const ReadLimits& limits,
              ReadReport& report);

// Colours as the writers' libraries take them: three bytes R, G, B a pixel, row after row.
void ToRgbBytes(std::span<const TColor> colours, std::uint8_t* out);
// The whole picture so; false when there is no room for it.
bool ToRgbBytes(const sImage& image, std::vector<std::uint8_t>& rgb);

// The formats' own readers and writers, one file each.
bool RecognisesPng(Bytes bytes);
ReadReport ReadPng(Bytes bytes, const ReadLimits& limits, sImage& image);
bool WritePng(const sImage& image, int quality, std::vector<std::uint8_t>& out);
bool RecognisesJpeg(Bytes bytes);
ReadReport ReadJpeg(Bytes bytes, const ReadLimits& limits, sImage& image);
bool WriteJpeg(const sImage& image, int quality, std::vector<std::uint8_t>& out);
bool RecognisesBmp(Bytes bytes);
ReadReport ReadBmp(Bytes bytes, const ReadLimits& limits, sImage& image);
bool RecognisesGif(Bytes bytes);
ReadReport ReadGif(Bytes bytes, const ReadLimits& limits, sImage& image);
bool RecognisesTiff(Bytes bytes);
ReadReport ReadTiff(Bytes bytes, const ReadLimits& limits, sImage& image);
bool WriteTiff(const sImage& image, int quality, std::vector<std::uint8_t>& out);
bool RecognisesWebp(Bytes bytes);
ReadReport ReadWebp(Bytes bytes, const ReadLimits& limits, sImage& image);
bool WriteWebp(const sImage& image, int quality, std::vector<std::uint8_t>& out);
bool RecognisesPnm(Bytes bytes);
ReadReport ReadPnm(Bytes bytes, const ReadLimits& limits, sImage& image);
bool WritePnm(const sImage& image, int quality, std::vector<std::uint8_t>& out);

}  // namespace kav::imageio
