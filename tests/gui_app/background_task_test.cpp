// Long work off the interface thread: where the work and its continuation run, what happens when
// the window that asked is gone, the progress bar fed from a worker, and the busy state around it.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "app_fixture.h"
#include "gui/common/busy.h"
#include "gui/common/mdi_child.h"
#include "gui/common/progress_window.h"
#include "gui/lzw/lzw_window.h"
#include "gui/shell/main_frame.h"
#include "support/background_work.h"
#include "tests.h"

namespace kav::test {

void BackgroundTaskTest::workRunsOnAWorkerAndItsResultComesBack() {
    QObject context;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    int result = 0;
    platform::RunInBackground(
        &context,
        [&] {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            doneThread = QThread::currentThread();
            result = value;
        });
    QCOMPARE(platform::BackgroundTasksPending(), 1);
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(workThread && workThread != QThread::currentThread());
    QCOMPARE(doneThread, QThread::currentThread());
    QCOMPARE(result, 42);
}

void BackgroundTaskTest::continuationIsDroppedWhenItsWindowIsGone() {
    auto context = std::make_unique<QObject>();
    std::atomic<bool> release{false};
    bool called = false;
    platform::RunInBackground(
        context.get(),
        [&] {
            while (!release) QThread::msleep(1);
        },
        [&] { called = true; });
    context.reset();
    release = true;
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(!called);
    QCOMPARE(platform::BackgroundTasksPending(), 0);
}

void BackgroundTaskTest::progressFromAWorkerMovesTheBar() {
    QProgressBar bar;
    bar.setRange(0, 100);
    const ProgressProc progress = platform::ThreadSafeProgress(&bar);
    QObject context;
    platform::RunInBackground(
        &context,
        [progress] {
            for (std::int32_t p = 0; p <= 100; ++p) progress(p);
        },
        [] {});
    QVERIFY(WaitForBackgroundWork());
    QTRY_COMPARE(bar.value(), 100);
}

void BackgroundTaskTest::busyStateDisablesTheFrameAndGivesBackTheActiveWindow() {
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    QMdiSubWindow* chosen = frame->MdiArea()->subWindowList().first();
    frame->MdiArea()->setActiveSubWindow(chosen);
    QVERIFY(frame->MdiArea()->activeSubWindow() == chosen);

    std::atomic<bool> release{false};
    bool enabledDuringWork = true, done = false;
    gui::RunBusy(
        frame,
        [&](const ProgressProc& progress) {
            progress(50);
            while (!release) QThread::msleep(1);
            return 7;
        },
        [&](int value) { done = value == 7; });
    enabledDuringWork = frame->isEnabled();
    QVERIFY(Windows().progressWindow->isVisible());
    release = true;
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(!enabledDuringWork);
    QVERIFY(done);
    QVERIFY(frame->isEnabled());
    QVERIFY(!Windows().progressWindow->isVisible());
    QVERIFY(frame->MdiArea()->activeSubWindow() == chosen);
}

void BackgroundTaskTest::closingTheFrameWaitsForTheWork() {
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    std::atomic<bool> release{false};
    platform::RunInBackground(
        frame,
        [&] {
            while (!release) QThread::msleep(1);
        },
        [] {});
    QVERIFY(!frame->close());  // refused while the worker runs
    QVERIFY(frame->isVisible());
    release = true;
    QVERIFY(WaitForBackgroundWork());
    QTRY_VERIFY(!frame->isVisible());  // and done once it has finished
}

}  // namespace kav::test

namespace kav::test {

// Under a window manager the progress window takes the activation while the frame is disabled,
// and the frame gets it back afterwards: the child the user was in must still be the active one
// (not the first child, which a frame without a focused control would hand the focus to).
void BackgroundTaskTest::activeWindowStaysActiveWhenTheFrameIsActivatedAgain() {
    std::atomic<bool> release{false};
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QWidget* lzw = Windows().lzwWindow;
    Child<QAction>(frame, "miLZW")->trigger();
    QMdiSubWindow* chosen = gui::SubWindowOf(lzw);
    QCOMPARE(frame->MdiArea()->activeSubWindow(), chosen);

    const auto releaseWork = qScopeGuard([&] { release = true; });
    gui::RunBusy(
        frame,
        [&](const ProgressProc&) {
            while (!release) QThread::msleep(1);
        },
        [] {});
    gui::ProgressWindow* progress = Windows().progressWindow;
    progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(progress));
    release = true;
    QVERIFY(WaitForBackgroundWork());
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QCOMPARE(frame->MdiArea()->activeSubWindow(), chosen);
    QVERIFY(chosen->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace kav::test

namespace kav::test {

// Two long operations at once (one started from another's continuation, or by a window of its
// own): the frame stays disabled, the progress window shown, until the last one has ended.
void BackgroundTaskTest::overlappingBusyStatesEndWithTheLast() {
    std::atomic<bool> releaseFirst{false}, releaseSecond{false};
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    // A failed check must not leave a worker waiting for ever.
    const auto releaseAll = qScopeGuard([&] { releaseFirst = releaseSecond = true; });
    bool firstDone = false;
    bool enabledAfterFirst = true, progressAfterFirst = false;
    gui::RunBusy(
        frame,
        [&](const ProgressProc&) {
            while (!releaseFirst) QThread::msleep(1);
        },
        [&] {
            firstDone = true;
            enabledAfterFirst = frame->isEnabled();
            progressAfterFirst = Windows().progressWindow->isVisible();
        });
    gui::RunBusy(
        frame,
        [&](const ProgressProc&) {
            while (!releaseSecond) QThread::msleep(1);
        },
        [] {});
    releaseFirst = true;
    QVERIFY(QTest::qWaitFor([&] { return firstDone; }));
    QVERIFY(!enabledAfterFirst);
    QVERIFY(progressAfterFirst);
    releaseSecond = true;
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(frame->isEnabled());
    QVERIFY(!Windows().progressWindow->isVisible());
}

}  // namespace kav::test
