#include "gui/rle/rle_source_preview.h"

#include "gui/app/app_windows.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"

namespace kav::gui {

RleSourcePreview::RleSourcePreview(QWidget* parent) : RlePreviewWindow(rlemsg::kForm3Caption, parent) {}

void RleSourcePreview::Redessiner() {
    setObjectName("Form3");  // the design's name of this window
    const RleCompressionWindow* form1 = Windows().rleCompressionWindow;
    if (!form1) return Paint(0, 0, nullptr);
    const RleSource& source = form1->Source;
    Paint(source.Width, source.Height, &source.Grid);
}

void RleSourcePreview::FormClick() {
    Redessiner();
}

}  // namespace kav::gui
