#pragma once
// Long work off the interface thread. A task runs on a worker thread of the global pool; its
// progress reaches a progress bar through queued calls; its result comes back to the interface
// thread, where a continuation shows it. Nothing waits in an event loop of its own: the windows
// show their busy state, and the continuation ends it.
//
//   RunInBackground(this, [image] { return Compress(image); },
//                   [this](Status status) { ShowResult(status); });
//
// What a task reads must not change while it runs (the windows disable what could change it),
// and what it writes is handed over through its result.
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <type_traits>
#include <utility>

#include "image/image.h"

class QProgressBar;

namespace kav::platform {

// A ProgressProc that may be called from any thread: each new percentage sets bar's value, at
// once on the interface thread, through a queued call from a worker. Calls that repeat the last
// value do nothing. Empty for a null bar.
ProgressProc ThreadSafeProgress(QProgressBar* bar);

// Runs fn on the interface thread and returns when it has run: at once when called there,
// otherwise by a blocking queued call (for a worker that must show a box and wait for the user).
void RunOnInterfaceThread(const std::function<void()>& fn);

// Tasks started by RunInBackground whose continuation has not run yet. The frame does not close
// while it is above 0, and tests wait for 0.
int BackgroundTasksPending();

// Emits idle() each time the count of pending tasks returns to 0.
class BackgroundTasks : public QObject {
    Q_OBJECT
  public:
    static BackgroundTasks& Instance();
    static void Started();
    static void Finished();
  signals:
    void idle();
};

// Runs work() on a worker thread, then done(result) (or done() for a task without result) on the
// interface thread, unless context has been destroyed by then. The pending count covers both.
template <class Work, class Done>
void RunInBackground(QObject* context, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    BackgroundTasks::Started();
    auto* watcher = new QFutureWatcher<Result>();
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, watcher,
        [watcher, target = QPointer<QObject>(context), done = std::move(done)]() mutable {
            watcher->deleteLater();
            if (target) {
                if constexpr (std::is_void_v<Result>)
                    done();
                else
                    done(watcher->future().takeResult());
            }
            BackgroundTasks::Finished();
        });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// Blocks until no task is running on a worker thread (before the windows that tasks read are
// freed). The continuations of the tasks that ended meanwhile run later from the event loop,
// and only if their context still exists.
void WaitForBackgroundWorkers();

}  // namespace kav::platform
