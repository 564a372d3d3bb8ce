#include "cli/image_formats.h"

#include <functional>

#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

struct PictureFormat {
    const char* extension;  // upper-cased, with its dot
    std::function<Status(const std::string&, sImage&, sFichier*)> read;
    std::function<Status(const std::string&, const sImage&, const WriteOptions&)> write;
};

const std::vector<PictureFormat>& Formats() {
    static const std::vector<PictureFormat> formats = {
        {".BMP",
         [](const std::string& p, sImage& i, sFichier* f) { return LoadBitmap(p, i, {}, f); },
         [](const std::string& p, const sImage& i, const WriteOptions&) { return SaveBitmap(p, i); }},
        {".JKAV",
         [](const std::string& p, sImage& i, sFichier* f) { return LoadJKAV(p, i, {}, f); },
         [](const std::string& p, const sImage& i, const WriteOptions& o) {
             return SaveJKAV(p, i, o.quality);
         }},
        {".PKAV",
         [](const std::string& p, sImage& i, sFichier* f) { return LoadPKAV(p, i, {}, f); },
         [](const std::string& p, const sImage& i, const WriteOptions&) { return SavePKAV(p, i); }},
        {".RKAV",
         [](const std::string& p, sImage& i, sFichier* f) { return LoadRKAV(p, i, {}, f); },
         [](const std::string& p, const sImage& i, const WriteOptions& o) {
             return SaveRKAV(p, i, o.vertical, o.threshold);
         }},
    };
    return formats;
}

const PictureFormat* FormatOf(const std::string& path) {
    const std::string ext = UpperExtension(path);
    for (const PictureFormat& format : Formats())
        if (ext == format.extension) return &format;
    return nullptr;
}

}  // namespace

bool CanRead(const std::string& path) { return FormatOf(path) != nullptr; }
bool CanWrite(const std::string& path) { return FormatOf(path) != nullptr; }

Status ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    const PictureFormat* format = FormatOf(path);
    if (!format) return Status::Failure(StatusKind::Unsupported, {});
    return format->read(path, image, info);
}

Status WritePicture(const std::string& path, const sImage& image, const WriteOptions& options) {
    const PictureFormat* format = FormatOf(path);
    if (!format) return Status::Failure(StatusKind::Unsupported, {});
    return format->write(path, image, options);
}

Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows) {
    // An RKAV file is described from its record's own fields, without decoding.
    if (UpperExtension(path) == ".RKAV") return DescribeRKAV(path, rows);
    sImage image;
    sFichier info;
    if (Status read = ReadPicture(path, image, &info); !read) return read;
    rows = ImageInfoRows(image, info);
    return {};
}

}  // namespace kav::cli
