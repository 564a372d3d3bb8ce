/*
 * Carries the converter's open and save requests over to the RLE and LZW windows. Each function
 * first brings the window that will do the work to the front, then hands it the file paths, so the
 * work runs in a window the user can see. The functions keep no state between calls.
 */
#include "gui/shell/handover.h"

#include <QLineEdit>

#include "gui/common/mdi_child.h"
#include "gui/common/messages.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decompression_window.h"
#include "platform/messages.h"

namespace kav::gui {

void OpenRkavInRle(const RleWindows& rle, const std::string& path) {
    RleCompressionWindow* form1 = rle.compression;
    RleDecompressionWindow* form4 = rle.decompression;
    MaximiseAndRaise(form1);
    ShowAndRaise(form4);
    // Both windows are repainted before the file is read, so they appear on screen before readFile
    // starts its work in this same call.
    form1->repaint();
    form4->repaint();
    form4->readFile(path, true);
}

void CompressToRkav(const RleWindows& rle, const RkavSaveRequest& request) {
    MaximiseAndRaise(rle.compression);
    rle.compression->LoadAndCompress(request.bitmap, request.target, request.shownName,
                                     request.keep);
}

void OpenWkavInLzw(LzwWindow& lzw, const std::string& path) {
    MaximiseAndRaise(&lzw);
    const QString wkav = QString::fromStdString(path);
    // The output name for the restored file is derived from the archive's own path.
    lzw.TakeFiles(LzwWindow::Mode::Decompression, wkav, RestoredOutputName(wkav));
}

void CompressToWkav(LzwWindow& lzw, const std::string& source, const std::string& target) {
    MaximiseAndRaise(&lzw);
    lzw.TakeFiles(LzwWindow::Mode::Compression, QString::fromStdString(source),
                  QString::fromStdString(target));
    // The message comes only after TakeFiles has given the window both paths.
    platform::ShowMessage(platform::MessageKind::Plain, msg::kLzwReady);
}

}  // namespace kav::gui
