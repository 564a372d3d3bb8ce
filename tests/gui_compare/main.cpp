// Runs every test class of the comparison window on one offscreen application.
#include <QApplication>
#include <QTest>

#include "tests.h"

int main(int argc, char* argv[]) {
    // This must be set before QApplication is built, because the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    {
        kav::test::ComparisonTableTest t;
        // Each test object lives in its own scope, so it is destroyed before the next class runs.
        // The statuses are ORed, so any failing class gives a nonzero exit.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::ComparisonViewsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::ComparisonChartTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::ComparisonBitsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        kav::test::ComparisonRunTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}
