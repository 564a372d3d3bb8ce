#include "imageio/general_image.h"

#include <algorithm>

#include "imageio/general_picture.h"
#include "imageio/qt_picture_codec.h"

namespace kav::imageio {
namespace {

bool Listed(const std::vector<std::string>& extensions, const std::string& path) {
    return std::ranges::find(extensions, LowerExtension(path)) != extensions.end();
}

}  // namespace

std::vector<std::string> ReadableExtensions() {
    return ExtensionsOf(QtPictureCodec(), false);
}

std::vector<std::string> WritableExtensions() {
    return ExtensionsOf(QtPictureCodec(), true);
}

bool CanRead(const std::string& path) {
    return Listed(ReadableExtensions(), path);
}

bool CanWrite(const std::string& path) {
    return Listed(WritableExtensions(), path);
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    return ReadPictureWith(QtPictureCodec(), path, image, info);
}

Status ReadPictureBytes(std::span<const std::uint8_t> bytes, const std::string& name, sImage& image,
                        sFichier* info) {
    return ReadPictureBytesWith(QtPictureCodec(), bytes, name, image, info);
}

Status WritePicture(const std::string& path, const sImage& image) {
    return WritePictureWith(QtPictureCodec(), path, image);
}

}  // namespace kav::imageio
