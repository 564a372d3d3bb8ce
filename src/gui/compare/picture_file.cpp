#include "gui/compare/picture_file.h"

#include <QString>

#include "gui/compare/messages.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "platform/messages.h"
#include "rle/rkav_image.h"

namespace kav::gui {

PictureFile ReadPictureFile(const std::string& path) {
    PictureFile file;
    // The readers report through the message sink; on this thread their messages are kept.
    platform::ThreadMessageCapture capture;
    const std::string ext = UpperExtension(path);
    if (ext == ".BMP")
        file.read = LoadBitmap(path, file.picture);
    else if (ext == ".JKAV")
        file.read = LoadJKAV(path, file.picture);
    else if (ext == ".PKAV")
        file.read = LoadPKAV(path, file.picture);
    else if (ext == ".RKAV")
        file.read = LoadRKAV(path, file.picture);
    else
        file.errors.push_back(
            QString(compare_msg::kUnknownKind).arg(QString::fromStdString(path)).toStdString());
    file.read = file.read && !file.picture.Pixels.IsNull();
    file.errors.insert(file.errors.end(), capture.Errors().begin(), capture.Errors().end());
    return file;
}

}  // namespace kav::gui
