#pragma once
// The interface's languages. Every text of the windows is French in the sources and goes through
// Qt's translation system in one context, "kav": a constant is marked
//   inline constexpr const char* kX = QT_TRANSLATE_NOOP("kav", "Texte");
// and shown as Tr(kX). A message of the core (a Status's text, a row's remark) reaches a window
// as it is, in French, and is shown through TranslateMessage(), which also knows the core's
// patterns ("L'image « %1 » est trop grande (%2 x %3 pixels)") and its composed texts (a prefix
// followed by a path or a number).
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

class QCoreApplication;
class QProcessEnvironment;
class QSettings;

namespace kav {

enum class Language { French, English };

// A window's text in the interface's language.
QString Tr(const char* text);
std::string TrStd(const char* text);

// A text from the core (or any French text of ours) in the interface's language; unknown texts
// come back unchanged.
QString TranslateMessage(const QString& text);
QString TranslateMessage(const std::string& text);

// The core's texts, as the core's messages.h files hold them.
const std::vector<const char*>& CoreMessages();

// The language the environment asks for: the first entry of LANGUAGE, else the locale of
// LC_ALL, LC_MESSAGES or LANG (the first set). English for an English language, French for
// every other.
Language LanguageFromEnvironment(const QProcessEnvironment& environment);

// The language chosen in the menu ("interface/language": "fr" or "en"), else the environment's.
Language ChosenLanguage(const QSettings& settings, const QProcessEnvironment& environment);
void RememberLanguage(QSettings& settings, Language language);

// Installs our translation and Qt's own for language (nothing is needed for French, the source
// language, but Qt's French dialogs). Returns false when a translation was missing.
bool InstallTranslations(QCoreApplication& app, Language language);
// Removes what InstallTranslations installed (the tests switch languages).
void RemoveTranslations(QCoreApplication& app);

// The application speaks language while this lives (windows created meanwhile are in it), then
// goes back to the source texts and the previous default locale. For the tests.
class ScopedLanguage {
  public:
    explicit ScopedLanguage(Language language);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    QLocale previousLocale_;
};

}  // namespace kav
