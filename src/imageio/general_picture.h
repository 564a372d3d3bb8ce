#pragma once
// Pictures read and written through a picture codec (picture_codec.h), whichever way it was
// reached: linked in (the workbench) or loaded as a module (kav). This side holds what the
// program owns: the files, the sImage, the statuses and their French messages.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/status.h"
#include "imageio/picture_codec.h"

namespace kav::imageio {

// Reads the picture at path, whatever its format (told by its contents, not its name), into
// image: 8 bits a channel, NbColors 16777216, BitsPerPixel left as it was. info, when given,
// gets the file's name, its format as the reader names it ("Image PNG") and its size. On
// failure image and info stay as they were.
Status ReadPictureWith(const KavPictureCodec& codec, const std::string& path, sImage& image,
                       sFichier* info);
// The same from bytes in memory; name stands for the file in messages and in info.
Status ReadPictureBytesWith(const KavPictureCodec& codec, std::span<const std::uint8_t> bytes,
                            const std::string& name, sImage& image, sFichier* info);

// Writes image at path in the format its extension names, replacing the file only once it is
// complete.
Status WritePictureWith(const KavPictureCodec& codec, const std::string& path, const sImage& image);

// The extensions (lower case, without their dot) the codec reads, or writes.
std::vector<std::string> ExtensionsOf(const KavPictureCodec& codec, bool writable);

// True when the file at path is a picture the codec can read, judged from its header alone.
bool LooksReadable(const KavPictureCodec& codec, const std::string& path);

// path's extension in lower case, without its dot; empty when it has none.
std::string LowerExtension(const std::string& path);

// "Image PNG" from the reader's format name ("png", "jpg", "tif").
std::string FormatName(const std::string& format);

// A message with the file's name in place of %1 and further arguments in place of %2, %3.
std::string Message(const char* pattern, const std::string& name,
                    std::initializer_list<std::string> more = {});

}  // namespace kav::imageio
