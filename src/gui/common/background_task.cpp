/*
 * Backs the background-task helpers. A file-local count of pending tasks is raised by Started and
 * lowered by Finished, both on the interface thread. When the count falls to 0, the single
 * program-lifetime instance emits idle. The file also provides a thread-aware progress procedure
 * and a call that runs a function on the interface thread.
 */
#include "gui/common/background_task.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace kav::platform {
namespace {

int pending = 0;  // touched on the interface thread only

bool OnInterfaceThread() {
    // Without an application object there is no event loop to post to, so every thread counts as
    // the interface thread.
    return !QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

ProgressProc ThreadSafeProgress(QProgressBar* bar) {
    if (!bar) return {};
    QPointer<QProgressBar> target(bar);
    // The last value posted, shared by the copies of the procedure: -1 before the first.
    auto last = std::make_shared<std::atomic<std::int32_t>>(-1);
    return [target, last](std::int32_t percent) {
        // exchange stores the new value and returns the old one, so a repeat such as 40 after 40
        // returns before anything is posted.
        if (last->exchange(percent) == percent) return;
        if (OnInterfaceThread()) {
            if (target) target->setValue(percent);
            return;
        }
        QMetaObject::invokeMethod(
            target.data(),
            [target, percent] {
                if (target) target->setValue(percent);
            },
            Qt::QueuedConnection);
    };
}

void RunOnInterfaceThread(const std::function<void()>& fn) {
    // A blocking queued call made from the interface thread itself would wait on its own event
    // loop, hence the direct call here.
    if (OnInterfaceThread()) return fn();
    QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

BackgroundTasks& BackgroundTasks::Instance() {
    static BackgroundTasks* instance = new BackgroundTasks;  // lives as long as the program
    return *instance;
}

void BackgroundTasks::Started() {
    ++pending;
}

void BackgroundTasks::Finished() {
    if (--pending == 0) emit Instance().idle();
}

int BackgroundTasksPending() {
    return pending;
}

void WaitForBackgroundWorkers() {
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace kav::platform
