#pragma once
// TForm5: the preview of the picture decompressed by TForm4.
#include "gui/rle/preview.h"

namespace kav::gui {

class TForm5 : public PreviewWindow {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);

    // Draws TForm4's decoded picture again (TForm4::Redessiner2).
    void FormClick() override;
};

}  // namespace kav::gui
