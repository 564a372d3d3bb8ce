#pragma once
// The general way in and out for pictures: PNG, JPEG, every kind of bitmap, GIF, TIFF, WebP and
// PBM/PGM/PPM, each through the library made for it, become a 24-bit sImage, and an sImage goes
// out as PNG, JPEG, TIFF, WebP or PPM. The codecs' own bitmap reader stays the one that reads
// .bmp files unless the user asks for this one. No Qt; safe on any thread; nothing is shown or
// printed.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/status.h"

namespace kav::imageio {

// The extensions (lower case, without their dot) that can be read, and written.
std::vector<std::string> ReadableExtensions();
std::vector<std::string> WritableExtensions();
// True when path's extension is one of them (any letter case).
bool CanRead(const std::string& path);
bool CanWrite(const std::string& path);

// Reads the picture at path, whatever its format (told by its contents, not its name), into
// image: colours of 8 bits a channel (wider channels rounded to the nearest, alpha composed
// over white, the samples as stored: no gamma or colour profile applied, EXIF orientation
// applied), NbColors 16777216, BitsPerPixel left as it was. A picture larger than the codecs'
// pixel cap is refused from its header, before anything is decoded. info, when given, gets the
// file's name, its format ("Image PNG") and its size. On failure image and info stay as they
// were; the status's text names the file.
Status ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr);
// The same from bytes in memory; name stands for the file.
Status ReadPictureBytes(std::span<const std::uint8_t> bytes, const std::string& name, sImage& image,
                        sFichier* info = nullptr);

// The format and declared size of a picture in bytes, without decoding its pixels where its
// header tells them; false when no reader knows the bytes.
struct PictureOutline {
    std::string format;  // lower case ("png")
    std::int32_t width = 0;
    std::int32_t height = 0;
};
bool Recognise(std::span<const std::uint8_t> bytes, PictureOutline* outline = nullptr);

// True when the file at path is a picture this reader reads.
bool LooksReadable(const std::string& path);

// The JPEG quality of WritePicture when none is given: the standard library's own default.
constexpr int kDefaultJpegQuality = 75;

// Writes image at path in the format its extension names (JPEG at quality, 1..100), replacing
// the file only once it is complete.
Status WritePicture(const std::string& path, const sImage& image,
                    int quality = kDefaultJpegQuality);

// path's extension in lower case, without its dot; empty when it has none.
std::string LowerExtension(const std::string& path);

}  // namespace kav::imageio
