#pragma once
// ProgressWindow: the progress window of long operations. Always on top of the other windows
// and separate from the frame, so that it stays visible and repainted while the frame is
// disabled. Hidden until a caller shows it (see gui/common/busy.h).
#include <QDialog>

#include "image/image.h"

class QProgressBar;

namespace kav::gui {

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Moves the bar from any thread.
    ProgressProc progress() const;

  private:
    QProgressBar* progressBar_;  // range 0 to 100
};

}  // namespace kav::gui
