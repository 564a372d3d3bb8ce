/*
 * Hands files to the RLE and LZW windows found through Windows(): each function maximises and
 * raises its target, fills its fields, and does nothing when a window it needs is not registered.
 * Only the RKAV open and the RKAV compression start work themselves; the WKAV functions just fill
 * the boxes.
 */
#include "gui/app/handover.h"

#include <QLineEdit>

#include "gui/app/app_windows.h"
#include "gui/app/messages.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decompression_window.h"
#include "platform/messages.h"

namespace kav::gui {

void OpenRkavInRle(const std::string& path) {
    RleCompressionWindow* form1 = Windows().rleCompressionWindow;
    RleDecompressionWindow* form4 = Windows().rleDecompressionWindow;
    if (!form1 || !form4) return;
    MaximiseAndRaise(form1);
    form4->ODialog.FileName = path;
    ShowAndRaise(form4);
    // repaint draws at once, so both windows are drawn before the load that follows runs.
    form1->repaint();
    form4->repaint();
    form4->LoadInformations(true);
}

void CompressToRkav(const std::string& bitmap, const std::string& target) {
    RleCompressionWindow* compression = Windows().rleCompressionWindow;
    if (!compression) return;
    MaximiseAndRaise(compression);
    compression->LoadAndCompress(bitmap, target);
}

void OpenWkavInLzw(const std::string& path) {
    LzwWindow* lzw = Windows().lzwWindow;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(path));
}

void CompressToWkav(const std::string& source, const std::string& target) {
    LzwWindow* lzw = Windows().lzwWindow;
    if (!lzw) return;
    MaximiseAndRaise(lzw);
    lzw->Edit1->setText(QString::fromStdString(source));
    lzw->Edit3->setText(QString::fromStdString(target));
    lzw->repaint();
    platform::ShowMessage(platform::MessageKind::Plain, msg::kLzwReady);
}

}  // namespace kav::gui
