/*
 * Draws the compression window's source image through the base class's Paint, reaching that window
 * through the record set by join; redraw just repeats the drawing.
 */
#include "gui/rle/rle_source_preview.h"

#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"

namespace kav::gui {

RleSourcePreview::RleSourcePreview(QWidget* parent)
    : RlePreviewWindow(rle_msg::kForm3Caption, parent) {
    setObjectName("Form3");  // the design's name of this window
}

void RleSourcePreview::drawSource() {
    const RleCompressionWindow* compression = family_.compression;
    // Before join, or with no compression window in the record, Paint gets an empty 0 by 0 picture
    // and no grid.
    if (!compression) return Paint(0, 0, nullptr);
    const RleSource& source = compression->source();
    Paint(source.Width, source.Height, &source.Grid);
}

void RleSourcePreview::redraw() {
    drawSource();
}

}  // namespace kav::gui
