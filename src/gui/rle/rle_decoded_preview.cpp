/*
 * Gives the decoded-picture preview its caption and design name; a redraw asks the decompression
 * window to paint, and does nothing when the family has none.
 */
#include "gui/rle/rle_decoded_preview.h"

#include "gui/rle/messages.h"
#include "gui/rle/rle_decompression_window.h"

namespace kav::gui {

RleDecodedPreview::RleDecodedPreview(QWidget* parent)
    : RlePreviewWindow(rle_msg::kForm5Caption, parent) {
    setObjectName("Form5");  // the design's name of this window
}

void RleDecodedPreview::redraw() {
    if (RleDecompressionWindow* decompression = family_.decompression)
        decompression->drawDecodedPicture();
}

}  // namespace kav::gui
