// Runs every test class of the workbench on one offscreen application.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "tests.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the windows remember go to a folder of the run, never the user's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("KAV");
    QApplication::setApplicationName("kav-studio-tests");
    int status = 0;
    {
        kav::test::StartupTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::BackgroundTaskTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::ConverterTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::DialogsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::RegistrationTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::TranslationTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
