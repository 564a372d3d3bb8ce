// Runs every test class of the workbench on one offscreen application.
#include <QApplication>
#include <QTest>

#include "tests.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    return status;
}
