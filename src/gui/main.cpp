// kav-studio: the workbench.
#include <QApplication>

#include "gui/app/messages.h"
#include "gui/app/startup.h"
#include "platform/qt/qt_messages.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("KAV");
    QApplication::setApplicationName("kav-studio");
    kav::gui::LoadFrenchTranslations(app);
    kav::platform::InstallMessageBoxSink(nullptr, kav::gui::msg::kAppTitle);
    kav::gui::CreateApplicationWindows(kav::gui::DefaultStartupOptions(QApplication::arguments()));
    const int status = app.exec();
    kav::gui::DestroyApplicationWindows();
    return status;
}
