#include "cli/image_formats.h"

#include <algorithm>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/picture_module.h"
#include "imageio/general_picture.h"
#include "rle/rkav_image.h"

namespace kav::cli {
namespace {

// The extensions that go to the general reader without asking it: the common pictures.
constexpr const char* kGeneralExtensions[] = {"png", "jpg", "jpeg", "gif",  "pbm", "pgm",
                                              "ppm", "tif", "tiff", "webp", "xpm"};
// The extensions the general writer takes without asking it.
constexpr const char* kGeneralOutputs[] = {"png", "jpg", "jpeg", "pbm",  "pgm",
                                           "ppm", "tif", "tiff", "webp", "xpm"};

constexpr const char* kImportHint = "kav : ce bitmap peut être lu avec --import\n";

// The system's own picture kind of path; null for any other extension.
const FileType* OwnPictureType(const std::string& path) {
    const FileType* type = FindFileType(path);
    return type && type->read && type->write ? type : nullptr;
}

template <std::size_t N>
bool Listed(const char* const (&list)[N], const std::string& extension) {
    return std::find(std::begin(list), std::end(list), extension) != std::end(list);
}

// Whether the module (loaded for it) reads or writes extension.
bool ModuleHandles(const std::string& extension, bool writable) {
    const KavPictureCodec* codec = PictureModule();
    if (!codec || extension.empty()) return false;
    const auto known = imageio::ExtensionsOf(*codec, writable);
    return std::find(known.begin(), known.end(), extension) != known.end();
}

Status Unavailable() {
    std::string problem;
    PictureModule(&problem);
    return Status::Failure(StatusKind::Unsupported, problem);
}

Status NotAPicture() {
    return Status::Failure(StatusKind::Unsupported, {});
}

}  // namespace

PictureRoute InputRoute(const std::string& path, bool import) {
    if (import) return PictureRoute::General;
    if (OwnPictureType(path)) return PictureRoute::Own;
    const std::string extension = imageio::LowerExtension(path);
    if (Listed(kGeneralExtensions, extension) || ModuleHandles(extension, false))
        return PictureRoute::General;
    return PictureRoute::None;
}

PictureRoute OutputRoute(const std::string& path) {
    if (OwnPictureType(path)) return PictureRoute::Own;
    const std::string extension = imageio::LowerExtension(path);
    if (Listed(kGeneralOutputs, extension) || ModuleHandles(extension, true))
        return PictureRoute::General;
    return PictureRoute::None;
}

Status ReadPicture(const std::string& path, sImage& image, sFichier* info, bool import) {
    switch (InputRoute(path, import)) {
        case PictureRoute::Own:
            return OwnPictureType(path)->read(path, image, {}, info);
        case PictureRoute::General: {
            const KavPictureCodec* codec = PictureModule();
            return codec ? imageio::ReadPictureWith(*codec, path, image, info) : Unavailable();
        }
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
        case PictureRoute::General: {
            const KavPictureCodec* codec = PictureModule();
            return codec ? imageio::WritePictureWith(*codec, path, image) : Unavailable();
        }
        case PictureRoute::None:
            break;
    }
    return NotAPicture();
}

Status DescribePicture(const std::string& path, std::vector<InfoRow>& rows, bool import) {
    // An RKAV file is described from its record's own fields, without decoding.
    const FileType* type = OwnPictureType(path);
    if (!import && type && type->kind == FileKind::Rkav) return DescribeRKAV(path, rows);
    sImage image;
    sFichier info;
    if (Status read = ReadPicture(path, image, &info, import); !read) return read;
    rows = ImageInfoRows(image, info);
    return {};
}

int FailRead(const Status& refusal, const std::string& path) {
    Fail(refusal, kCannotRead + path);
    const FileType* type = OwnPictureType(path);
    if (type && type->kind == FileKind::Bitmap && refusal.Kind() != StatusKind::CannotOpen) {
        const KavPictureCodec* codec = PictureModule();
        if (codec && imageio::LooksReadable(*codec, path)) std::fputs(kImportHint, stderr);
    }
    return kFailure;
}

}  // namespace kav::cli
