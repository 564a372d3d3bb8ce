#pragma once
// What a window's file dialog proposes, now that the dialogs are the window's own: the test
// runs the command that shows the dialog, cancels it, and reads the name the dialog was shown
// with. A command that shows no dialog, or several, stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/common/file_dialog.h"

namespace kav::test {

template <class Show>
std::string ProposedName(platform::ScopedFileDialogAnswers& dialogs, Show show) {
    const std::size_t before = dialogs.Requests().size();
    dialogs.Cancel();
    show();
    if (dialogs.Requests().size() != before + 1) {
        std::fprintf(stderr, "test: %zu file dialogs shown where one was expected\n",
                     dialogs.Requests().size() - before);
        std::abort();
    }
    return dialogs.Requests().back().FileName;
}

}  // namespace kav::test
