// kav-studio: the workbench.
#include <QApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <cstdio>
#include <cstring>

#include "gui/common/messages.h"
#include "gui/common/modal.h"
#include "gui/common/qt_messages.h"
#include "gui/common/translation.h"
#include "gui/shell/shell.h"
#include "gui/shell/startup.h"
#include "kav_version.h"

int main(int argc, char* argv[]) {
    // Answered before the application starts: it needs no display and registers nothing.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kav-studio %s\n", kav::kVersion);
        return 0;
    }
    QApplication app(argc, argv);
    // The names are set before the default QSettings() below is built, because that constructor
    // finds its store from them; set later, the saved language would not be read.
    QApplication::setApplicationVersion(kav::kVersion);
    QApplication::setOrganizationName("KAV");
    QApplication::setApplicationName("kav-studio");
    kav::InstallTranslations(
        app, kav::ChosenLanguage(QSettings(), QProcessEnvironment::systemEnvironment()));
    // The message sink and question title are installed before the Shell is built, so boxes shown
    // while it starts carry the application's title.
    kav::platform::InstallMessageBoxSink(nullptr, kav::gui::msg::kAppTitle);
    kav::platform::SetQuestionTitle(kav::TrStd(kav::gui::msg::kAppTitle));
    // The shell's options come from Qt's argument list, which no longer holds the options
    // QApplication consumed itself.
    const kav::gui::Shell shell(kav::gui::DefaultStartupOptions(QApplication::arguments()));
    return app.exec();
}
