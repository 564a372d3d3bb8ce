/*
 * Puts the interface in a language and carries the program's French texts into it. Tr looks a
 * marked constant up in Qt's installed translators under one context, while TranslateMessage
 * handles core texts that may come whole, padded with spaces, split into lines, built from a %N
 * pattern, or as a known text followed or preceded by something else, translating the remaining
 * part by recursion. InstallTranslations sets the default locale, loads the translators and sets
 * the shared `translating` flag for any language but French; RemoveTranslations undoes the
 * translators and the flag, and ScopedLanguage pairs the two.
 */
#include "gui/common/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <algorithm>
#include <atomic>

namespace kav {

namespace {

// Every lookup here uses this single context, so a text marked under another context is never
// found.
constexpr const char* kContext = "kav";
// Holds "en" or "fr"; ChosenLanguage treats any other stored value as no choice.
constexpr const char* kLanguageKey = "interface/language";

// Order matters: CoreTexts() keeps the same indices, and the first matching pattern in this order
// wins.
const std::vector<const char*> kCoreMessages = {
#include "core_messages.inc"
};

// A core text with %1, %2...: the French pattern as an expression whose captures are the
// arguments, in the order of their numbers.
struct Pattern {
    const char* Source;
    QRegularExpression Expression;
    std::vector<int> Numbers;  // the %N of each capture, left to right
};

// Turns each core text holding %N into an anchored expression. For "L'image « %1 » est trop grande
// (%2 x %3 pixels)" the literal pieces are escaped, each placeholder becomes (.*), and Numbers is
// {1, 2, 3}.
std::vector<Pattern> MakePatterns() {
    // One digit only, so "%12" reads as %1 followed by a literal "2".
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    std::vector<Pattern> patterns;
    for (const char* source : kCoreMessages) {
        const QString text = QString::fromUtf8(source);
        if (!text.contains(placeholder)) continue;
        QString expression;
        std::vector<int> numbers;
        qsizetype from = 0;
        for (auto match = placeholder.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            // Escaping keeps characters such as "(" and "." in the French text literal.
            expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
            expression += QStringLiteral("(.*)");
            numbers.push_back(m.captured(1).toInt());
            from = m.capturedEnd();
        }
        expression += QRegularExpression::escape(text.mid(from));
        // anchoredPattern makes the whole message match, not just a part of it.
        patterns.push_back({source,
                            QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                               QRegularExpression::DotMatchesEverythingOption),
                            std::move(numbers)});
    }
    return patterns;
}

// Off while the interface speaks French, the language of every text: nothing to look up then
// (the LZW window passes tens of thousands of lines a second through TranslateMessage).
std::atomic<bool> translating{false};

// The core texts converted once to QString, at the same indices as kCoreMessages, for the prefix
// and suffix search.
const std::vector<QString>& CoreTexts() {
    static const std::vector<QString> texts = [] {
        std::vector<QString> result;
        for (const char* core : kCoreMessages) result.push_back(QString::fromUtf8(core));
        return result;
    }();
    return texts;
}

const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = MakePatterns();
    return patterns;
}

// Puts the captured arguments into the translated pattern, even when the translation reorders
// them. With Numbers {2, 1}, "%1" in the translation takes capture 2. A %N absent from Numbers is
// copied as it stands.
QString Fill(QString pattern, const Pattern& source, const QRegularExpressionMatch& match) {
    // One pass over the translated pattern, so that an argument holding "%2" stays as it is.
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            const int number = pattern[i + 1].digitValue();
            const auto at = std::find(source.Numbers.begin(), source.Numbers.end(), number);
            if (at != source.Numbers.end()) {
                result += match.captured(int(at - source.Numbers.begin()) + 1);
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

bool HasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A text followed by what the code appends (a path, a number, a reason): it ends with a
// space, or the appended part starts with " «" or " :".
bool IsPrefixOf(const QString& prefix, const QString& text) {
    // The text must be strictly longer, so an exact match never counts as a prefix.
    if (text.size() <= prefix.size() || !text.startsWith(prefix)) return false;
    if (prefix.endsWith(u' ')) return true;
    const QString rest = text.mid(prefix.size());
    return rest.startsWith(QStringLiteral(" «")) || rest.startsWith(QStringLiteral(" :"));
}

std::vector<QPointer<QTranslator>>& Installed() {
    static std::vector<QPointer<QTranslator>> installed;
    return installed;
}

// Tries each folder in turn and keeps the first translator that loads. The translator is parented
// to app and is deleted when no folder has the file.
bool Install(QCoreApplication& app, const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            app.installTranslator(translator);
            // Recorded so that RemoveTranslations can take it out again; QPointer becomes null if
            // the translator is deleted elsewhere.
            Installed().push_back(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

Language FromName(const QString& name) {
    // "en", "en_GB.UTF-8" and "en:fr" give English; any other name, including "C", gives French.
    return name.startsWith(QStringLiteral("en")) ? Language::English : Language::French;
}

}  // namespace

QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

std::string TrStd(const char* text) {
    return Tr(text).toStdString();
}

QString TranslateMessage(const QString& text) {
    // Texts without a letter (numbers, separators) and every text while French is shown return at
    // once.
    if (!translating || !HasLetter(text)) return text;
    const QByteArray source = text.toUtf8();
    // translate hands back its source when there is no entry, so an unchanged result means no
    // exact translation.
    const QString exact = QCoreApplication::translate(kContext, source.constData());
    if (exact != text) return exact;
    // A table cell's text behind its spaces.
    const QString trimmed = text.trimmed();
    if (trimmed.size() != text.size()) {
        // The leading whitespace never contains trimmed, so indexOf gives the length of that
        // whitespace: "  Texte " gives lead 2.
        const qsizetype lead = text.indexOf(trimmed);
        return text.left(lead) + TranslateMessage(trimmed) + text.mid(lead + trimmed.size());
    }
    if (text.contains(u'\n')) {
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) {
            // A leading "\r" is put back in front of the translated line.
            const bool carriageReturn = line.startsWith(u'\r');
            line = (carriageReturn ? QStringLiteral("\r") : QString()) +
                   TranslateMessage(carriageReturn ? line.mid(1) : line);
        }
        return lines.join(u'\n');
    }
    for (const Pattern& pattern : Patterns()) {
        const auto match = pattern.Expression.match(text);
        if (match.hasMatch()) return Fill(Tr(pattern.Source), pattern, match);
    }
    // The longest known text that starts (or ends) this one, and the rest translated in turn.
    const char* prefix = nullptr;
    const char* suffix = nullptr;
    qsizetype prefixLength = 0, suffixLength = 0;
    for (std::size_t i = 0; i < kCoreMessages.size(); ++i) {
        const char* core = kCoreMessages[i];
        const QString& known = CoreTexts()[i];
        if (known.size() > prefixLength && IsPrefixOf(known, text)) {
            prefix = core;
            prefixLength = known.size();
        }
        // Only known texts that begin with a space count as suffixes, and they must be strictly
        // shorter than the text.
        if (known.startsWith(u' ') && known.size() > suffixLength && text.size() > known.size() &&
            text.endsWith(known)) {
            suffix = core;
            suffixLength = known.size();
        }
    }
    // A prefix is preferred to a suffix. For "Texte « a.png »", where "Texte" is known, the result
    // is Tr("Texte") followed by the rest, which comes back unchanged when it has no translation.
    if (prefix) return Tr(prefix) + TranslateMessage(text.mid(prefixLength));
    if (suffix) return TranslateMessage(text.left(text.size() - suffixLength)) + Tr(suffix);
    return text;
}

QString TranslateMessage(const std::string& text) {
    return TranslateMessage(QString::fromStdString(text));
}

const std::vector<const char*>& CoreMessages() {
    return kCoreMessages;
}

Language LanguageFromEnvironment(const QProcessEnvironment& environment) {
    const QString languages = environment.value(QStringLiteral("LANGUAGE"));
    // Only the first entry of a colon-separated list counts: "en:fr" gives English.
    if (!languages.isEmpty()) return FromName(languages.section(u':', 0, 0));
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = environment.value(QString::fromLatin1(variable));
        if (!locale.isEmpty()) return FromName(locale);
    }
    // Nothing set in the environment means French, the source language.
    return Language::French;
}

Language ChosenLanguage(const QSettings& settings, const QProcessEnvironment& environment) {
    const QString chosen = settings.value(kLanguageKey).toString();
    if (chosen == QStringLiteral("en")) return Language::English;
    if (chosen == QStringLiteral("fr")) return Language::French;
    return LanguageFromEnvironment(environment);
}

void RememberLanguage(QSettings& settings, Language language) {
    settings.setValue(kLanguageKey, language == Language::English ? "en" : "fr");
}

bool InstallTranslations(QCoreApplication& app, Language language) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Set before loading, so messages are translated even when the loading below fails.
    translating = language != Language::French;
    if (language == Language::French) {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The source texts are French already, so only Qt's own dialogs need a translation.
        return Install(app, QStringLiteral("qtbase_fr"), {qtFolder});
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Embedded in the program; the installed copy beside it serves a build without it.
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../share/kav-studio/translations");
    // The embedded resource is tried first, then the installed folder beside the program.
    return Install(app, QStringLiteral("kav-studio_en"),
                   {QStringLiteral(":/translations"), installed});
}

void RemoveTranslations(QCoreApplication& app) {
    for (const QPointer<QTranslator>& translator : Installed()) {
        // Entries whose translator has already been deleted are skipped.
        if (!translator) continue;
        app.removeTranslator(translator);
        delete translator;
    }
    Installed().clear();
    translating = false;
}

// previousLocale_ is built before this body runs, so it holds the default locale from before
// InstallTranslations changes it.
ScopedLanguage::ScopedLanguage(Language language) {
    InstallTranslations(*QCoreApplication::instance(), language);
}

ScopedLanguage::~ScopedLanguage() {
    RemoveTranslations(*QCoreApplication::instance());
    QLocale::setDefault(previousLocale_);
}

}  // namespace kav
