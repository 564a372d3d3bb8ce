#include "cli/image_formats.h"

#include <functional>

#include "cli/command_line.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

struct PictureFormat {
    const char* extension;  // upper-cased, with its dot
    std::function<bool(const std::string&, sImage&, sFichier*)> read;
    std::function<bool(const std::string&, const sImage&, const WriteOptions&)> write;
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

bool ReadPicture(const std::string& path, sImage& image, sFichier* info) {
    const PictureFormat* format = FormatOf(path);
    if (!format) return false;
    ErrorCounter errors;
    const bool ok = format->read(path, image, info);
    return ok && errors.Count() == 0;
}

bool WritePicture(const std::string& path, const sImage& image, const WriteOptions& options) {
    const PictureFormat* format = FormatOf(path);
    if (!format) return false;
    ErrorCounter errors;
    const bool ok = format->write(path, image, options);
    if (!ok && errors.Count() == 0) Fail("impossible d'écrire le fichier " + path);
    return ok && errors.Count() == 0;
}

bool DescribePicture(const std::string& path, std::vector<InfoRow>& rows) {
    if (UpperExtension(path) == ".RKAV") {  // the record's own fields, without decoding
        ErrorCounter errors;
        return DescribeRKAV(path, rows) && errors.Count() == 0;
    }
    sImage image;
    sFichier info;
    if (!ReadPicture(path, image, &info)) return false;
    rows = ImageInfoRows(image, info);
    return true;
}

}  // namespace kav::cli
