#include "gui/rle/rle_decoded_preview.h"

#include "gui/app/app_windows.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_decompression_window.h"

namespace kav::gui {

RleDecodedPreview::RleDecodedPreview(QWidget* parent) : RlePreviewWindow(rlemsg::kForm5Caption, parent) {}

void RleDecodedPreview::FormClick() {
    setObjectName("Form5");  // the design's name of this window
    if (RleDecompressionWindow* form4 = Windows().rleDecompressionWindow) form4->Redessiner2();
}

}  // namespace kav::gui
