#pragma once
// How the windows live inside the frame's multi-document area: the file a child shows named in
// its title, and a child brought to the front.

class QMdiSubWindow;
class QString;
class QWidget;

namespace kav::gui {

// The sub-window that holds form inside the frame, or null for a top-level window.
QMdiSubWindow* SubWindowOf(QWidget* form);

// The title of form's sub-window: the name of the file it shows, or its own caption.
QString ChildTitle(QWidget* form);

// Names the file that form shows: the child's title in the frame (and so the frame's title while
// the child is maximised) becomes that file's name; an empty path gives back the form's own
// caption.
void SetShownFile(QWidget* form, const QString& path);

// Shows form maximised (a child window inside the frame, or a top-level window) and makes it
// the active window. Does nothing for null.
void MaximiseAndRaise(QWidget* form);
// Shows form in its current state and brings it to the front. Does nothing for null.
void ShowAndRaise(QWidget* form);

}  // namespace kav::gui
