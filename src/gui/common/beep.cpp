/*
 * Sounds the system beep through QApplication and counts each call for BeepCount.
 */
#include "gui/common/beep.h"

#include <QApplication>

namespace kav::platform {
namespace {
int beeps = 0;
}

void Beep() {
    ++beeps;
    QApplication::beep();
}

int BeepCount() {
    return beeps;
}

}  // namespace kav::platform
