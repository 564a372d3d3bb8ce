#pragma once
// For the GUI tests: waits until the windows' background work, and the continuations that show
// its results, have all run. Header only: the support library itself has no Qt.
#include <QTest>

#include "gui/common/background_task.h"

namespace kav::test {

inline bool WaitForBackgroundWork(int timeoutMs = 60000) {
    return QTest::qWaitFor([] { return platform::BackgroundTasksPending() == 0; }, timeoutMs);
}

}  // namespace kav::test
