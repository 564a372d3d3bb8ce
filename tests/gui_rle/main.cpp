// Runs every test class of the RLE workbench on one offscreen application, under the French
// locale the program runs with.
#include <QApplication>
#include <QLocale>
#include <QTest>

#include "tests.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    int status = 0;
    {
        kav::test::CompressionTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::DecompressionTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::RoundTripTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
