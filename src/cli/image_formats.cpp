#include "cli/image_formats.h"

#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

Status NotAPicture() {
    return Status::Failure(StatusKind::Unsupported, {});
}

}  // namespace

const FileType* PictureType(const std::string& path) {
    const FileType* type = FindFileType(path);
    return type && type->read && type->write ? type : nullptr;
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    const FileType* type = PictureType(path);
    return type ? type->read(path, image, {}, info) : NotAPicture();
}

Status WritePicture(const std::string& path, const sImage& image,
                    const PictureWriteOptions& options) {
    const FileType* type = PictureType(path);
    return type ? type->write(path, image, options, {}) : NotAPicture();
}

Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows) {
    const FileType* type = PictureType(path);
    if (!type) return NotAPicture();
    // An RKAV file is described from its record's own fields, without decoding.
    if (type->kind == FileKind::Rkav) return DescribeRKAV(path, rows);
    sImage image;
    sFichier info;
    if (Status read = type->read(path, image, {}, &info); !read) return read;
    rows = ImageInfoRows(image, info);
    return {};
}

}  // namespace kav::cli
