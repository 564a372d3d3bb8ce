/*
 * Picks a reader for a picture file from the upper-cased extension of its name, and reports a
 * failed read from the worker thread that did it. The workbench reader sends everything but .BMP
 * to the general reader when that reader knows the file. The compare reader also knows .JKAV and
 * .PKAV. The open dialog's filter gains one entry that gathers the general reader's extensions.
 */
#include "gui/workbench/picture_reading.h"

#include "gui/common/background_task.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
#include "gui/workbench/messages.h"
#include "image/bitmap.h"
#include "imageio/general_image.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"

namespace kav::gui {

Status ReadWorkbenchPicture(const std::string& path, sImage& image, const ProgressProc& progress) {
    if (UpperExtension(path) != ".BMP" && imageio::CanRead(path))
        return imageio::ReadPicture(path, image);
    return LoadBitmap(path, image, progress);
}

sImage ReadComparedPicture(const std::string& path, const ProgressProc& progress) {
    sImage image;
    const std::string ext = UpperExtension(path);
    Status status;
    if (ext == ".BMP")
        status = LoadBitmap(path, image, progress);
    else if (ext == ".JKAV")
        status = LoadJKAV(path, image, progress);
    else if (ext == ".PKAV")
        status = LoadPKAV(path, image, progress);
    else if (imageio::CanRead(path))
        status = imageio::ReadPicture(path, image);
    ShowStatusFromWorker(status);
    return image;
}

std::string WithGeneralFormats(const std::string& filter) {
    std::string patterns;
    for (const std::string& ext : imageio::ReadableExtensions()) {
        if (ext == "bmp") continue;  // the bitmap entry of the filter already offers them
        // Patterns are joined with ';': jpg then png give "*.jpg;*.png".
        if (!patterns.empty()) patterns += ';';
        patterns += "*." + ext;
    }
    // With no general formats, or only bmp, the filter comes back unchanged instead of gaining an
    // empty entry.
    if (patterns.empty()) return filter;
    return filter + "|" + TrStd(workbench_msg::kGeneralPictures) + " (" + patterns + ")|" +
           patterns;
}

void ShowStatusFromWorker(const Status& status) {
    if (status.Text().empty()) return;
    platform::RunOnInterfaceThread([&status] { ShowOpenStatus(status); });
}

}  // namespace kav::gui
