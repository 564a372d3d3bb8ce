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

#include "image/image.h"
#include "platform/qt/background_task.h"
#include "platform/qt/busy_state.h"

class QMdiSubWindow;

namespace kav::gui {

// A progress procedure for work on any thread that moves the progress window's bar; empty while
// the progress window does not exist.
ProgressProc ProgressCallback();

// Shows the progress window and disables the frame while it lives; Leave() ends it early. On
// leaving, the child window that was active when it began is made active again (enabling the
// frame would otherwise let the multi-document area pick another one).
class BusyScope : public platform::BusyState {
  public:
    BusyScope();
    ~BusyScope();
    void Leave();

  private:
    QPointer<QMdiSubWindow> active_;
};

// Runs work(progress) on a worker thread inside the busy state, then ends the busy state and
// calls done(result) (done() for work without result) on the interface thread, unless context
// is gone by then.
template <class Work, class Done>
void RunBusy(QObject* context, Work work, Done done) {
    auto busy = std::make_shared<BusyScope>();
    const ProgressProc progress = ProgressCallback();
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
