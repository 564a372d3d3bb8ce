#pragma once
// RleDecodedPreview: the preview of the picture decompressed by RleDecompressionWindow.
#include "gui/rle/rle_preview_window.h"
#include "gui/rle/rle_windows.h"

namespace kav::gui {

class RleDecodedPreview : public RlePreviewWindow {
    Q_OBJECT
  public:
    // Lets this window reach the other windows of run-length coding.
    void join(const RleWindows& family) { family_ = family; }
    explicit RleDecodedPreview(QWidget* parent = nullptr);

    // Draws RleDecompressionWindow's decoded picture again
    // (RleDecompressionWindow::drawDecodedPicture).
    void redraw() override;

  private:
    RleWindows family_;
};

}  // namespace kav::gui
