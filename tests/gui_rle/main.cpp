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
    status |= QTest::qExec(new kav::test::CompressionTest, argc, argv);
    status |= QTest::qExec(new kav::test::DecompressionTest, argc, argv);
    status |= QTest::qExec(new kav::test::RoundTripTest, argc, argv);
    return status;
}
