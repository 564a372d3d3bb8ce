#pragma once
// Every window of the workbench is created once at start-up (startup.cpp) and lives until the
// program ends; windows reach one another through this registry. A window that is not built
// yet stays null, and the menu items and hand-overs that would use it do nothing.
//
// How a window plugs in:
//  - Its class lives in its own file pair (src/gui/rle/, src/gui/lzw/, src/gui/workbench/) in
//    namespace kav::gui, and takes a `QWidget* parent` in its constructor.
//  - startup.cpp creates it on its own line, in the order of CreateApplicationWindows, and
//    stores it here with Register(Windows().lzwWindow, new LzwWindow(...)). Child windows of the
//    frame go through AddMdiChild (see below); top-level windows and dialogs get the frame as
//    parent (so that they are freed with it).
//  - Commands only show, maximise or raise windows: MaximiseAndRaise, ShowAndRaise.
//  - Long operations run off the interface thread with RunBusy (gui/app/busy.h); file dialogs are
//    platform::FileDialog members; modal dialogs go through platform::ExecModal; beeps through
//    platform::Beep; messages through kav::ShowError / platform::ShowMessage, and what a codec
//    routine returned through ShowStatus (gui/app/status_box.h).
#include <QPointer>
#include <QWidget>
#include <vector>

class QMdiSubWindow;

namespace kav::gui {

class MainFrame;
class QuantisationWindow;
class BlockWalkWindow;
class ZoomWindow;
class ProgressWindow;
class QualityDialog;
class ImageInfoDialog;
class RleDecodedPreview;
class RleResultsWindow;
class RleSourcePreview;
class RleDecompressionWindow;
class RleCompressionWindow;
class LzwWindow;
class ConverterWindow;
class AboutBox;
class ComparisonWindow;

// One reference per window, named as the windows call each other.
struct AppWindows {
    MainFrame* frame = nullptr;
    QuantisationWindow* quantisationWindow = nullptr;
    BlockWalkWindow* blockWalkWindow = nullptr;
    ZoomWindow* zoomWindow = nullptr;
    ProgressWindow* progressWindow = nullptr;
    QualityDialog* qualityDialog = nullptr;
    ImageInfoDialog* imageInfoDialog = nullptr;
    RleDecodedPreview* rleDecodedPreview = nullptr;
    RleResultsWindow* rleResultsWindow = nullptr;
    RleSourcePreview* rleSourcePreview = nullptr;
    RleDecompressionWindow* rleDecompressionWindow = nullptr;
    RleCompressionWindow* rleCompressionWindow = nullptr;
    LzwWindow* lzwWindow = nullptr;
    ConverterWindow* converterWindow = nullptr;
    AboutBox* aboutBox = nullptr;
    ComparisonWindow* comparisonWindow = nullptr;
};

AppWindows& Windows();

// Stores window in its reference of Windows() and remembers it as a widget, so that code which
// only sees the forward declaration can still show it (AsWidget). Call it where T is complete.
template <class T>
void Register(T*& reference, T* window) {
    reference = window;
    RememberWidget(window, window);
}
void RememberWidget(const void* window, QWidget* widget);
// The widget of a registered window; null for null or for a window never registered.
QWidget* AsWidget(const void* window);
// Empties every reference (the windows themselves are freed with the frame).
void ForgetWindows();

// How a child window first appears inside the frame.
enum class ChildState { Hidden, Normal, Maximised };
// Whether the frame scrolls the whole form when it is larger than the child window, or the
// form fills the child window and scrolls its own content.
enum class ChildScrolling { Whole, Own };

// Puts form into the frame's multi-document area as a child window sized to the form's own
// size (set it with resize() in the constructor), inside a scroll area so that a form larger
// than the frame can still be scrolled to its last control. Closing a child (its close button,
// Ctrl+W) only hides it, since windows are never destroyed; the menu brings it back. Returns
// the sub-window, or null when there is no frame.
QMdiSubWindow* AddMdiChild(QWidget* form, ChildState state,
                           ChildScrolling scrolling = ChildScrolling::Whole);
// The sub-window that holds form inside the frame, or null for a top-level window.
QMdiSubWindow* SubWindowOf(QWidget* form);

// Names the file that form shows: the child's title in the frame (and so the frame's title while
// the child is maximised) becomes that file's name; an empty path gives back the form's own
// caption.
void SetShownFile(QWidget* form, const QString& path);

// Shows form maximised (a child window inside the frame, or a top-level window) and makes it
// the active window. Does nothing for null.
void MaximiseAndRaise(QWidget* form);
// Shows form in its current state and brings it to the front. Does nothing for null.
void ShowAndRaise(QWidget* form);

// Records the windows brought to the front (MaximiseAndRaise, ShowAndRaise) while it lives, so
// that start-up can bring them to the front again once the last window has been added.
class RaisedWindows {
  public:
    RaisedWindows();
    ~RaisedWindows();
    RaisedWindows(const RaisedWindows&) = delete;
    RaisedWindows& operator=(const RaisedWindows&) = delete;
    // Raises the recorded windows again, in the order they were raised.
    void RaiseAgain();

  private:
    friend void NoteRaised(QWidget* form, bool maximised);
    struct Raised {
        QPointer<QWidget> form;
        bool maximised;
    };
    std::vector<Raised> raised_;
    RaisedWindows* previous_;
};

}  // namespace kav::gui
