#pragma once
// RleSourcePreview: the preview of the RLE compression window's source bitmap.
#include "gui/rle/rle_preview_window.h"

namespace kav::gui {

class RleSourcePreview : public RlePreviewWindow {
    Q_OBJECT
  public:
    explicit RleSourcePreview(QWidget* parent = nullptr);

    // Draws RleCompressionWindow's source image; with none loaded, only clears and sizes the window.
    void Redessiner();
    void FormClick() override;
};

}  // namespace kav::gui
