/*
 * Checks how the program registers its four file types. Through a DesktopRegistry rooted in a
 * temporary data folder, it compares the written desktop entry with kPackagedDesktopEntry and the
 * written MIME package with the one in the packaging folder. Through FailingRegistry, it checks
 * that registration stops at the first refused write. Helpers read files whole, split text into
 * lines, and reduce a MIME package to a map from type to its comment, icon, glob and magic
 * strings, so two packages compare regardless of layout and translations. Other tests cover
 * quoting in the open command and the desktop Exec line, and how startup finds the installed copy
 * on PATH.
 */
#include "platform/registration.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gui/common/desktop_registry.h"
#include "gui/shell/startup.h"
#include "kav_desktop_entry.h"
#include "support/test_support.h"
#include "tests.h"

namespace kav::test {
namespace {

// A missing or unreadable file yields an empty string, because the stream then has nothing to
// copy.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fails on the n-th value written (1-based), after recording the keys it was asked for.
class FailingRegistry : public platform::Registry {
  public:
    // A failAt of 0 never fails: after the push, keys.size() is at least 1, so it never equals 0.
    explicit FailingRegistry(std::size_t failAt) : failAt_(failAt) {}
    // The key is recorded before the check, so the refused key is kept too. With failAt 6, the
    // sixth call returns false and leaves six keys recorded.
    bool WriteDefaultValue(const std::string& key, const std::string&, std::string&) override {
        keys.push_back(key);
        return keys.size() != failAt_;
    }
    // Every key asked for, in call order, including the refused one.
    std::vector<std::string> keys;

  private:
    std::size_t failAt_;
};

// The registration of program under a fresh data folder, with installed as the installed copy;
// returns the desktop entry written.
std::string RegisteredEntry(const TempDir& dir, const std::string& program,
                            const std::string& installed) {
    // An empty installed means there is no installed copy, and the entry then runs program itself,
    // as withoutInstalledCopyTheRunningProgramIsRegistered checks.
    platform::DesktopRegistry registry(dir.File("data"), installed);
    // All four type icons share one path, since callers only compare the written text.
    const std::string icons = dir.File("icons/icon");
    // A non-empty result from RegisterFileTypes is an error. The helper then returns an empty
    // string, which fails both the comparisons and the non-empty check of its callers.
    if (platform::RegisterFileTypes(registry, program, {icons, icons, icons, icons})) return {};
    return ReadText(dir.File("data/applications/kav-studio.desktop"));
}

// getline drops each newline, and a final newline adds no empty line, so two texts compare line
// for line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// For each MIME type of a shared-mime-info package: its untranslated comment, icon, globs and
// magic strings.
std::map<QString, QStringList> MimeTypes(const QByteArray& xml) {
    // The map orders types by name, and each QStringList keeps the document order of its elements.
    // Two packages therefore match only when each type lists the same elements in the same order.
    std::map<QString, QStringList> types;
    QXmlStreamReader reader(xml);
    QString type;
    while (!reader.atEnd()) {
        // Only start tags are looked at; text, end tags and comments are passed over.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = reader.attributes();
        // type holds the last mime-type opened, so the elements that follow are filed under it.
        // Elements before any mime-type fall under an empty key.
        if (reader.name() == u"mime-type") {
            type = attributes.value("type").toString();
        } else if (reader.name() == u"comment" && !attributes.hasAttribute("xml:lang")) {
            types[type] << "comment " + reader.readElementText();
        } else if (reader.name() == u"icon") {
            types[type] << "icon " + attributes.value("name").toString();
        } else if (reader.name() == u"glob") {
            types[type] << "glob " + attributes.value("pattern").toString();
        } else if (reader.name() == u"match") {
            types[type] << "magic " + attributes.value("value").toString();
        }
    }
    // A malformed document gives an empty map, which then fails the check for four types.
    return reader.hasError() ? std::map<QString, QStringList>{} : types;
}

}  // namespace

// Both the system path and the build-folder path are registered with the same installed copy. Each
// must yield the packaged entry byte for byte.
void RegistrationTest::installedCopyIsRegisteredAsThePackageDoes() {
    // Whichever copy runs, a build folder's included, the entry runs the installed one.
    for (const char* program : {"/usr/bin/kav-studio", "/home/moi/kav/build/src/kav-studio"}) {
        TempDir dir;
        QCOMPARE(RegisteredEntry(dir, program, "/usr/bin/kav-studio"),
                 std::string(kPackagedDesktopEntry));
    }
}

// Without an installed copy, the running build path is registered instead.
void RegistrationTest::withoutInstalledCopyTheRunningProgramIsRegistered() {
    TempDir dir;
    const std::vector<std::string> written =
        Lines(RegisteredEntry(dir, "/home/moi/kav/build/src/kav-studio", ""));
    const std::vector<std::string> packaged = Lines(kPackagedDesktopEntry);
    // Equal sizes are checked first, so the loop below stays in range for both vectors.
    QCOMPARE(written.size(), packaged.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Only two lines may differ from the package: Exec, which quotes the running path and
        // passes %f, and Icon, which uses the jkav type's icon name.
        if (packaged[i].starts_with("Exec="))
            QCOMPARE(written[i], std::string("Exec=\"/home/moi/kav/build/src/kav-studio\" %f"));
        else if (packaged[i].starts_with("Icon="))
            QCOMPARE(written[i], std::string("Icon=application-x-kav-jkav"));
        else
            QCOMPARE(written[i], packaged[i]);
    }
}

// PATH becomes a missing folder followed by bin. The first lookup runs while bin is still empty
// and must find nothing; the second runs after a file has been placed there.
void RegistrationTest::startupLooksForTheInstalledCopyOnThePath() {
    TempDir dir;
    const std::string bin = dir.File("bin");
    std::filesystem::create_directories(bin);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(dir.File("empty") + ":" + bin));
    const std::string none = gui::DefaultStartupOptions({"kav-studio"}).InstalledProgram;
    // A two-byte file that is executable by its owner is enough for the lookup to accept it.
    WriteFileBytes(bin + "/kav-studio", {'#', '!'});
    std::filesystem::permissions(bin + "/kav-studio", std::filesystem::perms::owner_all);
    const std::string found = gui::DefaultStartupOptions({"kav-studio"}).InstalledProgram;
    // PATH is restored before the comparisons, because a failing QCOMPARE returns from the test
    // and would otherwise leave PATH changed for every later test.
    qputenv("PATH", path);
    QCOMPARE(none, std::string());
    QCOMPARE(found, bin + "/kav-studio");
}

// Registration runs only so that the MIME package gets written; the entry itself merely has to be
// non-empty.
void RegistrationTest::packagedMimeTypesAreTheRegisteredOnes() {
    TempDir dir;
    QVERIFY(!RegisteredEntry(dir, "/usr/bin/kav-studio", "").empty());
    QFile registered(QString::fromStdString(dir.File("data/mime/packages/kav-studio.xml")));
    // The folder of the packaged file comes from a compile-time macro.
    QFile packaged(KAV_PACKAGING_DIR "/kav-studio.xml");
    QVERIFY(registered.open(QIODevice::ReadOnly) && packaged.open(QIODevice::ReadOnly));
    const auto types = MimeTypes(registered.readAll());
    // Exactly four types must be found, and the packaged file must reduce to the identical map.
    QCOMPARE(types.size(), std::size_t(4));
    QCOMPARE(MimeTypes(packaged.readAll()), types);
}

// Both the program and %1 are quoted, so paths with spaces survive. ProgramOfOpenCommand undoes
// OpenCommand even when the path holds quotes, and returns empty for a command whose program is
// not quoted.
void RegistrationTest::openCommandQuotesThePathAndPlaceholder() {
    const std::string program = "/opt/mes programmes/kav-studio";
    QCOMPARE(platform::OpenCommand(program),
             std::string("\"/opt/mes programmes/kav-studio\" \"%1\""));
    QCOMPARE(platform::ProgramOfOpenCommand(platform::OpenCommand(program)), program);
    QCOMPARE(platform::ProgramOfOpenCommand(platform::OpenCommand("/a \"b\"/c")),
             std::string("/a \"b\"/c"));
    QCOMPARE(platform::ProgramOfOpenCommand("kav-studio %1"), std::string());
}

void RegistrationTest::firstFailureStopsTheRegistration() {
    // Following the key order in ExpectedEntries in startup_test, the sixth write is the RLE
    // type's DefaultIcon.
    FailingRegistry registry(6);
    const auto error =
        platform::RegisterFileTypes(registry, "/bin/kav-studio", {"l", "r", "j", "p"});
    QVERIFY(error.has_value());
    // Exactly six keys means nothing was written after the refusal.
    QCOMPARE(registry.keys.size(), std::size_t(6));
    QCOMPARE(registry.keys.back(), std::string("\\Image.RKAV\\DefaultIcon"));
}

// Each row gives the Exec value as the file will contain it, before the C++ literal's own
// escaping. The path is double-quoted; a quote or dollar gets two backslashes before it; a
// backslash becomes four; a percent is doubled; then %f is appended.
void RegistrationTest::execLineEscapesThePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/kav-studio"
                           << "\"/usr/bin/kav-studio\" %f";
    QTest::newRow("spaces") << "/opt/mon dossier/kav"
                            << "\"/opt/mon dossier/kav\" %f";
    QTest::newRow("quote and dollar") << "/a\"b$c"
                                      << "\"/a\\\\\"b\\\\$c\" %f";
    QTest::newRow("backslash") << "/a\\b"
                               << "\"/a\\\\\\\\b\" %f";
    QTest::newRow("percent") << "/a%b"
                             << "\"/a%%b\" %f";
}

void RegistrationTest::execLineEscapesThePath() {
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(QString::fromStdString(platform::DesktopExecLine(program.toStdString())), exec);
}

// Four distinct icon files, no installed copy, and a registry that keeps what it was given.
void RegistrationTest::desktopFilesDeclareTheFourTypes() {
    TempDir dir;
    const std::string icons = dir.File("icons");
    std::filesystem::create_directories(icons);
    platform::FileTypeIcons paths{icons + "/iconLZW.ico", icons + "/iconRLE.ico",
                                  icons + "/iconJPG.ico", icons + "/iconPRD.ico"};
    platform::DesktopRegistry registry(dir.File("data"));
    QVERIFY(!platform::RegisterFileTypes(registry, "/opt/mon dossier/kav-studio", paths));
    // Sixteen entries are expected: four extension keys plus three keys (caption, icon, open
    // command) for each of the four types.
    QCOMPARE(registry.Entries().size(), std::size_t(16));

    const std::string desktop = ReadText(dir.File("data/applications/kav-studio.desktop"));
    // The newlines on both sides make each search match a whole line, not part of one.
    QVERIFY(desktop.find("\nExec=\"/opt/mon dossier/kav-studio\" %f\n") != std::string::npos);
    // The four types of ours, then the pictures it opens without being their default.
    QVERIFY(desktop.find("\nMimeType=application/x-kav-jkav;application/x-kav-pkav;"
                         "application/x-kav-rkav;application/x-kav-wkav;"
                         "image/png;image/jpeg;image/bmp;image/gif;image/tiff;image/webp;"
                         "image/x-portable-bitmap;image/x-portable-graymap;"
                         "image/x-portable-pixmap;\n") != std::string::npos);
    const std::string xml = ReadText(dir.File("data/mime/packages/kav-studio.xml"));
    // Each type needs both its mime-type element and its *.extension glob.
    for (const char* kind : {"jkav", "pkav", "rkav", "wkav"}) {
        QVERIFY(xml.find(std::string("<mime-type type=\"application/x-kav-") + kind + "\">") !=
                std::string::npos);
        QVERIFY(xml.find(std::string("<glob pattern=\"*.") + kind + "\"/>") != std::string::npos);
    }
    QVERIFY(xml.find("<comment>KAV - Image compressée Prédictif</comment>") != std::string::npos);

    // Both external tools are optional; when one is not installed, its check is skipped and the
    // test still passes.
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(validator,
                      {QString::fromStdString(dir.File("data/applications/kav-studio.desktop"))});
        QVERIFY(process.waitForFinished());
        // Hints (two main categories) are advice; errors and warnings are not.
        const QString report = process.readAll();
        QVERIFY2(
            process.exitCode() == 0 && !report.contains("error:") && !report.contains("warning:"),
            qPrintable(report));
    }
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // globs2 exists only if the MIME database was updated after registration, which needs the
        // update tool on PATH.
        const std::string globs = ReadText(dir.File("data/mime/globs2"));
        QVERIFY(globs.find("application/x-kav-jkav:*.jkav") != std::string::npos);
    }
}

}  // namespace kav::test
