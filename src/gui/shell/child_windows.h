#pragma once
// How the shell puts a window into the frame's multi-document area.
class QMdiSubWindow;
class QWidget;

namespace kav::gui {

class MainFrame;

// How a child window first appears inside the frame.
enum class ChildState { Hidden, Normal, Maximised };
// Whether the frame scrolls the whole form when it is larger than the child window, or the
// form fills the child window and scrolls its own content.
enum class ChildScrolling { Whole, Own };

// Puts form into the frame's multi-document area as a child window sized to the form's own
// size (set it with resize() in the constructor), inside a scroll area so that a form larger
// than the frame can still be scrolled to its last control. Closing a child (its close button,
// Ctrl+W) only hides it, since windows are never destroyed; the menu brings it back.
QMdiSubWindow* AddMdiChild(MainFrame& frame, QWidget* form, ChildState state,
                           ChildScrolling scrolling = ChildScrolling::Whole);

}  // namespace kav::gui
