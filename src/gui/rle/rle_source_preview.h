#pragma once
// RleSourcePreview: the preview of the RLE compression window's source bitmap.
#include "gui/rle/rle_preview_window.h"
#include "gui/rle/rle_windows.h"

namespace kav::gui {

class RleSourcePreview : public RlePreviewWindow {
    Q_OBJECT
  public:
    // Lets this window reach the other windows of run-length coding.
    void join(const RleWindows& family) { family_ = family; }
    explicit RleSourcePreview(QWidget* parent = nullptr);

    // Draws RleCompressionWindow's source image; with none loaded, only clears and sizes the
    // window.
    void drawSource();
    void redraw() override;

  private:
    RleWindows family_;
};

}  // namespace kav::gui
