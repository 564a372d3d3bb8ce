#include "platform/registration.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/qt/desktop_registry.h"
#include "support/test_support.h"
#include "tests.h"

namespace kav::test {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fails on the n-th value written (1-based), after recording the keys it was asked for.
class FailingRegistry : public platform::Registry {
  public:
    explicit FailingRegistry(std::size_t failAt) : failAt_(failAt) {}
    bool WriteDefaultValue(const std::string& key, const std::string&, std::string&) override {
        keys.push_back(key);
        return keys.size() != failAt_;
    }
    std::vector<std::string> keys;

  private:
    std::size_t failAt_;
};

}  // namespace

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
    FailingRegistry registry(6);
    const auto error =
        platform::RegisterFileTypes(registry, "/bin/kav-studio", {"l", "r", "j", "p"});
    QVERIFY(error.has_value());
    QCOMPARE(registry.keys.size(), std::size_t(6));
    QCOMPARE(registry.keys.back(), std::string("\\Image.RKAV\\DefaultIcon"));
}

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

void RegistrationTest::desktopFilesDeclareTheFourTypes() {
    TempDir dir;
    const std::string icons = dir.File("icons");
    std::filesystem::create_directories(icons);
    platform::FileTypeIcons paths{icons + "/iconLZW.ico", icons + "/iconRLE.ico",
                                  icons + "/iconJPG.ico", icons + "/iconPRD.ico"};
    platform::DesktopRegistry registry(dir.File("data"));
    QVERIFY(!platform::RegisterFileTypes(registry, "/opt/mon dossier/kav-studio", paths));
    QCOMPARE(registry.Entries().size(), std::size_t(16));

    const std::string desktop = ReadText(dir.File("data/applications/kav-studio.desktop"));
    QVERIFY(desktop.find("\nExec=\"/opt/mon dossier/kav-studio\" %f\n") != std::string::npos);
    QVERIFY(desktop.find("\nMimeType=application/x-kav-jkav;application/x-kav-pkav;"
                         "application/x-kav-rkav;application/x-kav-wkav;\n") != std::string::npos);
    const std::string xml = ReadText(dir.File("data/mime/packages/kav-studio.xml"));
    for (const char* kind : {"jkav", "pkav", "rkav", "wkav"}) {
        QVERIFY(xml.find(std::string("<mime-type type=\"application/x-kav-") + kind + "\">") !=
                std::string::npos);
        QVERIFY(xml.find(std::string("<glob pattern=\"*.") + kind + "\"/>") != std::string::npos);
    }
    QVERIFY(xml.find("<comment>KAV - Image compressée Prédictif</comment>") != std::string::npos);

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(validator,
                      {QString::fromStdString(dir.File("data/applications/kav-studio.desktop"))});
        QVERIFY(process.waitForFinished());
        QVERIFY2(process.exitCode() == 0 && process.readAll().trimmed().isEmpty(),
                 "desktop-file-validate");
    }
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        const std::string globs = ReadText(dir.File("data/mime/globs2"));
        QVERIFY(globs.find("application/x-kav-jkav:*.jkav") != std::string::npos);
    }
}

}  // namespace kav::test
