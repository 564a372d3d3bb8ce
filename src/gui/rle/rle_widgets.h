#pragma once
// Small pieces shared by the RLE workbench's windows: the clickable static texts, the busy state
// of their long work, placement, value labels that never cut their text, and the save-name rule
// of their Save buttons.
#include <QLabel>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>

#include "gui/common/background_task.h"
#include "gui/common/busy.h"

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

// The busy state of the RLE window context: the frame (and with it every window of the workbench)
// disabled while the work runs, with no progress window, since these windows move bars of their
// own. The active child window is given back at the end.
std::shared_ptr<BusyScope> RleBusy(const QObject* context);

// Runs work() on a worker thread inside the busy state, then done(result) on the interface
// thread once the busy state has ended, unless context is gone by then.
template <class Work, class Done>
void RunRleWork(QObject* context, Work work, Done done) {
    auto busy = RleBusy(context);
    platform::RunInBackground(context, std::move(work),
                              [busy, done = std::move(done)](auto&&... result) mutable {
                                  busy->Leave();
                                  done(std::forward<decltype(result)>(result)...);
                              });
}

// Lets value go on a worker thread: a result whose temporary file is removed with it (tens of
// milliseconds for a large picture) does not hold the interface up.
template <class T>
void ReleaseOnWorker(T value) {
    platform::RunInBackground(
        nullptr, [kept = std::move(value)]() mutable { [[maybe_unused]] T gone = std::move(kept); },
        [] {});
}

// One caption/value pair: the caption's text, where the value label is stored, and the value
// label's design name.
struct InfoRow {
    const char* caption;
    QLabel** value;
    const char* designName;
};

// Caption/value label pairs, one pair a row, added to group's grid layout (made when it has none)
// from row `row`, the captions in `column` and the values beside them. Each value label reads
// "???" until known; it is wide enough for `widest`, so that no value is ever cut.
void AddInfoRows(QWidget* group, const QString& widest, std::initializer_list<InfoRow> rows,
                 int row = 0, int column = 0);

// Puts a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);

// name with extension appended unless its last characters are exactly extension (letter case
// counts: image.RKAV becomes image.RKAV.rkav).
std::string WithExactExtension(const std::string& name, const std::string& extension);

// A save replaces an existing file only when the user agrees (the save dialogs leave that
// question to us, since the name they return may still get an extension). True to go on.
bool MayReplace(const std::string& name);

}  // namespace kav::gui
