#pragma once
// The converter's progress callback and busy state, shared with every window that reads or
// writes pictures the same way (the JPEG workbench's EQM button, for one).
#include "image/image.h"
#include "platform/qt/busy_state.h"

namespace kav::gui {

// Moves the progress window's bar and lets pending events through; empty while the progress
// window does not exist.
ProgressProc ProgressCallback();

// Shows the progress window and disables the main window (with all its children) while it
// lives; Leave() ends it early. The caller beeps afterwards where the behaviour asks for it.
class BusyScope : public platform::BusyState {
  public:
    BusyScope();
};

}  // namespace kav::gui
