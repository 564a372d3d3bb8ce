// The three views: what a chosen row shows, the difference picture, zoom and panning shared by
// the three, and the pixel under the cursor.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <cmath>

#include "compare_fixture.h"
#include "gui/common/image_canvas.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/technique_table_model.h"
#include "metrics/viridis.h"
#include "tests.h"

namespace kav::test {
namespace {

using techniques::Family;
using techniques::Technique;

// Chooses the table's row named name and waits for the views.
bool ChooseRow(ComparisonFixture& f, const std::string& name) {
    // RowNamed gives a row of the source model, as the index built on TableModel shows. The table
    // may be sorted, so that row is mapped through SortModel before the view selects it. A missing
    // name (-1) returns false and leaves the selection alone.
    const int row = f.RowNamed(name);
    if (row < 0) return false;
    const QModelIndex shown = f.SortModel()->mapFromSource(f.TableModel()->index(row, 0));
    f.Table()->selectRow(shown.row());
    return f.WaitUntilIdle();
}

// Pictures of different sizes fail at once. picture.Pixels is indexed [x][y], column first, while
// QImage::pixel takes (x, y). Each colour goes through platform::ToQRgb before the exact
// comparison.
bool SamePixels(const QImage& image, const sImage& picture) {
    if (image.width() != picture.Width || image.height() != picture.Height) return false;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (image.pixel(x, y) != platform::ToQRgb(picture.Pixels[x][y])) return false;
    return true;
}

// Builds a vertical wheel step of delta angle units, with no pixel delta and not inverted. In
// these tests 120 is one notch: positive zooms in, negative zooms out. The event is delivered
// synchronously, so the viewport has already changed when this returns.
void SendWheel(QWidget* widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

}  // namespace

void ComparisonViewsTest::selectingARowSetsTheThreeViews() {
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(48, 40, 4);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", picture)));
    gui::ComparedViews* views = f.Views();
    // Until a row is chosen, the first one shows.
    QCOMPARE(views->technique(), std::optional(Technique{Family::Jkav, 80}));
    QVERIFY(SamePixels(f.OriginalView()->image(), picture));

    // ChooseRow selects through the sorted view, so the three views react to a real selection
    // change.
    QVERIFY(ChooseRow(f, "JPEG q80"));
    QCOMPARE(views->technique(), std::optional(Technique{Family::Jpeg, 80}));
    QVERIFY(f.DecodedCaption()->text().contains("JPEG q80"));
    const QImage decoded = f.DecodedView()->image();
    const QImage difference = f.DifferenceView()->image();
    QCOMPARE(decoded.size(), QSize(48, 40));
    QCOMPARE(difference.size(), QSize(48, 40));
    QVERIFY(!SamePixels(decoded, picture));  // a lossy round trip
    QVERIFY(SamePixels(f.OriginalView()->image(), picture));
}

void ComparisonViewsTest::exactTechniqueHasABlackDifference() {
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(40, 30, 6);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", picture)));
    // Each technique listed must decode to the original exactly, so its difference picture has to
    // be black everywhere.
    for (const char* name :
         {"PKAV", "PNG", "RKAV horizontal K=2", "RKAV vertical K=2", "WKAV 4096", "deflate 6"}) {
        QVERIFY2(ChooseRow(f, name), name);
        QVERIFY2(f.DecodedCaption()->text().contains(name), name);
        QVERIFY2(SamePixels(f.DecodedView()->image(), picture), name);
        const QImage difference = f.DifferenceView()->image();
        QCOMPARE(difference.size(), QSize(40, 30));
        for (int y = 0; y < difference.height(); ++y)
            for (int x = 0; x < difference.width(); ++x)
                QCOMPARE(difference.pixel(x, y), qRgb(0, 0, 0));
    }
}

// Each channel of the difference is |decoded - original| x gain, at most 255; the heat map
// paints unchanged pixels with the colour map's darkest colour and changed ones otherwise.
void ComparisonViewsTest::gainAndHeatMapRedrawTheDifference() {
    ComparisonFixture f;
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", MakePhotoLikeImage(40, 32, 8))));
    QVERIFY(ChooseRow(f, "JKAV q80"));
    const QImage original = f.OriginalView()->image();
    const QImage decoded = f.DecodedView()->image();
    for (const int gain : {1, 5, 32}) {
        f.GainSlider()->setValue(gain);
        QVERIFY(f.WaitUntilIdle());
        QVERIFY(f.DifferenceCaption()->text().contains(QString::number(gain)));
        const QImage difference = f.DifferenceView()->image();
        // Per channel: |a - b| times the gain, capped at 255. With a = 100, b = 97 and gain 32 the
        // channel is 96; a gap of 10 at gain 32 gives 320, which is cut to 255.
        auto expected = [&](int a, int b) { return std::min(255, std::abs(a - b) * gain); };
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                const QRgb o = original.pixel(x, y), d = decoded.pixel(x, y);
                QCOMPARE(difference.pixel(x, y),
                         qRgb(expected(qRed(o), qRed(d)), expected(qGreen(o), qGreen(d)),
                              expected(qBlue(o), qBlue(d))));
            }
    }
    f.HeatMapBox()->setChecked(true);
    QVERIFY(f.WaitUntilIdle());
    const QImage heat = f.DifferenceView()->image();
    const QRgb darkest = platform::ToQRgb(metrics::kViridis[0]);
    int changed = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const bool same = original.pixel(x, y) == decoded.pixel(x, y);
            changed += !same;
            // A pixel is the darkest colour exactly when original and decoded agree, both ways
            // round: a changed pixel painted darkest fails too.
            QCOMPARE(heat.pixel(x, y) == darkest, same);
        }
    // Keeps the check from passing with nothing to test: the q80 JKAV round trip of this picture
    // must change at least one pixel.
    QVERIFY(changed > 0);
}

void ComparisonViewsTest::zoomKeepsThePixelUnderTheCursorAndShowsSquares() {
    ComparisonFixture f;
    const sImage picture = MakeNoiseImage(48, 40, 9);
    QVERIFY(f.Open(f.WriteBitmap("bruit.bmp", picture)));
    gui::SharedViewport* viewport = f.Viewport();
    // Opening a picture fits it to the views. The fitted zoom is kept so the Fit button can be
    // checked against it later.
    QVERIFY(viewport->fitting());
    const double fitted = viewport->zoom();

    // Ctrl + wheel over one view zooms all three about the cursor. From the fitted picture one
    // axis is still centred after a notch, so the first notches go to the views' centre.
    gui::PictureView* decodedView = f.DecodedView();
    // True when the view point at still maps to the same picture point, within 1e-6. That means
    // the zoom kept that point under the cursor.
    const auto stays = [&](QPoint at, QPointF under) {
        return std::hypot(viewport->toPicture(at).x() - under.x(),
                          viewport->toPicture(at).y() - under.y()) < 1e-6;
    };
    const QPoint centre(decodedView->width() / 2, decodedView->height() / 2);
    const QPointF under = viewport->toPicture(centre);
    SendWheel(decodedView, centre, 120, Qt::ControlModifier);
    QVERIFY(viewport->zoom() > fitted);
    QVERIFY(!viewport->fitting());
    QVERIFY(stays(centre, under));
    // Forty more notches overshoot the limit. The zoom stops at 32.0, and the centre still maps to
    // the same picture point.
    for (int i = 0; i < 40; ++i) SendWheel(decodedView, centre, 120, Qt::ControlModifier);
    QCOMPARE(viewport->zoom(), 32.0);  // 3200 % at the most
    QVERIFY(stays(centre, under));
    // Once the picture overflows the views both ways, any point under the cursor stays put.
    const QPoint at(decodedView->width() / 3, decodedView->height() / 3);
    const QPointF underAt = viewport->toPicture(at);
    SendWheel(decodedView, at, -120, Qt::ControlModifier);
    QVERIFY(viewport->zoom() < 32.0);
    QVERIFY(stays(at, underAt));
    SendWheel(decodedView, at, 120, Qt::ControlModifier);
    QCOMPARE(viewport->zoom(), 32.0);
    QVERIFY(stays(at, underAt));

    // At 3200 % each picture pixel is a 32 x 32 square of its colour, in every view.
    const QPoint pixel(int(under.x()), int(under.y()));
    const QPointF corner = viewport->toView(pixel);
    for (gui::PictureView* view : {f.OriginalView(), f.DecodedView()}) {
        const QImage shot = view->grab().toImage();
        const QRgb colour = view->image().pixel(pixel);
        // Offsets 1 to 30 skip the outer ring of each 32 x 32 square, where rounding the corner to
        // whole view pixels could land on a neighbouring square.
        for (int dy = 1; dy < 31; ++dy)
            for (int dx = 1; dx < 31; ++dx)
                QCOMPARE(shot.pixel(int(corner.x()) + dx, int(corner.y()) + dy), colour);
    }

    // Dragging pans all three.
    const QPointF origin = viewport->origin();
    // The drag moves the cursor by (-64, -32) view pixels. At zoom 32 that is 64 / 32 = 2 and 32 /
    // 32 = 1 picture pixels, and the origin moves the opposite way, by (+2, +1).
    QTest::mousePress(decodedView, Qt::LeftButton, {}, at);
    QTest::mouseMove(decodedView, at + QPoint(-64, -32));
    QTest::mouseRelease(decodedView, Qt::LeftButton, {}, at + QPoint(-64, -32));
    QCOMPARE(viewport->origin(), origin + QPointF(2, 1));

    f.ActualSizeButton()->click();
    QCOMPARE(viewport->zoom(), 1.0);
    f.FitButton()->click();
    QVERIFY(viewport->fitting());
    QCOMPARE(viewport->zoom(), fitted);
    // After Fit the whole picture, from (0, 0) to (48, 40), lies inside the view. The 1e-9 allows
    // for floating rounding at the right and bottom edges.
    const QPointF topLeft = viewport->toView({0, 0}), bottomRight = viewport->toView({48, 40});
    QVERIFY(topLeft.x() >= 0 && topLeft.y() >= 0);
    QVERIFY(bottomRight.x() <= decodedView->width() + 1e-9);
    QVERIFY(bottomRight.y() <= decodedView->height() + 1e-9);
}

void ComparisonViewsTest::statusLineShowsThePixelUnderTheCursor() {
    ComparisonFixture f;
    const sImage picture = MakePhotoLikeImage(40, 30, 10);
    QVERIFY(f.Open(f.WriteBitmap("photo.bmp", picture)));
    const QPoint pixel(5, 7);
    // Takes the centre of pixel (5, 7), at +0.5, so rounding to a view point cannot fall into a
    // neighbouring pixel at the fitted zoom.
    const QPoint at = (f.Viewport()->toView(QPointF(pixel) + QPointF(0.5, 0.5))).toPoint();
    // A plain move with no button held, sent straight to the original view, acts as a hover
    // without needing a real cursor.
    QMouseEvent move(QEvent::MouseMove, at, f.OriginalView()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.OriginalView(), &move);

    const QString status = f.StatusLine()->text();
    const QRgb o = platform::ToQRgb(picture.Pixels[pixel.x()][pixel.y()]);
    const QRgb d = f.DecodedView()->image().pixel(pixel);
    QVERIFY2(status.contains("x = 5, y = 7"), qPrintable(status));
    QVERIFY2(
        status.contains(QString("original (%1, %2, %3)").arg(qRed(o)).arg(qGreen(o)).arg(qBlue(o))),
        qPrintable(status));
    QVERIFY2(
        status.contains(QString("décodée (%1, %2, %3)").arg(qRed(d)).arg(qGreen(d)).arg(qBlue(d))),
        qPrintable(status));
    // Only the start of the difference part is checked, not its values.
    QVERIFY2(status.contains("écart ("), qPrintable(status));
    // Leaving the view must remove the coordinates from the status line.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.OriginalView(), &leave);
    QVERIFY(!f.StatusLine()->text().contains("x = "));
}

}  // namespace kav::test
