#pragma once
// Small pieces shared by the RLE workbench's windows: the clickable static texts, the
// progress procedure of their bars, placement, and the save-name rule of their Save buttons.
#include <QLabel>
#include <initializer_list>
#include <string>
#include <utility>

#include "image/image.h"

class QProgressBar;

namespace kav::gui {

// A static text with a sunken border and a hand cursor that reacts to a click.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& text, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A progress procedure that moves bar and repaints it at once, without letting other events
// through: the coders run to their end before the window takes input again. Empty for null.
ProgressProc BarProgress(QProgressBar* bar);

// Adds caption/value label pairs to group, one under the other from (x, y); each value label
// is stored through its pointer and reads "???" until known.
void AddInfoRows(QWidget* group, int x, int y, int captionWidth, int valueWidth,
                 std::initializer_list<std::pair<const char*, QLabel**>> rows);

// Puts a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);

// name with extension appended unless its last characters are exactly extension (letter case
// counts: image.RKAV becomes image.RKAV.rkav).
std::string WithExactExtension(const std::string& name, const std::string& extension);

// The file dialog asked about the name it returned; the name with an appended extension may
// be another existing file, which is replaced only when the user agrees. True to go on.
bool MayReplace(const std::string& chosen, const std::string& name);

}  // namespace kav::gui
