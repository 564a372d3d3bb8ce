/*
 * Decides for each path whether a picture goes through the program's own file types or through
 * imageio's general reader and writer, and sends reads, writes and descriptions the chosen way.
 * ReadPicture and WritePicture recompute the same route the commands checked earlier, so a path
 * accepted up front is dispatched the same way later. The import flag sends every input to the
 * general reader. RKAV files are described from their record without decoding, and FailRead can
 * add a hint to retry a bitmap with --import.
 */
#include "cli/image_formats.h"

#include <algorithm>
#include <cstdio>

#include "cli/command_line.h"
#include "imageio/general_image.h"
#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

constexpr const char* kImportHint = "kav : ce bitmap peut être lu avec --import\n";

// The system's own picture kind of path; null for any other extension.
const FileType* OwnPictureType(const std::string& path) {
    // Only a type that has both a reader and a writer counts. An extension with just one of them
    // falls through to imageio.
    const FileType* type = FindFileType(path);
    return type && type->read && type->write ? type : nullptr;
}

// A JPEG output's quality: the one of --quality, or the standard library's own default.
int JpegQuality(const PictureWriteOptions& options) {
    // 0 means no --quality and takes imageio's default; above 100 is clamped, so 150 becomes 100.
    return options.quality == 0 ? imageio::kDefaultJpegQuality
                                : std::min<int>(options.quality, 100);
}

// The message is empty so that Fail(Status, fallback) prints the caller's fallback naming the
// file.
Status NotAPicture() {
    return Status::Failure(StatusKind::Unsupported, {});
}

}  // namespace

// Own types take priority over imageio when both know the extension, unless import forces the
// general reader.
PictureRoute InputRoute(const std::string& path, bool import) {
    if (import) return PictureRoute::General;
    if (OwnPictureType(path)) return PictureRoute::Own;
    if (imageio::CanRead(path)) return PictureRoute::General;
    return PictureRoute::None;
}

PictureRoute OutputRoute(const std::string& path) {
    if (OwnPictureType(path)) return PictureRoute::Own;
    if (imageio::CanWrite(path)) return PictureRoute::General;
    return PictureRoute::None;
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info, bool import) {
    switch (InputRoute(path, import)) {
        case PictureRoute::Own:
            // The Own route guarantees OwnPictureType is non-null here.
            return OwnPictureType(path)->read(path, image, {}, info);
        case PictureRoute::General:
            return imageio::ReadPicture(path, image, info);
        case PictureRoute::None:
            break;
    }
    return NotAPicture();
}

Status WritePicture(const std::string& path, const sImage& image,
                    const PictureWriteOptions& options) {
    switch (OutputRoute(path)) {
        case PictureRoute::Own:
            return OwnPictureType(path)->write(path, image, options, {});
        case PictureRoute::General:
            return imageio::WritePicture(path, image, JpegQuality(options));
        case PictureRoute::None:
            break;
    }
    return NotAPicture();
}

// Both tests are false under import, since the input then goes through the general reader.
bool ConvertsRkavToBitmap(const std::string& in, const std::string& out, bool import) {
    const FileType* from = OwnPictureType(in);
    const FileType* to = OwnPictureType(out);
    return !import && from && to && from->kind == FileKind::Rkav && to->kind == FileKind::Bitmap;
}

bool ConvertsBitmapToRkav(const std::string& in, const std::string& out, bool import) {
    const FileType* from = OwnPictureType(in);
    const FileType* to = OwnPictureType(out);
    return !import && from && to && from->kind == FileKind::Bitmap && to->kind == FileKind::Rkav;
}

Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows, bool import) {
    // An RKAV file is described from its record's own fields, without decoding.
    const FileType* type = OwnPictureType(path);
    // The import flag forces a full read even for an RKAV file.
    if (!import && type && type->kind == FileKind::Rkav) return DescribeRKAV(path, rows);
    sImage image;
    sFichier info;
    if (Status read = ReadPicture(path, image, &info, import); !read) return read;
    rows = ImageInfoRows(image, info);
    return {};
}

// Always returns kFailure. The hint is added only for the program's own bitmap type, only when the
// file did open (the kind is not CannotOpen), and only when imageio judges it readable.
int FailRead(const Status& refusal, const std::string& path) {
    Fail(refusal, kCannotRead + path);
    const FileType* type = OwnPictureType(path);
    if (type && type->kind == FileKind::Bitmap && refusal.Kind() != StatusKind::CannotOpen) {
        if (imageio::LooksReadable(path)) std::fputs(kImportHint, stderr);
    }
    return kFailure;
}

}  // namespace kav::cli
