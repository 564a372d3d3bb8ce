#pragma once
// The general way in and out for pictures: everything Qt's image readers know (BMP in all its
// variants, PNG, JPEG, GIF, PBM/PGM/PPM, XPM, and TIFF and WebP where their plugins are
// installed) becomes a 24-bit sImage, and an sImage goes out in any format Qt writes. The
// bitmap reader of the codecs stays the one that reads .bmp files unless the user asks for this
// one. Safe on any thread; nothing is shown. (`kav` reaches the same codec through a module it
// loads on first use; see cli/picture_module.h.)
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
// over white), NbColors 16777216, BitsPerPixel left as it was. A picture larger than the
// codecs' pixel cap is refused from its header, before anything is decoded. info, when given,
// gets the file's name, its format as the reader names it ("Image PNG") and its size. On
// failure image and info stay as they were; the status's text names the file.
Status ReadPicture(const std::string& path, sImage& image, sFichier* info = nullptr);
// The same from bytes in memory; name stands for the file.
Status ReadPictureBytes(std::span<const std::uint8_t> bytes, const std::string& name, sImage& image,
                        sFichier* info = nullptr);

// Writes image at path in the format its extension names, replacing the file only once it is
// complete.
Status WritePicture(const std::string& path, const sImage& image);

}  // namespace kav::imageio
