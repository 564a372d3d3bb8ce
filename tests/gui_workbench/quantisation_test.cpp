// "Essais JPEG 2": the generated tables, the three subsamplings, the quantisation of whole
// pictures and the zoom, on the real window of a started application.
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <cstdlib>

#include "gui/common/beep.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/messages.h"
#include "gui/workbench/quantisation_window.h"
#include "gui/workbench/zoom_window.h"
#include "jkav/ycbcr.h"
#include "support/background_work.h"
#include "support/repeated_names.h"
#include "tests.h"
#include "workbench_fixture.h"

namespace kav::test {
namespace {

// Both pictures are cleared to white, so a white pixel marks a place no treatment has painted.
constexpr TColor kWhite = RGB(255, 255, 255);
// A solid colour makes every square's mean equal to the pixel itself, so at any scale each treated
// pixel has one expected value.
constexpr TColor kRed = RGB(255, 0, 0);

// The expected captions are UTF-8 literals, some of them accented, so they are read as UTF-8
// before being compared with widget texts.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Opens image, written as a bitmap, and waits until it is drawn.
[[nodiscard]] bool Open(Workbench& app, const std::string& name, const sImage& image) {
    // The answer is queued before the click, because the click opens the file dialog that takes
    // it.
    app.dialogs.Answer(app.Bitmap(name, image));
    QuantisationControls(app.Essais()).openButton->click();
    // Opening draws through background work, so the result is the outcome of that wait, which
    // callers check with QVERIFY.
    return WaitForBackgroundWork();
}

// A picture whose every pixel differs from its neighbours.
sImage Pattern(std::int32_t width, std::int32_t height) {
    // Worked example: pixel (10, 3) becomes RGB(20, 12, 9), since 10 ^ 3 = 9. The casts wrap, so x
    // = 200 gives red 144 (400 mod 256).
    return MakeImage(width, height, [](int x, int y) {
        return RGB(std::uint8_t(x * 2), std::uint8_t(y * 4), std::uint8_t(x ^ y));
    });
}

// The scroll area a picture is shown in.
QScrollArea* AreaOf(QWidget* picture) {
    // An ImageControl sits in its scroll area's viewport, so the area is two parents up.
    // qobject_cast yields null if that nesting differs, and callers check for it.
    return qobject_cast<QScrollArea*>(picture->parentWidget()->parentWidget());
}

}  // namespace

void QuantisationTest::startState() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QCOMPARE(w.windowTitle(), Q("Essais JPEG 2"));
    QVERIFY(gui::SubWindowOf(&w));  // a child of the frame
    // The control structs find widgets by object name, so every name must occur only once in both
    // windows.
    QCOMPARE(RepeatedObjectNames(&w), QStringList());
    QCOMPARE(RepeatedObjectNames(Windows().zoomWindow), QStringList());
    // Pairs each button with its expected caption. Both table buttons share one caption.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {ui.openButton, "Ouvrir"},
        {ui.zoomButton, "Zoom"},
        {ui.luminanceTableButton, "Qualité auto"},
        {ui.chrominanceTableButton, "Qualité auto"},
        {ui.quantiseButton, "Quantification"},
        {ui.subsampleBothButton, "Lum + Chrom"},
        {ui.subsampleLuminanceButton, "Lum"},
        {ui.subsampleChrominanceButton, "Chrom"}};
    for (const auto& [button, caption] : buttons) QCOMPARE(button->text(), Q(caption));
    QCOMPARE(ui.luminanceLabel->text(), Q("Luminance :"));
    QCOMPARE(ui.chrominanceLabel->text(), Q("Chrominance :"));
    QCOMPARE(ui.scaleLabel->text(), Q("Echelle de sous-échantillonnage :"));
    QCOMPARE(ui.luminanceFactorEdit->text(), Q("0"));
    QCOMPARE(ui.chrominanceFactorEdit->text(), Q("0"));
    QCOMPARE(ui.zoomFactorEdit->text(), Q("4"));
    QCOMPARE(ui.scaleEdit->text(), Q("1"));
    // The control panel is expected at a fixed width of 252 pixels.
    QCOMPARE(ui.controlPanel->width(), 252);
    // The grids start empty, which is why quantising before any table is filled fails in
    // quantisationNeedsBothTablesAndNoZero.
    QCOMPARE(ui.luminanceGrid->Cell(0, 0), QString());
    // DialogFilter cancels the dialog, so reading the filter loads no picture.
    QVERIFY(DialogFilter(app, ui.openButton)
                .starts_with("Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|"));
    // Both pictures start as the background, at least as large as the cleared rectangle.
    for (gui::ImageControl* picture : {ui.sourcePicture, ui.treatedPicture}) {
        // Each canvas must cover at least the 400 x 226 rectangle that opening clears, and its far
        // corner must already be background.
        QVERIFY(picture->Picture().width() >= 400 && picture->Picture().height() >= 226);
        QCOMPARE(PixelAt(picture->Picture(), 399, 225), kWhite);
    }
}

// Typing a factor and clicking that grid's table button fills the grid. Cells (1, 0) and (0, 1)
// are both compared with the same value.
void QuantisationTest::autoTablesFollowTheirShapes() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    struct Case {
        QLineEdit* factor;
        QPushButton* button;
        gui::BlockGrid* grid;
        const char* k;
        const char *topLeft, *at10, *bottomRight;
    };
    // Factor 0 gives 1 at every checked cell of both grids. Factor 2 gives the same first cells in
    // both grids, but bottom-right corners of 31 for luminance and 199 for chrominance.
    const Case cases[] = {
        {ui.luminanceFactorEdit, ui.luminanceTableButton, ui.luminanceGrid, "0", "1", "1", "1"},
        {ui.chrominanceFactorEdit, ui.chrominanceTableButton, ui.chrominanceGrid, "0", "1", "1",
         "1"},
        {ui.luminanceFactorEdit, ui.luminanceTableButton, ui.luminanceGrid, "2", "3", "5", "31"},
        {ui.chrominanceFactorEdit, ui.chrominanceTableButton, ui.chrominanceGrid, "2", "3", "5",
         "199"}};
    // The cases run in order on one window, so the grids keep factor 2's tables for the checks
    // after the loop.
    for (const Case& c : cases) {
        c.factor->setText(c.k);
        c.button->click();
        QCOMPARE(c.grid->Cell(0, 0), Q(c.topLeft));
        QCOMPARE(c.grid->Cell(1, 0), Q(c.at10));
        QCOMPARE(c.grid->Cell(0, 1), Q(c.at10));
        QCOMPARE(c.grid->Cell(7, 7), Q(c.bottomRight));
    }
    QCOMPARE(ui.chrominanceGrid->Cell(3, 1), Q("23"));  // 2 * (9 + 1 + 1) + 1
    // Text that is not an integer raises the message, and the luminance grid keeps its factor-2
    // table, as the check on cell (7, 7) shows.
    ui.luminanceFactorEdit->setText("deux");
    ui.luminanceTableButton->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'deux' n'est pas une valeur entière valide"});
    QCOMPARE(ui.luminanceGrid->Cell(7, 7), Q("31"));
}

void QuantisationTest::openClearsAndDrawsThePicture() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    // At 500 x 300 the picture reaches past the 400 x 226 rectangle that the next open clears.
    const sImage big = Pattern(500, 300);
    QVERIFY(Open(app, "grand.bmp", big));
    const QImage& shown = ui.sourcePicture->Picture();
    // The canvas grows to at least 4 pixels beyond the picture in each direction.
    QVERIFY(shown.width() >= 504 && shown.height() >= 304);
    // sImage pixels are indexed [x][y], while PixelAt takes (x, y).
    QCOMPARE(PixelAt(shown, 499, 299), big.Pixels[499][299]);
    QCOMPARE(PixelAt(shown, 450, 10), big.Pixels[450][10]);

    // Only the rectangle from (0, 0) to (400, 226) is cleared before the next picture.
    const sImage small = Pattern(30, 20);
    QVERIFY(Open(app, "petit.bmp", small));
    QCOMPARE(w.OpenedImage().Width, 30);
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 29, 19), small.Pixels[29][19]);
    // (30, 0) lies outside the small picture but inside the cleared rectangle, so it is white.
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 30, 0), kWhite);
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 399, 225), kWhite);
    // (450, 10) lies right of x = 400 and (10, 250) lies below y = 226, so both keep the large
    // picture's pixels.
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 450, 10), big.Pixels[450][10]);
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 10, 250), big.Pixels[10][250]);

    // A cancelled dialog still clears, and the window's image stays.
    ui.openButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The clearing happens even though no file is chosen.
    QCOMPARE(PixelAt(ui.sourcePicture->Picture(), 0, 0), kWhite);
    // OpenedImage still holds the 30-pixel-wide picture from the last successful open.
    QCOMPARE(w.OpenedImage().Width, 30);
}

// Each case starts its own Workbench, so one subsampling's result cannot feed the next.
void QuantisationTest::subsamplingPureRedAtScaleOne() {
    const struct {
        // A pointer to member lets the table name a button before any QuantisationControls exists.
        // Each case binds it to its own window with ui.*.
        QPushButton* const QuantisationControls::*button;
        TColor expected;
    } cases[] = {{&QuantisationControls::subsampleChrominanceButton,
                  RGB(229, 7, 27)},  // Chrom: I 153 held at 127
                 {&QuantisationControls::subsampleLuminanceButton, RGB(229, 7, 27)},  // Lum
                 {&QuantisationControls::subsampleBothButton, RGB(254, 0, 0)}};  // YCbCr round trip
    for (const auto& c : cases) {
        Workbench app;
        gui::QuantisationWindow& w = app.Essais();
        const QuantisationControls ui(w);
        // A 3 x 2 picture at scale 1: every pixel is its own square.
        QVERIFY(Open(app, "rouge.bmp", SolidImage(3, 2, kRed)));
        (ui.*c.button)->click();
        QVERIFY(WaitForBackgroundWork());
        // (0, 0) and (2, 1) are the picture's opposite corners, and (3, 0), just past its width,
        // must stay white.
        QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 0, 0), c.expected);
        QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 2, 1), c.expected);
        QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 3, 0), kWhite);
    }
}

// 10 x 10 at scale 4 holds two whole squares per side, covering pixels 0 to 7. The strips at 8 and
// 9 are left untreated and stay white.
void QuantisationTest::subsamplingLeavesTheStripsPastTheSquares() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QVERIFY(Open(app, "rouge.bmp", SolidImage(10, 10, kRed)));
    ui.scaleEdit->setText("4");
    ui.subsampleLuminanceButton->click();
    QVERIFY(WaitForBackgroundWork());
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const TColor expected = x < 8 && y < 8 ? RGB(229, 7, 27) : kWhite;
            QCOMPARE(PixelAt(ui.treatedPicture->Picture(), x, y), expected);
        }
    }
    // The means are per square: a picture of two halves keeps its halves at scale 2.
    QVERIFY(Open(app, "moities.bmp",
                 MakeImage(4, 2, [](int x, int) { return x < 2 ? kRed : RGB(0, 0, 255); })));
    // At scale 2 the 4 x 2 picture splits into two squares, each of a single colour, so each half
    // keeps its colour apart from the round trip's rounding.
    ui.scaleEdit->setText("2");
    ui.subsampleBothButton->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 1, 1), RGB(254, 0, 0));
    QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 2, 0), RGB(0, 0, 254));
}

void QuantisationTest::scaleLargerThanThePictureChangesNothing() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QVERIFY(Open(app, "rouge.bmp", SolidImage(10, 10, kRed)));
    ui.scaleEdit->setText("11");
    // A deep copy taken before any click is the reference every result is compared with.
    const QImage before = ui.treatedPicture->Picture().copy();
    // A scale of 11 fits no whole square in a 10-pixel side, so no button changes the lower
    // picture.
    for (QPushButton* button :
         {ui.subsampleBothButton, ui.subsampleLuminanceButton, ui.subsampleChrominanceButton}) {
        button->click();
        QVERIFY(WaitForBackgroundWork());
        QCOMPARE(ui.treatedPicture->Picture(), before);
    }
    // Unlike zero, a negative scale changes nothing and raises no message.
    ui.scaleEdit->setText("-2");
    ui.subsampleChrominanceButton->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(ui.treatedPicture->Picture(), before);
    QVERIFY(app.messages.Texts().empty());
}

void QuantisationTest::scaleZeroIsAnErrorAndTheWindowStaysUsable() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QVERIFY(Open(app, "rouge.bmp", SolidImage(10, 10, kRed)));
    ui.scaleEdit->setText("0");
    ui.subsampleLuminanceButton->click();
    QVERIFY(WaitForBackgroundWork());
    // Zero raises exactly one message, and the lower picture stays white.
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::workbench_msg::kZeroScale});
    QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 0, 0), kWhite);
    ui.scaleEdit->setText("un");
    ui.subsampleChrominanceButton->click();
    QVERIFY(WaitForBackgroundWork());
    // Messages accumulate across clicks, so only the latest one is checked.
    QCOMPARE(app.messages.Texts().back(), std::string("'un' n'est pas une valeur entière valide"));
    ui.scaleEdit->setText("1");
    ui.subsampleLuminanceButton->click();
    QVERIFY(WaitForBackgroundWork());
    // After both errors, a valid scale still treats the picture.
    QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 0, 0), RGB(229, 7, 27));
}

void QuantisationTest::quantisationTreatsBlocksPastThePicture() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QVERIFY(Open(app, "blanc.bmp", SolidImage(16, 16, kWhite)));
    // Divisors so coarse that white comes back as Y = Cb = Cr = 250: DC 2040 and 1024 both
    // quantise to 1 x 2000.
    for (gui::BlockGrid* grid : {ui.luminanceGrid, ui.chrominanceGrid})
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) grid->SetCell(i, j, std::int64_t(2000));
    // A successful quantisation beeps once, so the count before the click is the baseline.
    const int beeps = platform::BeepCount();
    ui.quantiseButton->click();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(platform::BeepCount(), beeps + 1);
    // The expected colour comes from sYCbCr::ToRGB. It must differ from white, or the checks could
    // not tell treated pixels from untouched ones.
    sYCbCr coarse;
    coarse.Y = coarse.Cb = coarse.Cr = 250;
    const TColor treated = coarse.ToRGB();
    QVERIFY(treated != kWhite);
    // 3 x 3 blocks: the third column and row lie wholly outside the picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(15, 15), QPoint(23, 23), QPoint(23, 0)})
        QCOMPARE(PixelAt(ui.treatedPicture->Picture(), p.x(), p.y()), treated);
    // Pixel 24 is the first one beyond the three blocks, so it keeps the background.
    for (const QPoint p : {QPoint(24, 24), QPoint(24, 0), QPoint(0, 24)})
        QCOMPARE(PixelAt(ui.treatedPicture->Picture(), p.x(), p.y()), kWhite);
}

void QuantisationTest::quantisationNeedsBothTablesAndNoZero() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    // A photo-like picture gives the treatments varied pixels to work on.
    QVERIFY(Open(app, "photo.bmp", MakePhotoLikeImage(20, 12)));
    ui.subsampleBothButton->click();  // something in the lower picture, to see it cleared
    QVERIFY(WaitForBackgroundWork());
    const int beeps = platform::BeepCount();
    // An empty cell is text that is not an integer, hence the message with two quotes and nothing
    // between them.
    ui.quantiseButton->click();  // the grids start empty
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'' n'est pas une valeur entière valide"});
    // The lower picture is cleared even though the quantisation fails.
    QCOMPARE(PixelAt(ui.treatedPicture->Picture(), 0, 0), kWhite);

    ui.luminanceTableButton->click();
    ui.chrominanceTableButton->click();
    // A single zero divisor in either table is enough to stop the quantisation.
    ui.chrominanceGrid->SetCell(6, 6, std::int64_t(0));
    ui.quantiseButton->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(app.messages.Texts().back(), std::string(gui::workbench_msg::kZeroDivisor));
    // A failed quantisation does not beep.
    QCOMPARE(platform::BeepCount(), beeps);

    // Clicking the table button again refills the zeroed cell.
    ui.chrominanceTableButton->click();
    ui.quantiseButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The successful run adds no message, so the count stays at two.
    QCOMPARE(app.messages.Texts().size(), std::size_t(2));
    QCOMPARE(platform::BeepCount(), beeps + 1);
    QVERIFY(PixelAt(ui.treatedPicture->Picture(), 0, 0) != kWhite);
}

void QuantisationTest::zoomEnlargesBothPictures() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    // At the default factor of 4, the 100 x 50 picture fills 400 x 200 in each pane.
    const sImage picture = Pattern(100, 50);
    QVERIFY(Open(app, "motif.bmp", picture));
    ui.subsampleLuminanceButton->click();  // Lum at scale 1 in the lower picture
    QVERIFY(WaitForBackgroundWork());
    ui.zoomButton->click();
    QVERIFY(WaitForBackgroundWork());
    gui::ZoomWindow* zoom = Windows().zoomWindow;
    QVERIFY(zoom->isVisible());
    const std::pair<const QImage&, const QImage&> panes[] = {
        {ui.sourcePicture->Picture(), zoom->LeftPicture()},
        {ui.treatedPicture->Picture(), zoom->RightPicture()}};
    // Each pane pixel (x, y) shows source pixel (x / 4, y / 4). For example, (7, 9) shows (1, 2),
    // and (399, 199) shows the last pixel (99, 49).
    for (const auto& [source, pane] : panes) {
        QVERIFY(pane.width() >= 400 && pane.height() >= 200);
        for (const QPoint p : {QPoint(0, 0), QPoint(3, 3), QPoint(4, 0), QPoint(7, 9),
                               QPoint(250, 123), QPoint(399, 199)})
            QCOMPARE(PixelAt(pane, p.x(), p.y()), PixelAt(source, p.x() / 4, p.y() / 4));
        QCOMPARE(PixelAt(pane, 0, 200), kWhite);
        // The pane may be exactly 400 pixels wide, in which case column 400 does not exist.
        if (pane.width() > 400) QCOMPARE(PixelAt(pane, 400, 0), kWhite);
    }
    QCOMPARE(PixelAt(zoom->LeftPicture(), 399, 199), picture.Pixels[99][49]);

    // A smaller factor clears what the larger one painted.
    ui.zoomFactorEdit->setText("1");
    ui.zoomButton->click();
    QVERIFY(WaitForBackgroundWork());
    // At factor 1 the picture covers only 100 x 50, so (150, 100), painted at factor 4, is now
    // white.
    QCOMPARE(PixelAt(zoom->LeftPicture(), 150, 100), kWhite);
    QCOMPARE(PixelAt(zoom->LeftPicture(), 99, 49), picture.Pixels[99][49]);
}

// The upper picture is not cut while the lower one has room: each gets half of the height.
void QuantisationTest::bothPicturesShareTheRoom() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    QVERIFY(Open(app, "motif.bmp", Pattern(320, 280)));
    // A sub-window of 1000 x 760 gives the layout room for both pictures.
    gui::SubWindowOf(&w)->resize(1000, 760);
    // activate() applies the layout at once, so the sizes below hold without waiting for events.
    w.layout()->activate();
    QScrollArea* const upper = AreaOf(ui.sourcePicture);
    QScrollArea* const lower = AreaOf(ui.treatedPicture);
    QVERIFY(upper && lower);
    // Precondition: the window must be tall enough for both areas to show their pictures whole.
    // Otherwise the scroll-bar checks could not test how the height is shared.
    QVERIFY(w.height() > 2 * (288 + 2 * upper->frameWidth()) + 20);
    // Heights may differ by one pixel when the shared height is odd.
    QVERIFY2(std::abs(upper->height() - lower->height()) <= 1,
             qPrintable(QString("%1 / %2").arg(upper->height()).arg(lower->height())));
    for (QScrollArea* area : {upper, lower}) {
        // A scroll-bar maximum of 0 means the whole picture fits in the area.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    }
}

// The zoom window's halves show the same part of the two pictures, and Escape closes it.
void QuantisationTest::zoomHalvesScrollTogetherAndEscapeCloses() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    // At factor 4, a 400 x 300 picture far exceeds the zoom window, so both panes can scroll.
    QVERIFY(Open(app, "motif.bmp", Pattern(400, 300)));
    ui.zoomButton->click();
    QVERIFY(WaitForBackgroundWork());
    gui::ZoomWindow* zoom = Windows().zoomWindow;
    const ZoomControls panes(*zoom);
    QVERIFY(zoom->isVisible());
    QScrollArea* const left = AreaOf(panes.leftPane);
    QScrollArea* const right = AreaOf(panes.rightPane);
    QVERIFY(left && right);
    QVERIFY(left->verticalScrollBar()->maximum() > 100);
    QVERIFY(left->horizontalScrollBar()->maximum() > 100);
    // Setting either pane's scroll bar moves the other pane's bar to the same value, in both
    // directions.
    left->verticalScrollBar()->setValue(90);
    QCOMPARE(right->verticalScrollBar()->value(), 90);
    right->horizontalScrollBar()->setValue(70);
    QCOMPARE(left->horizontalScrollBar()->value(), 70);
    // Keys that scroll one half scroll the other as well.
    QTest::keyClick(left, Qt::Key_Down);
    QVERIFY(left->verticalScrollBar()->value() > 90);
    QCOMPARE(right->verticalScrollBar()->value(), left->verticalScrollBar()->value());

    // A half that reaches further than the other is not pulled back by it.
    panes.splitter->setSizes({200, 600});
    QScrollBar* const wider = left->horizontalScrollBar();
    QVERIFY(wider->maximum() > right->horizontalScrollBar()->maximum());
    wider->setValue(wider->maximum());
    QCOMPARE(wider->value(), wider->maximum());
    // The right bar stops at its own maximum, and this does not drag the left bar back.
    QCOMPARE(right->horizontalScrollBar()->value(), right->horizontalScrollBar()->maximum());

    QTest::keyClick(left, Qt::Key_Escape);
    // Escape hides the zoom window, and the test checks only that it is no longer visible.
    QVERIFY(!zoom->isVisible());
}

void QuantisationTest::opensThePicturesOfTheGeneralReader() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const QuantisationControls ui(w);
    // The open dialog offers a group of other image formats besides the bitmap formats.
    QVERIFY(DialogFilter(app, ui.openButton).find("|Autres images (") != std::string::npos);
    const sImage picture = Pattern(30, 20);
    const std::string png = app.dir.File("motif.png");
    QVERIFY(SavePng(png, picture));
    // The PNG path is answered directly, because Bitmap writes only bitmaps.
    app.dialogs.Answer(png);
    ui.openButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The PNG opens without any message.
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(w.OpenedImage().Width, 30);
    for (const QPoint p : {QPoint(0, 0), QPoint(29, 19), QPoint(17, 3)})
        QCOMPARE(PixelAt(ui.sourcePicture->Picture(), p.x(), p.y()), picture.Pixels[p.x()][p.y()]);
}

}  // namespace kav::test
