// "Où vont les bits": the account of the chosen row's technique over the picture, what is
// inside each technique, and the block under the cursor.
#include "gui/compare/bits_view.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "compare_fixture.h"
#include "explain/bits_map.h"
#include "explain/explain.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/view_pictures.h"
#include "tests.h"

namespace kav::test {
namespace {

using techniques::Family;

// Shows technique below the table, as a click on its row does, and waits for the views.
bool Choose(ComparisonFixture& f, Family family, std::int32_t quality = 0) {
    f.window->showTechnique({family, quality});
    return f.WaitUntilIdle();
}

explain::Account AccountOf(const sImage& picture, explain::Options options) {
    explain::Explanation e;
    if (!explain::Explain(picture, options, e)) return {};
    return e.account;
}

}  // namespace

void ComparisonBitsTest::mapAndInsideFollowTheChosenRow() {
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(48, 40, 4);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", picture)));
    gui::BitsView* bits = f.BitsView();
    // Nothing is counted while the tab is hidden; the first row, JKAV q80, once it shows.
    QVERIFY(f.MapView()->image().isNull());
    f.LowerTabs()->setCurrentWidget(bits);
    QVERIFY(f.WaitUntilIdle());
    const explain::Account jkav = AccountOf(picture, {explain::Method::Jkav, 80, 2, 16});
    QCOMPARE(f.MapView()->image(), gui::ToQImage(explain::BitsMap(picture, jkav)));
    QCOMPARE(f.InsideView()->image(), gui::ToQImage(explain::ZeroCoefficientMap(picture, jkav)));
    QVERIFY(f.SummaryLabel()->text().contains(QString::number(jkav.fileBytes)));

    QVERIFY(Choose(f, Family::Pkav));
    QVERIFY2(f.MapCaption()->text().contains("PKAV"), qPrintable(f.MapCaption()->text()));
    QCOMPARE(f.InsideView()->image(), gui::ToQImage(explain::ResidualPicture(picture)));
    QVERIFY(!f.ChartLabel()->pixmap().isNull());

    for (const Family family : {Family::RkavRows, Family::RkavColumns, Family::Wkav}) {
        QVERIFY(Choose(f, family));
        QCOMPARE(f.MapView()->image().size(), QSize(48, 40));
        QVERIFY(!f.ChartLabel()->pixmap().isNull());
    }
    // A standard codec has no account of ours.
    QVERIFY(Choose(f, Family::Jpeg, 80));
    QVERIFY(f.MapView()->image().isNull());
    QVERIFY(f.InsideView()->image().isNull());
}

void ComparisonBitsTest::cursorOverABlockTellsItsBitsAndParts() {
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(40, 30, 10);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", picture)));
    gui::BitsView* bits = f.BitsView();
    f.LowerTabs()->setCurrentWidget(bits);
    QVERIFY(Choose(f, Family::Pkav));
    const QPoint pixel(21, 5);  // block (1, 0)
    const QPoint at = (f.Viewport()->toView(QPointF(pixel) + QPointF(0.5, 0.5))).toPoint();
    QMouseEvent move(QEvent::MouseMove, at, f.MapView()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.MapView(), &move);
    const QString status = f.StatusLine()->text();
    QVERIFY2(status.startsWith("Bloc (1, 0) : "), qPrintable(status));
    QVERIFY2(status.contains("résidus rouges ("), qPrintable(status));
    QCOMPARE(status, bits->blockText(pixel));
}

}  // namespace kav::test
