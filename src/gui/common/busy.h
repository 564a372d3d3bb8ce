#pragma once
// The busy state of the windows' long operations: the progress window shown, the frame (and with
// it every child window) disabled so that no second command can start, the work on a worker
// thread, and afterwards the frame enabled again with the window that was active before.
//
//   RunBusy(this, [image = CurrentImage](const ProgressProc& progress) {
//               return SaveJKAV(name, image, quality, progress);
//           },
//           [this](Status saved) { ... shown on the interface thread ... });
//
// The work gets a progress procedure that feeds the progress window's bar from its thread. What
// it reads must not change meanwhile (the disabled frame sees to the windows' own data); what it
// makes comes back as its result. The continuation runs once the busy state has ended, so it may
// show modal dialogs.
#include <QPointer>
#include <type_traits>
#include <utility>

#include "gui/common/background_task.h"
#include "gui/common/busy_state.h"
#include "image/image.h"

class QMdiArea;
class QMdiSubWindow;

namespace kav::gui {

class BusyHost;

// A progress procedure for work on any thread that moves the bar of the progress window of the
// frame that holds context; empty outside a frame.
ProgressProc ProgressCallback(const QObject* context);

// Shows the progress window and disables the frame while it lives; Leave() ends it early. On
// leaving, the child window that was active when it began is made active again, with the
// keyboard focus where it was. Disabling the frame takes the focus away, and a frame without
// a focused control that the window manager activates again gives the focus to the first
// control of its first child, which would make that child the active one.
class BusyScope : public platform::BusyState {
  public:
    // The busy state of the frame that holds context (none outside a frame); without the
    // progress window for windows that move bars of their own.
    explicit BusyScope(const QObject* context, bool showProgressWindow = true);
    ~BusyScope();
    void Leave();

  private:
    BusyScope(BusyHost* host, bool showProgressWindow);
    BusyScope(BusyHost* host, QWidget* focus, bool showProgressWindow);
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> active_;
    QPointer<QWidget> focus_;
};

// Runs work(progress) on a worker thread inside the busy state, then ends the busy state and
// calls done(result) (done() for work without result) on the interface thread, unless context
// is gone by then.
template <class Work, class Done>
void RunBusy(QObject* context, Work work, Done done) {
    auto busy = std::make_shared<BusyScope>(context);
    const ProgressProc progress = ProgressCallback(context);
    using Result = std::invoke_result_t<Work, const ProgressProc&>;
    platform::RunInBackground(
        context, [work = std::move(work), progress]() mutable { return work(progress); },
        [busy, done = std::move(done)](auto&&... result) mutable {
            busy->Leave();
            if constexpr (std::is_void_v<Result>)
                done();
            else
                done(std::forward<decltype(result)>(result)...);
        });
}

}  // namespace kav::gui
