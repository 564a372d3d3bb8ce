#pragma once
// ZoomWindow: a top-level window with two pictures side by side and a splitter between them; the
// quantisation workbench copies its two pictures, enlarged, into it. It opens maximised, and a
// double click on either picture closes it.
#include <QWidget>

class QSplitter;

namespace kav::gui {

class ImageControl;

class ZoomWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomWindow(QWidget* parent = nullptr);

    ImageControl* Image1;  // left pane
    ImageControl* Image2;  // the rest
    QSplitter* Splitter1;

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace kav::gui
