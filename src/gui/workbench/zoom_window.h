#pragma once
// ZoomWindow: a top-level window with two pictures side by side and a splitter between them; the
// quantisation workbench copies its two pictures, enlarged, into it. Each pane scrolls over the
// whole of its picture, both panes at one scroll position so that they show the same part of the
// two pictures. It opens maximised; a double click on either picture or Escape closes it.
#include <QImage>
#include <QWidget>

class QScrollArea;
class QSplitter;

namespace kav::gui {

class ImageControl;

class ZoomWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomWindow(QWidget* parent = nullptr);

    // The two panes' pictures, left and right.
    const QImage& LeftPicture() const;
    const QImage& RightPicture() const;
    // Replaces both pictures; PicturesChanged then fits the panes to them.
    void SetPictures(QImage left, QImage right);
    // Call after replacing the panes' pictures: each pane takes its picture's size (at least its
    // visible area), and scrolls when it is larger.
    void PicturesChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The constructor's parts, in the order it calls them.
    void createPanes();    // Two pictures, each in a scroll area, on either side of a splitter.
    void tieScrollBars();  // Both panes at one scroll position.
    void layOut();         // The splitter over the whole window, halved at first.

    ImageControl* leftPane;   // half of the width at first
    ImageControl* rightPane;  // the rest
    QSplitter* splitter;
    QScrollArea* leftScroll_;
    QScrollArea* rightScroll_;
    bool following_ = false;  // a bar is being set to its twin's position
};

}  // namespace kav::gui
