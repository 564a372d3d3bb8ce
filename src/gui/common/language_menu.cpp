/*
 * Builds the language menu: one checkable action per language in an exclusive action group, with
 * the current one checked from the language that ChosenLanguage reads from the settings and the
 * environment. Choosing an action stores its language in the settings and shows an information
 * message; the windows already built are not retranslated.
 */
#include "gui/common/language_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSettings>

#include "gui/common/translation.h"
#include "platform/messages.h"

namespace kav::platform {

namespace {

constexpr const char* kLanguageMenu = QT_TRANSLATE_NOOP("kav", "Langue");
constexpr const char* kAppliedAtNextStart =
    QT_TRANSLATE_NOOP("kav", "La langue choisie sera celle du prochain démarrage du programme.");

}  // namespace

QMenu* NewLanguageMenu(QWidget* parent) {
    auto* menu = new QMenu(Tr(kLanguageMenu), parent);
    menu->setObjectName("languageMenu");
    // The group is owned by the menu and makes the actions exclusive, so checking one unchecks the
    // other.
    auto* group = new QActionGroup(menu);
    const Language current = ChosenLanguage(QSettings(), QProcessEnvironment::systemEnvironment());
    // Each language is named in itself, so that a user who cannot read the other finds it.
    const struct {
        Language language;
        const char* name;
        const char* objectName;
    } entries[] = {{Language::French, "Français", "frenchAction"},
                   {Language::English, "English", "englishAction"}};
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(entry.name));
        action->setObjectName(entry.objectName);
        action->setCheckable(true);
        action->setChecked(entry.language == current);
        group->addAction(action);
        // The language is captured by value and the menu is the context object, so the connection
        // ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [language = entry.language] {
            QSettings settings;
            RememberLanguage(settings, language);
            // The message is shown on every trigger, even when the language chosen is the one
            // already remembered.
            ShowMessage(MessageKind::Information, TrStd(kAppliedAtNextStart));
        });
    }
    return menu;
}

}  // namespace kav::platform
