#pragma once
// RleDecodedPreview: the preview of the picture decompressed by RleDecompressionWindow.
#include "gui/rle/rle_preview_window.h"

namespace kav::gui {

class RleDecodedPreview : public RlePreviewWindow {
    Q_OBJECT
  public:
    explicit RleDecodedPreview(QWidget* parent = nullptr);

    // Draws RleDecompressionWindow's decoded picture again (RleDecompressionWindow::Redessiner2).
    void FormClick() override;
};

}  // namespace kav::gui
