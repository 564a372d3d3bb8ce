#pragma once
// The "Langue" menu: French or English, remembered in the settings and applied at the next
// start (the windows are built once, in the language chosen at start).
class QMenu;
class QWidget;

namespace kav::platform {

// A menu whose two exclusive entries show the remembered choice (or the environment's
// language) and, when chosen, remember theirs and say when it will apply.
QMenu* NewLanguageMenu(QWidget* parent);

}  // namespace kav::platform
