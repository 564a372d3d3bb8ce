#include "gui/compare/picture_file.h"

#include <QString>
#include <QStringList>

#include "formats/file_types.h"
#include "gui/common/translation.h"
#include "gui/compare/messages.h"
#include "imageio/general_image.h"

namespace kav::gui {
namespace {

// A reading with the codecs' own reader; a bitmap it refuses (a variant it does not know:
// compressed, stored top-down, with a larger header...) goes to the general reader, and the
// codecs' reason stands when that one cannot read it either.
Status ReadOwnKind(const FileType& type, const std::string& path, sImage& picture) {
    Status status = type.read(path, picture, {}, nullptr);
    if (status || type.kind != FileKind::Bitmap || status.Kind() == StatusKind::CannotOpen)
        return status;
    sImage general;
    if (!imageio::ReadPicture(path, general)) return status;
    picture = std::move(general);
    return {};
}

}  // namespace

PictureFile ReadPictureFile(const std::string& path, bool byContents) {
    PictureFile file;
    const FileType* type = FindFileType(path);
    Status status;
    if (type && type->read)
        status = ReadOwnKind(*type, path, file.picture);
    else if (byContents || imageio::CanRead(path))
        status = imageio::ReadPicture(path, file.picture);
    else
        status = Status::Failure(
            StatusKind::WrongType,
            Tr(compare_msg::kUnknownKind).arg(QString::fromStdString(path)).toStdString());
    file.read = status && !file.picture.Pixels.IsNull();
    if (!status.Message().empty()) file.errors.push_back(status.Message());
    return file;
}

std::string PictureFileFilter() {
    QStringList own, others;
    for (const FileType& type : FileTypes())
        if (type.read) own << QString("*") + type.extension;
    for (const std::string& extension : imageio::ReadableExtensions()) {
        const QString pattern = "*." + QString::fromStdString(extension);
        if (!own.contains(pattern)) others << pattern;
    }
    const auto entry = [](const char* name, const QStringList& patterns) {
        return Tr(name).arg(patterns.join(' ')) + '|' + patterns.join(';');
    };
    QStringList filter{entry(compare_msg::kAllPictures, own + others),
                       Tr(compare_msg::kOwnKindsFilter)};
    if (!others.isEmpty()) filter << entry(compare_msg::kOtherPictures, others);
    return filter.join('|').toStdString();
}

}  // namespace kav::gui
