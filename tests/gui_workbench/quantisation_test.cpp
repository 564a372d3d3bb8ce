// "Essais JPEG 2": the generated tables, the three subsamplings, the quantisation of whole
// pictures and the zoom, on the real window of a started application.
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "gui/app/app_windows.h"
#include "gui/app/image_control.h"
#include "gui/app/zoom_window.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/quantisation_window.h"
#include "gui/workbench/messages.h"
#include "jkav/ycbcr.h"
#include "platform/qt/beep.h"
#include "tests.h"
#include "workbench_fixture.h"

namespace kav::test {
namespace {

constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kRed = RGB(255, 0, 0);

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void Open(Workbench& app, const std::string& name, const sImage& image) {
    app.dialogs.Answer(app.Bitmap(name, image));
    app.Essais().Button6Click();
}

// A picture whose every pixel differs from its neighbours.
sImage Pattern(std::int32_t width, std::int32_t height) {
    return MakeImage(width, height, [](int x, int y) {
        return RGB(std::uint8_t(x * 2), std::uint8_t(y * 4), std::uint8_t(x ^ y));
    });
}

}  // namespace

void QuantisationTest::startState() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    QCOMPARE(w.windowTitle(), Q("Essais JPEG 2"));
    QVERIFY(qobject_cast<QMdiSubWindow*>(w.parentWidget()));  // a child of the frame
    const std::pair<QPushButton*, const char*> buttons[] = {
        {w.Button6, "Ouvrir"},       {w.Button7, "Zoom"},           {w.Button2, "Qualité auto"},
        {w.Button3, "Qualité auto"}, {w.Button5, "Quantification"}, {w.Button1, "Lum + Chrom"},
        {w.Button8, "Lum"},          {w.Button9, "Chrom"}};
    for (const auto& [button, caption] : buttons) QCOMPARE(button->text(), Q(caption));
    QCOMPARE(w.Label1->text(), Q("Luminance :"));
    QCOMPARE(w.Label2->text(), Q("Chrominance :"));
    QCOMPARE(w.Label3->text(), Q("Echelle de sous-échantillonnage :"));
    QCOMPARE(w.Edit1->text(), Q("0"));
    QCOMPARE(w.Edit2->text(), Q("0"));
    QCOMPARE(w.Edit3->text(), Q("4"));
    QCOMPARE(w.Edit5->text(), Q("1"));
    QCOMPARE(w.Panel1->width(), 252);
    QCOMPARE(w.StringGrid1->Cell(0, 0), QString());
    QVERIFY(w.dlgOpen.Filter.starts_with("Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|"));
    // Both pictures start as the background, at least as large as the cleared rectangle.
    for (gui::ImageControl* picture : {w.Image1, w.Image2}) {
        QVERIFY(picture->Picture().width() >= 400 && picture->Picture().height() >= 226);
        QCOMPARE(PixelAt(picture->Picture(), 399, 225), kWhite);
    }
}

void QuantisationTest::autoTablesFollowTheirShapes() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    struct Case {
        QLineEdit* factor;
        QPushButton* button;
        gui::BlockGrid* grid;
        const char* k;
        const char *topLeft, *at10, *bottomRight;
    };
    const Case cases[] = {{w.Edit1, w.Button2, w.StringGrid1, "0", "1", "1", "1"},
                          {w.Edit2, w.Button3, w.StringGrid2, "0", "1", "1", "1"},
                          {w.Edit1, w.Button2, w.StringGrid1, "2", "3", "5", "31"},
                          {w.Edit2, w.Button3, w.StringGrid2, "2", "3", "5", "199"}};
    for (const Case& c : cases) {
        c.factor->setText(c.k);
        c.button->click();
        QCOMPARE(c.grid->Cell(0, 0), Q(c.topLeft));
        QCOMPARE(c.grid->Cell(1, 0), Q(c.at10));
        QCOMPARE(c.grid->Cell(0, 1), Q(c.at10));
        QCOMPARE(c.grid->Cell(7, 7), Q(c.bottomRight));
    }
    QCOMPARE(w.StringGrid2->Cell(3, 1), Q("23"));  // 2 * (9 + 1 + 1) + 1
    w.Edit1->setText("deux");
    w.Button2->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'deux' n'est pas une valeur entière valide"});
    QCOMPARE(w.StringGrid1->Cell(7, 7), Q("31"));
}

void QuantisationTest::openClearsAndDrawsThePicture() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const sImage big = Pattern(500, 300);
    Open(app, "grand.bmp", big);
    const QImage& shown = w.Image1->Picture();
    QVERIFY(shown.width() >= 504 && shown.height() >= 304);
    QCOMPARE(PixelAt(shown, 499, 299), big.Pixels[499][299]);
    QCOMPARE(PixelAt(shown, 450, 10), big.Pixels[450][10]);

    // Only the rectangle from (0, 0) to (400, 226) is cleared before the next picture.
    const sImage small = Pattern(30, 20);
    Open(app, "petit.bmp", small);
    QCOMPARE(w.Image.Width, 30);
    QCOMPARE(PixelAt(w.Image1->Picture(), 29, 19), small.Pixels[29][19]);
    QCOMPARE(PixelAt(w.Image1->Picture(), 30, 0), kWhite);
    QCOMPARE(PixelAt(w.Image1->Picture(), 399, 225), kWhite);
    QCOMPARE(PixelAt(w.Image1->Picture(), 450, 10), big.Pixels[450][10]);
    QCOMPARE(PixelAt(w.Image1->Picture(), 10, 250), big.Pixels[10][250]);

    // A cancelled dialog still clears, and the window's image stays.
    w.Button6Click();
    QCOMPARE(PixelAt(w.Image1->Picture(), 0, 0), kWhite);
    QCOMPARE(w.Image.Width, 30);
}

void QuantisationTest::subsamplingPureRedAtScaleOne() {
    const struct {
        void (gui::QuantisationWindow::*button)();
        TColor expected;
    } cases[] = {{&gui::QuantisationWindow::Button9Click, RGB(229, 7, 27)},  // Chrom: I 153 held at 127
                 {&gui::QuantisationWindow::Button8Click, RGB(229, 7, 27)},  // Lum
                 {&gui::QuantisationWindow::Button1Click, RGB(254, 0, 0)}};  // YCbCr round trip
    for (const auto& c : cases) {
        Workbench app;
        gui::QuantisationWindow& w = app.Essais();
        Open(app, "rouge.bmp", SolidImage(3, 2, kRed));
        (w.*c.button)();
        QCOMPARE(PixelAt(w.Image2->Picture(), 0, 0), c.expected);
        QCOMPARE(PixelAt(w.Image2->Picture(), 2, 1), c.expected);
        QCOMPARE(PixelAt(w.Image2->Picture(), 3, 0), kWhite);
    }
}

void QuantisationTest::subsamplingLeavesTheStripsPastTheSquares() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    Open(app, "rouge.bmp", SolidImage(10, 10, kRed));
    w.Edit5->setText("4");
    w.Button8Click();
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const TColor expected = x < 8 && y < 8 ? RGB(229, 7, 27) : kWhite;
            QCOMPARE(PixelAt(w.Image2->Picture(), x, y), expected);
        }
    }
    // The means are per square: a picture of two halves keeps its halves at scale 2.
    Open(app, "moities.bmp",
         MakeImage(4, 2, [](int x, int) { return x < 2 ? kRed : RGB(0, 0, 255); }));
    w.Edit5->setText("2");
    w.Button1Click();
    QCOMPARE(PixelAt(w.Image2->Picture(), 1, 1), RGB(254, 0, 0));
    QCOMPARE(PixelAt(w.Image2->Picture(), 2, 0), RGB(0, 0, 254));
}

void QuantisationTest::scaleLargerThanThePictureChangesNothing() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    Open(app, "rouge.bmp", SolidImage(10, 10, kRed));
    w.Edit5->setText("11");
    const QImage before = w.Image2->Picture().copy();
    for (auto button : {&gui::QuantisationWindow::Button1Click, &gui::QuantisationWindow::Button8Click,
                        &gui::QuantisationWindow::Button9Click}) {
        (w.*button)();
        QCOMPARE(w.Image2->Picture(), before);
    }
    w.Edit5->setText("-2");
    w.Button9Click();
    QCOMPARE(w.Image2->Picture(), before);
    QVERIFY(app.messages.Texts().empty());
}

void QuantisationTest::scaleZeroIsAnErrorAndTheWindowStaysUsable() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    Open(app, "rouge.bmp", SolidImage(10, 10, kRed));
    w.Edit5->setText("0");
    w.Button8Click();
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::wbmsg::kZeroScale});
    QCOMPARE(PixelAt(w.Image2->Picture(), 0, 0), kWhite);
    w.Edit5->setText("un");
    w.Button9Click();
    QCOMPARE(app.messages.Texts().back(), std::string("'un' n'est pas une valeur entière valide"));
    w.Edit5->setText("1");
    w.Button8Click();
    QCOMPARE(PixelAt(w.Image2->Picture(), 0, 0), RGB(229, 7, 27));
}

void QuantisationTest::quantisationTreatsBlocksPastThePicture() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    Open(app, "blanc.bmp", SolidImage(16, 16, kWhite));
    // Divisors so coarse that white comes back as Y = Cb = Cr = 250: DC 2040 and 1024 both
    // quantise to 1 x 2000.
    for (gui::BlockGrid* grid : {w.StringGrid1, w.StringGrid2})
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) grid->SetCell(i, j, std::int64_t(2000));
    const int beeps = platform::BeepCount();
    w.Button5Click();
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(platform::BeepCount(), beeps + 1);
    sYCbCr coarse;
    coarse.Y = coarse.Cb = coarse.Cr = 250;
    const TColor treated = coarse.ToRGB();
    QVERIFY(treated != kWhite);
    // 3 x 3 blocks: the third column and row lie wholly outside the picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(15, 15), QPoint(23, 23), QPoint(23, 0)})
        QCOMPARE(PixelAt(w.Image2->Picture(), p.x(), p.y()), treated);
    for (const QPoint p : {QPoint(24, 24), QPoint(24, 0), QPoint(0, 24)})
        QCOMPARE(PixelAt(w.Image2->Picture(), p.x(), p.y()), kWhite);
}

void QuantisationTest::quantisationNeedsBothTablesAndNoZero() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    Open(app, "photo.bmp", MakePhotoLikeImage(20, 12));
    w.Button1Click();  // something in the lower picture, to see it cleared
    const int beeps = platform::BeepCount();
    w.Button5Click();  // the grids start empty
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'' n'est pas une valeur entière valide"});
    QCOMPARE(PixelAt(w.Image2->Picture(), 0, 0), kWhite);

    w.Button2Click();
    w.Button3Click();
    w.StringGrid2->SetCell(6, 6, std::int64_t(0));
    w.Button5Click();
    QCOMPARE(app.messages.Texts().back(), std::string(gui::wbmsg::kZeroDivisor));
    QCOMPARE(platform::BeepCount(), beeps);

    w.Button3Click();
    w.Button5Click();
    QCOMPARE(app.messages.Texts().size(), std::size_t(2));
    QCOMPARE(platform::BeepCount(), beeps + 1);
    QVERIFY(PixelAt(w.Image2->Picture(), 0, 0) != kWhite);
}

void QuantisationTest::zoomEnlargesBothPictures() {
    Workbench app;
    gui::QuantisationWindow& w = app.Essais();
    const sImage picture = Pattern(100, 50);
    Open(app, "motif.bmp", picture);
    w.Button8Click();  // Lum at scale 1 in the lower picture
    w.Button7Click();
    gui::ZoomWindow* zoom = gui::Windows().zoomWindow;
    QVERIFY(zoom->isVisible());
    const std::pair<const QImage&, const QImage&> panes[] = {
        {w.Image1->Picture(), zoom->Image1->Picture()},
        {w.Image2->Picture(), zoom->Image2->Picture()}};
    for (const auto& [source, pane] : panes) {
        QVERIFY(pane.width() >= 400 && pane.height() >= 200);
        for (const QPoint p : {QPoint(0, 0), QPoint(3, 3), QPoint(4, 0), QPoint(7, 9),
                               QPoint(250, 123), QPoint(399, 199)})
            QCOMPARE(PixelAt(pane, p.x(), p.y()), PixelAt(source, p.x() / 4, p.y() / 4));
        QCOMPARE(PixelAt(pane, 0, 200), kWhite);
        if (pane.width() > 400) QCOMPARE(PixelAt(pane, 400, 0), kWhite);
    }
    QCOMPARE(PixelAt(zoom->Image1->Picture(), 399, 199), picture.Pixels[99][49]);

    // A smaller factor clears what the larger one painted.
    w.Edit3->setText("1");
    w.Button7Click();
    QCOMPARE(PixelAt(zoom->Image1->Picture(), 150, 100), kWhite);
    QCOMPARE(PixelAt(zoom->Image1->Picture(), 99, 49), picture.Pixels[99][49]);
}

}  // namespace kav::test
