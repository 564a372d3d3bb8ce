#pragma once
// Routes the system's messages to modal Qt message boxes.
class QWidget;

namespace kav::platform {

// Installs a sink that shows each message in a QMessageBox over `parent` (or the active
// window), titled title (the application's name when empty): error icon for errors,
// information icon for information, none for plain ones.
void InstallMessageBoxSink(QWidget* parent = nullptr, const char* title = nullptr);

}  // namespace kav::platform
