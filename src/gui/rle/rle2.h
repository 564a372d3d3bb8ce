#pragma once
// TForm3: the preview of the RLE compression window's source bitmap.
#include "gui/rle/preview.h"

namespace kav::gui {

class TForm3 : public PreviewWindow {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);

    // Draws TForm1's source image; with none loaded, only clears and sizes the window.
    void Redessiner();
    void FormClick() override;
};

}  // namespace kav::gui
