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
    form1->repaint();
    form4->repaint();
    form4->readFile(path, true);
}

void CompressToRkav(const RleWindows& rle, const std::string& bitmap, const std::string& target) {
    MaximiseAndRaise(rle.compression);
    rle.compression->LoadAndCompress(bitmap, target);
}

void OpenWkavInLzw(LzwWindow& lzw, const std::string& path) {
    MaximiseAndRaise(&lzw);
    lzw.SetInputPath(QString::fromStdString(path));
}

void CompressToWkav(LzwWindow& lzw, const std::string& source, const std::string& target) {
    MaximiseAndRaise(&lzw);
    lzw.SetInputPath(QString::fromStdString(source));
    lzw.SetOutputPath(QString::fromStdString(target));
    platform::ShowMessage(platform::MessageKind::Plain, msg::kLzwReady);
}

}  // namespace kav::gui
