// "Essais JPEG 1": the block walk and its endings, the steps between the six grids, the colour
// panel and the EQM comparison, on the real window of a started application.
#include <QColorDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "gui/app/main_frame.h"
#include "gui/app/app_windows.h"
#include "gui/app/image_control.h"
#include "gui/app/progress_window.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/messages.h"
#include "image/compare.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "tests.h"
#include "workbench_fixture.h"

namespace kav::test {
namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A 20 x 17 picture whose grey level tells where each pixel is: x + 12 * y.
sImage PositionGreys() {
    return MakeImage(20, 17, [](int x, int y) {
        const auto level = std::uint8_t(x + 12 * y);
        return RGB(level, level, level);
    });
}

struct ShownBlock {
    int x0, y0;
    QString topLeft, bottomRight;  // cells (0, 0) and (7, 7) of StringGrid1
    bool operator==(const ShownBlock&) const = default;
};

void FillGrid(gui::BlockGrid& grid, std::int64_t value) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) grid.SetCell(i, j, value);
}

// The walk's pictures: one 8 x 8 block per 8 x 8 pixels.
std::string WalkPicture(Workbench& app, const std::string& name, int width, int height) {
    return app.Bitmap(name, MakePhotoLikeImage(width, height));
}

}  // namespace

void StepByStepTest::startState() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    QCOMPARE(w.windowTitle(), Q("Essais JPEG 1"));
    QVERIFY(qobject_cast<QMdiSubWindow*>(w.parentWidget()));  // a child of the frame
    const std::pair<QPushButton*, const char*> buttons[] = {{w.btnOuvrir, "Ouvrir"},
                                                            {w.btnSuivant, "suivant"},
                                                            {w.btnArreter, "arrêter"},
                                                            {w.btnDCT, "DCT >"},
                                                            {w.btnQuant, "quantifier >"},
                                                            {w.btnQuAuto, "Auto"},
                                                            {w.btnDequant, "< déquantifier"},
                                                            {w.btnIDCT, "< IDCT"},
                                                            {w.btnChargerLC, "Charger couleur"},
                                                            {w.btnTransfoLC, "transformer"},
                                                            {w.Button1, "EQM"}};
    for (const auto& [button, caption] : buttons) QCOMPARE(button->text(), Q(caption));
    QCOMPARE(w.Edit10->text(), Q("5"));
    for (QLineEdit* edit : {w.Edit3, w.Edit4, w.Edit5}) QCOMPARE(edit->text(), Q("10"));
    for (QLineEdit* edit : {w.Edit6, w.Edit7, w.Edit8, w.Edit1, w.Edit2, w.Edit9})
        QVERIFY(edit->isReadOnly());
    QCOMPARE(w.StringGrid1->columnWidth(0), 25);
    QCOMPARE(w.StringGrid1->rowHeight(0), 16);
    QCOMPARE(w.Image1->size(), QSize(180, 80));
    QCOMPARE(w.dlgOpen.Filter, std::string("Fichiers images Bitmap (*.bmp)|*.bmp"));
    QCOMPARE(w.dlgOpen2.Filter,
             std::string("Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|"
                         "Fichiers PKAV (*.pkav)|*.pkav"));
}

void StepByStepTest::walkShowsOnlyWholeBlocksRowByRow() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const std::string path = app.Bitmap("positions.bmp", PositionGreys());
    std::vector<ShownBlock> shown;
    std::vector<TColor> enlarged;  // Image1 at the centre of the enlarged block's last pixel
    WalkDriver driver(w, [&](int x0, int y0) {
        shown.push_back({x0, y0, w.StringGrid1->Cell(0, 0), w.StringGrid1->Cell(7, 7)});
        enlarged.push_back(PixelAt(w.Image1->Picture(), 75, 75));
        w.btnSuivant->click();
    });
    app.dialogs.Answer(path);
    w.btnOuvrir->click();  // returns when the walk has ended

    QVERIFY(!driver.Fired());
    const std::vector<ShownBlock> expected = {
        {0, 0, "0", "91"}, {8, 0, "8", "99"}, {0, 8, "96", "187"}, {8, 8, "104", "195"}};
    QCOMPARE(shown, expected);
    QCOMPARE(enlarged, (std::vector<TColor>{RGB(91, 91, 91), RGB(99, 99, 99), RGB(187, 187, 187),
                                            RGB(195, 195, 195)}));
    QCOMPARE(w.windowTitle(), QString::fromStdString(path));
}

void StepByStepTest::whiteBlockGivesOnlyADcCoefficient() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    WalkDriver driver(w, [&](int, int) { w.btnSuivant->click(); });
    app.dialogs.Answer(app.Bitmap("blanc.bmp", SolidImage(8, 8, RGB(255, 255, 255))));
    w.btnOuvrir->click();
    w.btnDCT->click();
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            QCOMPARE(w.StringGrid1->Cell(i, j), Q("255"));
            QCOMPARE(w.StringGrid2->Cell(i, j), i == 0 && j == 0 ? Q("2040") : Q("0"));
        }
    }
    QCOMPARE(PixelAt(w.Image1->Picture(), 40, 40), RGB(255, 255, 255));
}

void StepByStepTest::autoTableFollowsTheFactor() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    w.btnQuAuto->click();
    QCOMPARE(w.StringGrid3->Cell(0, 0), Q("6"));
    QCOMPARE(w.StringGrid3->Cell(1, 0), Q("11"));
    QCOMPARE(w.StringGrid3->Cell(0, 1), Q("11"));
    QCOMPARE(w.StringGrid3->Cell(7, 7), Q("76"));
    w.Edit10->setText("-3");
    w.btnQuAuto->click();
    QCOMPARE(w.StringGrid3->Cell(7, 0), Q("-23"));
}

void StepByStepTest::quantisationRoundsHalvesToEven() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    struct Case {
        int coefficient, divisor, quantised;
    };
    // Column by column of the grids, one case per cell.
    const Case cases[] = {{15, 6, 2},      {-15, 6, -2}, {9, 6, 2},   {3, 6, 0},   {-3, 6, 0},
                          {21, 6, 4},      {5, 2, 2},    {7, 2, 4},   {-7, 2, -4}, {100, 7, 14},
                          {2040, 1, 2040}, {0, 5, 0},    {13, -2, -6}};
    FillGrid(*w.StringGrid2, 0);
    FillGrid(*w.StringGrid3, 1);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        w.StringGrid2->SetCell(k / 8, k % 8, std::int64_t(cases[k].coefficient));
        w.StringGrid3->SetCell(k / 8, k % 8, std::int64_t(cases[k].divisor));
    }
    w.btnQuant->click();
    QVERIFY(app.messages.Texts().empty());
    for (int k = 0; k < int(std::size(cases)); ++k)
        QCOMPARE(w.StringGrid4->Cell(k / 8, k % 8), QString::number(cases[k].quantised));
}

void StepByStepTest::dequantisationMultipliesBack() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    FillGrid(*w.StringGrid4, 2);
    w.btnQuAuto->click();
    w.StringGrid4->SetCell(3, 4, std::int64_t(-7));
    w.btnDequant->click();
    QCOMPARE(w.StringGrid5->Cell(0, 0), Q("12"));
    QCOMPARE(w.StringGrid5->Cell(7, 7), Q("152"));
    QCOMPARE(w.StringGrid5->Cell(3, 4), Q("-287"));  // -7 x 41
}

void StepByStepTest::inverseDctIsHeldToBytes() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    // A lone DC coefficient of 8p rebuilds a flat block of p.
    const struct {
        int dc;
        const char* cell;
        TColor shown;
    } cases[] = {{-24, "0", RGB(0, 0, 0)},
                 {2080, "255", RGB(255, 255, 255)},
                 {800, "100", RGB(100, 100, 100)}};
    for (const auto& c : cases) {
        FillGrid(*w.StringGrid5, 0);
        w.StringGrid5->SetCell(0, 0, std::int64_t(c.dc));
        w.btnIDCT->click();
        QCOMPARE(w.StringGrid6->Cell(0, 0), Q(c.cell));
        QCOMPARE(w.StringGrid6->Cell(7, 7), Q(c.cell));
        // The rebuilt block is shown enlarged at x 100, the block as read is left alone.
        QCOMPARE(PixelAt(w.Image1->Picture(), 100, 0), c.shown);
        QCOMPARE(PixelAt(w.Image1->Picture(), 179, 79), c.shown);
        QCOMPARE(PixelAt(w.Image1->Picture(), 50, 40), RGB(255, 255, 255));
    }
}

void StepByStepTest::badCellEndsTheStepAndTheWindowStaysUsable() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    FillGrid(*w.StringGrid1, 10);
    w.StringGrid1->SetCell(2, 3, Q("1O"));
    w.btnDCT->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'1O' n'est pas une valeur entière valide"});
    QCOMPARE(w.StringGrid2->Cell(0, 0), QString());  // nothing written

    // A cell beyond 32 bits is not a whole number for the next step either.
    FillGrid(*w.StringGrid4, 0);
    FillGrid(*w.StringGrid3, 2);
    w.StringGrid4->SetCell(0, 0, std::int64_t(2000000000));
    w.btnDequant->click();
    QCOMPARE(w.StringGrid5->Cell(0, 0), Q("4000000000"));
    w.btnIDCT->click();
    QCOMPARE(app.messages.Texts().back(),
             std::string("'4000000000' n'est pas une valeur entière valide"));

    w.StringGrid1->SetCell(2, 3, Q(" 10 "));
    w.btnDCT->click();
    QCOMPARE(w.StringGrid2->Cell(0, 0), Q("80"));
    QCOMPARE(app.messages.Texts().size(), std::size_t(2));
}

void StepByStepTest::zeroDivisorEndsTheQuantisation() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    FillGrid(*w.StringGrid2, 12);
    FillGrid(*w.StringGrid3, 4);
    w.StringGrid3->SetCell(1, 2, std::int64_t(0));
    w.btnQuant->click();
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::wbmsg::kZeroDivisor});
    // Cells before the faulty one (column by column) keep their new values.
    QCOMPARE(w.StringGrid4->Cell(0, 7), Q("3"));
    QCOMPARE(w.StringGrid4->Cell(1, 1), Q("3"));
    QCOMPARE(w.StringGrid4->Cell(1, 2), QString());
}

void StepByStepTest::colourPanelConvertsAndRebuilds() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    // Each channel is taken modulo 256.
    const std::vector<std::vector<const char*>> inputs = {{"255", "0", "0"},
                                                          {"511", "-256", "256"}};
    for (const auto& input : inputs) {
        w.Edit3->setText(input[0]);
        w.Edit4->setText(input[1]);
        w.Edit5->setText(input[2]);
        w.btnTransfoLC->click();
        QCOMPARE(w.Edit6->text(), Q("76"));
        QCOMPARE(w.Edit7->text(), Q("85"));
        QCOMPARE(w.Edit8->text(), Q("255"));
        QCOMPARE(w.Edit1->text(), Q("254"));
        QCOMPARE(w.Edit2->text(), Q("0"));
        QCOMPARE(w.Edit9->text(), Q("0"));
    }
    w.Edit4->setText("vert");
    w.btnTransfoLC->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'vert' n'est pas une valeur entière valide"});
    QCOMPARE(w.Edit6->text(), Q("76"));
}

void StepByStepTest::colourDialogFillsTheColour() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    int shown = 0;
    app.modal = [&](QDialog& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        if (!colours) return int(QDialog::Rejected);
        ++shown;
        colours->setCurrentColor(QColor(200, 100, 50));
        return shown == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    w.btnChargerLC->click();
    QCOMPARE(w.Edit3->text(), Q("200"));
    QCOMPARE(w.Edit4->text(), Q("100"));
    QCOMPARE(w.Edit5->text(), Q("50"));
    w.Edit3->setText("1");
    w.btnChargerLC->click();  // cancelled: nothing changes
    QCOMPARE(shown, 2);
    QCOMPARE(w.Edit3->text(), Q("1"));
}

void StepByStepTest::everyEndingStopsTheWalk() {
    const std::pair<const char*, std::function<void(gui::BlockWalkWindow&)>> endings[] = {
        {"arrêter", [](gui::BlockWalkWindow& w) { w.btnArreter->click(); }},
        {"closing the window",
         [](gui::BlockWalkWindow& w) { qobject_cast<QMdiSubWindow*>(w.parentWidget())->close(); }},
        {"closing the main window", [](gui::BlockWalkWindow&) { gui::Windows().frame->close(); }}};
    for (const auto& [name, end] : endings) {
        Workbench app;
        gui::BlockWalkWindow& w = app.Tests();
        int shown = 0;
        bool ending = true;
        WalkDriver driver(w, [&](int, int) {
            ++shown;
            if (ending)
                end(w);
            else
                w.btnSuivant->click();
        });
        app.dialogs.Answer(WalkPicture(app, "a.bmp", 16, 16));
        w.btnOuvrir->click();
        QVERIFY2(!driver.Fired(), name);
        QVERIFY2(shown == 1, name);
        // The next walk starts with the stop flag cleared and shows every block.
        shown = 0;
        ending = false;
        app.dialogs.Answer(WalkPicture(app, "b.bmp", 16, 16));
        w.btnOuvrir->click();
        QVERIFY2(shown == 4, name);
    }
}

void StepByStepTest::innerStopEndsTheOuterWalkToo() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const std::string outer = WalkPicture(app, "dehors.bmp", 16, 8);
    const std::string inner = WalkPicture(app, "dedans.bmp", 24, 8);
    std::vector<std::pair<std::string, int>> shown;
    WalkDriver driver(w, [&](int x0, int) {
        shown.emplace_back(w.windowTitle().toStdString(), x0);
        if (shown.size() == 1) {
            app.dialogs.Answer(inner);
            w.btnOuvrir->click();  // a walk inside the walk
        } else if (shown.size() == 2) {
            w.btnSuivant->click();
        } else {
            w.btnArreter->click();
        }
    });
    app.dialogs.Answer(outer);
    w.btnOuvrir->click();
    QVERIFY(!driver.Fired());
    const std::vector<std::pair<std::string, int>> expected = {{outer, 0}, {inner, 0}, {inner, 8}};
    QCOMPARE(shown, expected);
}

void StepByStepTest::smallerPictureReadDuringAWalkEndsIt() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const std::string small = WalkPicture(app, "petit.bmp", 8, 8);
    std::vector<std::pair<int, int>> shown;
    WalkDriver driver(w, [&](int x0, int y0) {
        shown.emplace_back(x0, y0);
        if (shown.size() == 1) {
            app.dialogs.Answer(small);
            w.btnOuvrir->click();  // its one block, then back to the first walk
        } else {
            w.btnSuivant->click();
        }
    });
    app.dialogs.Answer(WalkPicture(app, "grand.bmp", 32, 32));
    w.btnOuvrir->click();
    QVERIFY(!driver.Fired());
    // The first walk's next block (8, 0) lies outside the 8 x 8 picture now held.
    QCOMPARE(shown, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
}

void StepByStepTest::eqmComparesAnyTwoKindsOfPicture() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const sImage picture = MakePhotoLikeImage(40, 24);
    const std::string bmp = app.Bitmap("photo.bmp", picture);
    const std::string other = app.Bitmap("autre.bmp", MakePhotoLikeImage(24, 40));
    const std::string pkav = app.dir.File("photo.pkav");
    const std::string jkav = app.dir.File("photo.jkav");
    QVERIFY(SavePKAV(pkav, picture));
    QVERIFY(SaveJKAV(jkav, picture, 30));
    sImage decoded;
    QVERIFY(LoadJKAV(jkav, decoded));
    const std::int32_t lossy = CompareImages(picture, decoded);
    QVERIFY(lossy > 0);

    const struct {
        std::string first, second;
        std::string shown;
    } cases[] = {{bmp, bmp, "EQM = 0"},
                 {bmp, pkav, "EQM = 0"},
                 {bmp, jkav, "EQM = " + std::to_string(lossy)},
                 {bmp, other, "EQM = -1"}};
    for (const auto& c : cases) {
        app.dialogs.Answer(c.first);
        app.dialogs.Answer(c.second);
        w.Button1->click();
        QCOMPARE(app.messages.Texts().back(), c.shown);
        QCOMPARE(app.messages.Kinds().back(), platform::MessageKind::Plain);
        QVERIFY(w.SecondImage.Pixels.IsNull());
        QCOMPARE(w.SecondImage.Width, 0);
    }
    QCOMPARE(w.Image.Width, 40);  // the first picture stays in the window's image
}

void StepByStepTest::eqmReadsInTheBusyState() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const std::string broken = app.dir.File("casse.bmp");
    WriteFileBytes(broken, {'B', 'M', 1, 2, 3});
    struct Seen {
        std::string text;
        bool frameEnabled, progressVisible;
    };
    std::vector<Seen> seen;
    const platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string& text) {
        seen.push_back(
            {text, gui::Windows().frame->isEnabled(), gui::Windows().progressWindow->isVisible()});
    });
    app.dialogs.Answer(broken);
    app.dialogs.Answer(app.Bitmap("a.bmp", MakePhotoLikeImage(16, 16)));
    w.Button1->click();
    QCOMPARE(seen.size(), std::size_t(2));
    // The reader's own message comes while the frame is disabled and the progress shown.
    QVERIFY(!seen[0].frameEnabled);
    QVERIFY(seen[0].progressVisible);
    QCOMPARE(seen[1].text, std::string("EQM = -1"));
    QVERIFY(seen[1].frameEnabled);
    QVERIFY(!seen[1].progressVisible);
}

void StepByStepTest::eqmStopsAtACancel() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    w.Button1->click();  // first dialog cancelled
    app.dialogs.Answer(app.Bitmap("a.bmp", MakePhotoLikeImage(16, 8)));
    w.Button1->click();  // second one cancelled
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(w.Image.Width, 16);
    QVERIFY(gui::Windows().frame->isEnabled());
}

}  // namespace kav::test
