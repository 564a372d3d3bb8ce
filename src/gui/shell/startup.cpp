/*
 * Builds the options for a normal start from the command line, the environment and the stored
 * settings. Each stored setting falls back to a value computed here or to the value the options
 * already held.
 */
#include "gui/shell/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

namespace kav::gui {
namespace {

// Returns the stored text under key, or fallback when the key is absent.
std::string Setting(QSettings& settings, const char* key, const std::string& fallback) {
    return settings.value(key, QString::fromStdString(fallback)).toString().toStdString();
}

}  // namespace

StartupOptions DefaultStartupOptions(const QStringList& arguments) {
    StartupOptions options;
    options.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    options.InstalledProgram = QStandardPaths::findExecutable("kav-studio").toStdString();
    // The first argument is the program itself, so the file to open is the second; any further
    // arguments are ignored.
    if (arguments.size() > 1) options.CommandLineFile = arguments[1].toStdString();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is invalid by the base-directory rules and is ignored.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::home().filePath(".local/share");
    options.DataHome = dataHome.toStdString();
    QSettings settings;
    // The default builds on dataHome after its fallback is applied. For example, with
    // XDG_DATA_HOME unset and a home of /home/u, the icons go to /home/u/.local/share/kav/icons.
    options.IconFolder = Setting(settings, "registration/iconFolder",
                                 QDir(dataHome).filePath("kav/icons").toStdString());
    // The defaults here are the AboutSettings' own initial values, which a stored setting
    // overrides.
    options.About.WebPage = Setting(settings, "about/webPage", options.About.WebPage);
    options.About.Email1 = Setting(settings, "about/email1", options.About.Email1);
    options.About.Email2 = Setting(settings, "about/email2", options.About.Email2);
    return options;
}

}  // namespace kav::gui
