/*
 * Builds the table of file kinds and finds a path's kind from its extension. Each writer adapter
 * passes on only the options its saver takes, so that every entry fits the one PictureWriter
 * signature. FindFileType lower-cases what UpperExtension returns and compares it with each entry
 * in table order.
 */
#include "formats/file_types.h"

#include <array>
#include <cctype>

#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "rle/rkav_image.h"

namespace kav {
namespace {

Status WriteBitmap(const std::string& path, const sImage& image, const PictureWriteOptions&,
                   const ProgressProc& progress) {
    return SaveBitmap(path, image, progress);
}

Status WriteJkav(const std::string& path, const sImage& image, const PictureWriteOptions& options,
                 const ProgressProc& progress) {
    return SaveJKAV(path, image, options.quality, progress);
}

Status WritePkav(const std::string& path, const sImage& image, const PictureWriteOptions&,
                 const ProgressProc& progress) {
    return SavePKAV(path, image, progress);
}

Status WriteRkav(const std::string& path, const sImage& image, const PictureWriteOptions& options,
                 const ProgressProc& progress) {
    return SaveRKAV(path, image, options.vertical, options.threshold, progress);
}

// The WKAV entry has neither reader nor writer, so callers must test read and write for null
// before calling them.
constexpr std::array<FileType, 5> kFileTypes = {{
    {FileKind::Bitmap, ".bmp", LoadBitmap, WriteBitmap},
    {FileKind::Jkav, ".jkav", LoadJKAV, WriteJkav},
    {FileKind::Pkav, ".pkav", LoadPKAV, WritePkav},
    {FileKind::Rkav, ".rkav", LoadRKAV, WriteRkav},
    {FileKind::Wkav, ".wkav", nullptr, nullptr},
}};

// Each char goes through unsigned char, because std::tolower is undefined for negative values,
// which bytes above 127 give where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::span<const FileType> FileTypes() {
    return kFileTypes;
}

const FileType* FindFileType(const std::string& path) {
    const std::string extension = Lower(UpperExtension(path));
    for (const FileType& type : kFileTypes)
        if (extension == type.extension) return &type;
    return nullptr;
}

}  // namespace kav
