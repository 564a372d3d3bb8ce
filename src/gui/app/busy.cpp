#include "gui/app/busy.h"

#include "gui/app/accueil.h"
#include "gui/app/app_windows.h"
#include "gui/app/progression.h"

namespace kav::gui {

ProgressProc ProgressCallback() {
    TfmProgress* progress = Windows().fmProgress;
    return platform::MakeProgressProc(progress ? progress->ProgressBar : nullptr);
}

BusyScope::BusyScope() : platform::BusyState(Windows().fmAccueil, Windows().fmProgress) {}

}  // namespace kav::gui
