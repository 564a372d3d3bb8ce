// kav-studio: the workbench.
#include <QApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <cstdio>
#include <cstring>

#include "gui/app/messages.h"
#include "gui/app/startup.h"
#include "kav_version.h"
#include "platform/qt/modal.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/translation.h"

int main(int argc, char* argv[]) {
    // Answered before the application starts: it needs no display and registers nothing.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kav-studio %s\n", kav::kVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(kav::kVersion);
    QApplication::setOrganizationName("KAV");
    QApplication::setApplicationName("kav-studio");
    kav::InstallTranslations(
        app, kav::ChosenLanguage(QSettings(), QProcessEnvironment::systemEnvironment()));
    kav::platform::InstallMessageBoxSink(nullptr, kav::gui::msg::kAppTitle);
    kav::platform::SetQuestionTitle(kav::TrStd(kav::gui::msg::kAppTitle));
    kav::gui::CreateApplicationWindows(kav::gui::DefaultStartupOptions(QApplication::arguments()));
    const int status = app.exec();
    kav::gui::DestroyApplicationWindows();
    return status;
}
