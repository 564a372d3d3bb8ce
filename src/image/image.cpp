/*
 * Checks a header's picture size against the file that claims it, and splits a path into its file
 * name and its upper-cased extension. Only '/' is taken as a folder separator.
 */
#include "image/image.h"

#include <algorithm>
#include <cctype>

namespace kav {

bool DimensionsJustified(std::int64_t width, std::int64_t height, std::int64_t fileSize,
                         std::int64_t maxPixelsPerFileByte) {
    // Tiny files may still describe a small picture (a header and a few codes).
    constexpr std::int64_t kPixelAllowance = std::int64_t(1) << 20;
    if (width < 0 || height < 0) return false;
    // The division comes before the product, so width * height is never computed beyond
    // kMaxImagePixels; a zero width lets any height through, and the product is then 0.
    if (width != 0 && height > kMaxImagePixels / width) return false;
    const std::int64_t pixels = width * height;
    if (pixels > kMaxImagePixels) return false;
    // A negative file size counts as 0. Example: 1000 bytes at 32 pixels a byte allows 32000 +
    // 1048576 = 1080576 pixels.
    return pixels <= std::max<std::int64_t>(fileSize, 0) * maxPixelsPerFileByte + kPixelAllowance;
}

std::string FileNameOnly(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UpperExtension(const std::string& path) {
    const std::string name = FileNameOnly(path);
    // The dot is searched in the name alone, so a dot in a folder name never counts; the extension
    // keeps its dot, and a name ending in '.' gives ".".
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return ext;
}

}  // namespace kav
