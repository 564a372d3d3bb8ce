/*
 * Checks the English interface against the translation file named by KAV_ENGLISH_TS, which is
 * parsed with QXmlStreamReader into a hash from French source text to its English text and a
 * finished flag. One test creates the whole application in English and walks every live widget and
 * action for the texts a user sees, flagging any known source whose English differs. Other tests
 * check the file's completeness and placeholders, TranslateMessage on core messages, the language
 * read from environment variables, and the choice stored in QSettings under interface/language.
 * ScopedLanguage switches the language only until the end of its scope.
 */
#include "gui/common/translation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QXmlStreamReader>

#include "app_fixture.h"
#include "tests.h"

namespace kav::test {
namespace {

// finished is true only when the translation element has no type attribute at all, so any type
// value counts as unfinished.
struct Entry {
    QString english;
    bool finished = false;
};

// The text of the current element; a character XML cannot hold is a <byte value="xd"/> in it.
QString ElementText(QXmlStreamReader& xml) {
    QString text;
    // A byte element's own end tag must not stop the loop, or the text after it would be lost: in
    // "a<byte value="x41"/>b" the reader collects "a", adds the byte's character, skips its end
    // tag and collects "b" before the enclosing end tag.
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() == u"byte") {
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value("value").toString().mid(1).toInt(nullptr, 16));
        // On a broken or truncated file readNext never reaches an end element; this stops the loop
        // there.
        if (xml.atEnd()) break;
    }
    return text;
}

// The English translation as kept in the repository: every French source text, every context.
QHash<QString, Entry> EnglishTranslation() {
    QFile file(KAV_ENGLISH_TS);
    // An unreadable file gives an empty hash, which the callers' first checks then report as a
    // failure.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QHash<QString, Entry> entries;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Each translation is keyed by the source read just before it; a source repeated in
        // several contexts keeps one entry, the last one read.
        if (xml.name() == u"source") source = ElementText(xml);
        if (xml.name() == u"translation") {
            const bool finished = xml.attributes().value("type").isEmpty();
            entries[source] = {ElementText(xml), finished};
        }
    }
    return entries;
}

// What a user can read on every widget of the application: titles, labels, buttons, menus and
// their entries, tabs, list entries, table headings and tooltips.
QList<std::pair<QString, QString>> ShownTexts() {
    QList<std::pair<QString, QString>> shown;  // (where, text)
    // Empty texts are skipped, so widgets without a title or tooltip add nothing; each kept pair
    // carries the object's name to say where the text was seen.
    const auto add = [&shown](const QObject* where, const QString& text) {
        if (!text.isEmpty()) shown.append({where->objectName(), text});
    };
    for (QWidget* w : QApplication::allWidgets()) {
        add(w, w->windowTitle());
        add(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) add(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(w, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) add(w, edit->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(w)) add(w, menu->title());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) add(w, combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(w, tabs->tabText(i));
        // Only horizontal header texts, in display and tooltip roles, are read; cell contents are
        // not.
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int c = 0; c < model->columnCount(); ++c)
                for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                    add(w, model->headerData(c, Qt::Horizontal, role).toString());
        }
        // Actions are listed under their own object name, once for every widget that holds them;
        // the caller removes the repeated lines.
        for (const QAction* action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
        }
    }
    return shown;
}

// Collects markers of a percent sign and one digit, sorted so that order may differ between
// languages: "%2 de %1" and "%1 of %2" both give ["%1", "%2"]. A marker such as "%10" is read as
// "%1".
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder("%\\d");
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.sort();
    return found;
}

}  // namespace

// A text that escaped the translation shows its French in the English interface: every window
// and dialog is created in English and none shows a source text whose English differs.
void TranslationTest::englishInterfaceShowsNoFrenchText() {
    const QHash<QString, Entry> english = EnglishTranslation();
    QVERIFY(!english.isEmpty());
    ScopedLanguage language(Language::English);
    AppFixture app;
    QStringList untranslated;
    for (const auto& [where, text] : ShownTexts()) {
        // Only a known source whose English differs counts; texts that are the same in both
        // languages, and texts missing from the file, pass.
        const auto entry = english.find(text);
        if (entry != english.end() && entry->english != text) untranslated << where + ": " + text;
    }
    untranslated.removeDuplicates();
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
    // And English was in use at all.
    QCOMPARE(QApplication::translate("kav", "Quitter"), QString("Quit"));
}

// A complete translation: every entry finished, each keeping its source's placeholders, and
// every message of the core (as its headers hold it) among them.
void TranslationTest::englishTranslationIsComplete() {
    const QHash<QString, Entry> english = EnglishTranslation();
    // Guards against a short or wrong file, which would make the loop below pass with nothing
    // checked.
    QVERIFY(english.size() > 300);
    for (auto entry = english.begin(); entry != english.end(); ++entry) {
        QVERIFY2(entry->finished && !entry->english.isEmpty(), qPrintable(entry.key()));
        // Equal sorted lists mean the same markers the same number of times, in any order.
        QVERIFY2(Placeholders(entry.key()) == Placeholders(entry->english),
                 qPrintable(entry.key()));
    }
    // CoreMessages yields UTF-8 C strings, so each is decoded before the lookup.
    for (const char* core : CoreMessages())
        QVERIFY2(english.contains(QString::fromUtf8(core)), core);
}

void TranslationTest::coreMessagesAreTranslatedWhereShown_data() {
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QTest::newRow("exact") << "Ce n'est pas le bon type de fichier"
                           << "This is not the right kind of file";
    QTest::newRow("pattern") << "L'image « a b.png » est trop grande (70000 x 3 pixels)"
                             << "The picture “a b.png” is too large (70000 x 3 pixels)";
    QTest::newRow("pattern inside a pattern's argument")
        << "L'image « %2.png » n'est pas lue : CMJN"
        << "The picture “%2.png” is not read: CMJN";
    // Only the leading words are rewritten: the guillemets, the path and the system's reason after
    // them stay as they came.
    QTest::newRow("prefix and the system's reason")
        << "Impossible d'ouvrir le fichier « /tmp/x.bmp » : No such file or directory"
        << "Cannot open the file « /tmp/x.bmp » : No such file or directory";
    QTest::newRow("prefix then a text") << "JPEG : le codage a échoué"
                                        << "JPEG: encoding failed";
    QTest::newRow("prefix and suffix") << "Passage à 12 bits"
                                       << "Switching to 12 bits";
    QTest::newRow("prefix and number") << "Compression Paquet 17"
                                       << "Compressing Packet 17";
    QTest::newRow("lines") << "#RLEHorz : Erreur d'écriture dans /t/a.tmp.\n\rValeur envoyée : "
                              "12.\n\rValeur retournée : 3."
                           << "#RLEHorz: Error writing to /t/a.tmp.\n\rValue sent: 12.\n\rValue "
                              "returned: 3.";
    // A text with no match, French or already English, comes back unchanged.
    QTest::newRow("unknown") << "Texte inconnu"
                             << "Texte inconnu";
    QTest::newRow("already English") << "Quit"
                                     << "Quit";
}

void TranslationTest::coreMessagesAreTranslatedWhereShown() {
    QFETCH(QString, french);
    QFETCH(QString, english);
    // Before ScopedLanguage the interface is French and TranslateMessage returns its input as it
    // is.
    QCOMPARE(TranslateMessage(french), french);  // the French interface shows them as they are
    ScopedLanguage language(Language::English);
    QCOMPARE(TranslateMessage(french), english);
}

void TranslationTest::languageComesFromTheEnvironment_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("english");
    // The rows fix the order of precedence: the first entry of a non-empty LANGUAGE, then LC_ALL,
    // LC_MESSAGES and LANG; no variable, "C" or another language gives French.
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("LANGUAGE English first") << QStringList{"LANGUAGE=en_GB:fr"} << true;
    QTest::newRow("LANGUAGE French first")
        << QStringList{"LANGUAGE=fr:en", "LANG=en_US.UTF-8"} << false;
    QTest::newRow("LANGUAGE other") << QStringList{"LANGUAGE=de"} << false;
    QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << true;
    QTest::newRow("LANG French") << QStringList{"LANG=fr_FR.UTF-8"} << false;
    QTest::newRow("LANG C") << QStringList{"LANG=C"} << false;
    QTest::newRow("LC_ALL before LANG")
        << QStringList{"LC_ALL=en_AU.UTF-8", "LANG=fr_FR.UTF-8"} << true;
    QTest::newRow("LC_MESSAGES before LANG")
        << QStringList{"LC_MESSAGES=fr_CA.UTF-8", "LANG=en_US.UTF-8"} << false;
    QTest::newRow("empty LANGUAGE ignored") << QStringList{"LANGUAGE=", "LANG=en_NZ"} << true;
}

void TranslationTest::languageComesFromTheEnvironment() {
    QFETCH(QStringList, variables);
    QFETCH(bool, english);
    // Built empty rather than from the process, so the machine's own locale cannot affect any row.
    QProcessEnvironment environment;
    for (const QString& variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QCOMPARE(LanguageFromEnvironment(environment) == Language::English, english);
}

// The menu's choice is remembered, outranks the environment and is said to apply at next start.
void TranslationTest::languageMenuRemembersTheChoice() {
    QProcessEnvironment english;
    english.insert("LANG", "en_US.UTF-8");
    {
        // The block ends the application before QSettings is read below.
        AppFixture app;
        QAction* choice = nullptr;
        // Every top-level window is searched, since the action may sit in any of them.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = window->findChild<QAction*>("frenchAction")) choice = found;
        QVERIFY(choice);
        choice->trigger();
        QCOMPARE(app.messages.Texts().back(),
                 std::string("La langue choisie sera celle du prochain démarrage du programme."));
    }
    QSettings settings;
    // The stored French choice outranks LANG set to English.
    QCOMPARE(ChosenLanguage(settings, english), Language::French);
    RememberLanguage(settings, Language::English);
    QCOMPARE(ChosenLanguage(settings, QProcessEnvironment()), Language::English);
    settings.remove("interface/language");
    // With the key removed the environment decides again, and no choice is left stored.
    QCOMPARE(ChosenLanguage(settings, english), Language::English);
}

}  // namespace kav::test
