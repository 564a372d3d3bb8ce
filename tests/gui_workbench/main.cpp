// Runs every test class of the JPEG workbenches on one offscreen application.
#include <QApplication>
#include <QTest>

#include "tests.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The tests close the main window; the application must outlive it.
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 0;
    {
        kav::test::StepByStepTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::QuantisationTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::TreatmentsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
