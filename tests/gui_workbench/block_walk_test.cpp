// "Essais JPEG 1": the block walk and its endings, the steps between the six grids, the colour
// panel and the EQM comparison, on the real window of a started application.
#include <QAbstractButton>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/progress_window.h"
#include "gui/shell/main_frame.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/block_overview.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/messages.h"
#include "gui/workbench/quantisation_window.h"
#include "image/compare.h"
#include "jkav/jkav.h"
#include "jkav/ycbcr.h"
#include "pkav/pkav.h"
#include "support/background_work.h"
#include "support/repeated_names.h"
#include "tests.h"
#include "workbench_fixture.h"

namespace kav::test {
namespace {

// Turns a UTF-8 literal into a QString, so captions with accents such as "arrêter" or "entière"
// compare equal to the widget texts.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A 20 x 17 picture whose grey level tells where each pixel is: x + 12 * y.
sImage PositionGreys() {
    // No level wraps past a byte: the largest, at (19, 16), is 19 + 192 = 211. Worked: pixel (7,
    // 7) is 7 + 84 = 91, the value expected in the bottom-right cell of the first block.
    return MakeImage(20, 17, [](int x, int y) {
        const auto level = std::uint8_t(x + 12 * y);
        return RGB(level, level, level);
    });
}

// One record per shown block: the block's origin in the picture and two corner cells of the pixel
// grid, compared as a whole by the defaulted ==.
struct ShownBlock {
    int x0, y0;
    QString topLeft, bottomRight;  // cells (0, 0) and (7, 7) of pixelGrid
    bool operator==(const ShownBlock&) const = default;
};

// Sets all 64 cells, so a test starts each grid from known numbers rather than from whatever an
// earlier step left there.
void FillGrid(gui::BlockGrid& grid, std::int64_t value) {
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) grid.SetCell(i, j, value);
}

// The walk's pictures: one 8 x 8 block per 8 x 8 pixels.
std::string WalkPicture(Workbench& app, const std::string& name, int width, int height) {
    // Only the name and size vary; the walk tests count blocks, so a 16 x 16 picture gives 2 x 2 =
    // 4 of them.
    return app.Bitmap(name, MakePhotoLikeImage(width, height));
}

}  // namespace

// The window as the application first shows it, before any picture is opened.
void StepByStepTest::startState() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    QCOMPARE(w.windowTitle(), Q("Essais JPEG 1"));
    QVERIFY(gui::SubWindowOf(&w));  // a child of the frame
    // Each button is paired with its expected caption and checked in one loop.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {ui.openButton, "Ouvrir"},
        {ui.nextButton, "suivant"},
        {ui.stopButton, "arrêter"},
        {ui.dctButton, "DCT >"},
        {ui.quantiseButton, "quantifier >"},
        {ui.autoTableButton, "Auto"},
        {ui.dequantiseButton, "< déquantifier"},
        {ui.inverseDctButton, "< IDCT"},
        {ui.pickColourButton, "Charger couleur"},
        {ui.convertColourButton, "transformer"},
        {ui.eqmButton, "EQM"}};
    for (const auto& [button, caption] : buttons) QCOMPARE(button->text(), Q(caption));
    // Start values: table factor 5 and each colour channel 10.
    QCOMPARE(ui.tableFactorEdit->text(), Q("5"));
    for (QLineEdit* edit : {ui.redEdit, ui.greenEdit, ui.blueEdit}) QCOMPARE(edit->text(), Q("10"));
    for (QLineEdit* edit : {ui.yEdit, ui.cbEdit, ui.crEdit, ui.rebuiltRedEdit, ui.rebuiltGreenEdit,
                            ui.rebuiltBlueEdit})
        QVERIFY(edit->isReadOnly());
    // A grid cell starts at 25 x 16 pixels; longNumbersAreNeverCut expects the columns to come
    // back to this 25.
    QCOMPARE(ui.pixelGrid->columnWidth(0), 25);
    QCOMPARE(ui.pixelGrid->rowHeight(0), 16);
    // The enlarged view: in the other tests the block as read fills x 0 to 79 at ten screen pixels
    // per block pixel, and the rebuilt block fills x 100 to 179.
    QCOMPARE(ui.blockPicture->size(), QSize(180, 80));
    QVERIFY(DialogFilter(app, ui.openButton).starts_with("Fichiers images Bitmap (*.bmp)|*.bmp|"));
    QVERIFY(DialogFilter(app, ui.eqmButton)
                .starts_with("Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|"
                             "Fichiers PKAV (*.pkav)|*.pkav|"));
    // The design's names stay on the controls, each on one object of the window (the lookups
    // above check their types and roles).
    QCOMPARE(w.objectName(), Q("fmTests"));
    // Each design name must match exactly one object, so a missing name and a duplicate both fail;
    // the name itself is the failure message.
    for (const char* name : {"btnOuvrir", "btnSuivant", "btnArreter", "Button1", "StringGrid1",
                             "StringGrid6", "Edit10", "Edit9", "Image1", "GroupBox1"})
        QVERIFY2(w.findChildren<QObject*>(name).size() == 1, name);
    QCOMPARE(RepeatedObjectNames(&w), QStringList());
    QVERIFY(!w.Walking());
}

void StepByStepTest::walkShowsOnlyWholeBlocksRowByRow() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // The 20 x 17 picture holds two whole blocks across (20 / 8) and two down (17 / 8); columns x
    // 16 to 19 and row y 16 belong to no block, so the walk never shows them.
    const std::string path = app.Bitmap("positions.bmp", PositionGreys());
    std::vector<ShownBlock> shown;
    std::vector<TColor> enlarged;  // blockPicture at the centre of the enlarged block's last pixel
    // The callback gets each shown block's origin, records what the grids show, then clicks
    // "suivant", so the walk runs to its end with no other input.
    WalkDriver driver(w, [&](int x0, int y0) {
        shown.push_back({x0, y0, ui.pixelGrid->Cell(0, 0), ui.pixelGrid->Cell(7, 7)});
        // Each block pixel covers 10 x 10 of the enlarged view, so pixel (7, 7) spans 70 to 79 and
        // 75 is its centre.
        enlarged.push_back(PixelAt(ui.blockPicture->Picture(), 75, 75));
        ui.nextButton->click();
    });
    app.dialogs.Answer(path);
    ui.openButton->click();
    QVERIFY(WaitForWalkEnd(w));

    QVERIFY(!driver.Fired());
    // Row by row: (0, 0), (8, 0), then the second row. Block (8, 8) has corners 8 + 96 = 104 and
    // 15 + 180 = 195.
    const std::vector<ShownBlock> expected = {
        {0, 0, "0", "91"}, {8, 0, "8", "99"}, {0, 8, "96", "187"}, {8, 8, "104", "195"}};
    QCOMPARE(shown, expected);
    QCOMPARE(enlarged, (std::vector<TColor>{RGB(91, 91, 91), RGB(99, 99, 99), RGB(187, 187, 187),
                                            RGB(195, 195, 195)}));
    // After opening, the title is the path of the walked file.
    QCOMPARE(w.windowTitle(), QString::fromStdString(path));
}

void StepByStepTest::whiteBlockGivesOnlyADcCoefficient() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    WalkDriver driver(w, [&](int, int) { ui.nextButton->click(); });
    // A single 8 x 8 white block: one step of the walk, whose "suivant" ends it.
    app.dialogs.Answer(app.Bitmap("blanc.bmp", SolidImage(8, 8, RGB(255, 255, 255))));
    ui.openButton->click();
    QVERIFY(WaitForWalkEnd(w));
    ui.dctButton->click();
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            QCOMPARE(ui.pixelGrid->Cell(i, j), Q("255"));
            // The DC is 8 x 255 = 2040, the same 8p scale inverseDctIsHeldToBytes uses; a flat
            // block leaves every other coefficient at 0.
            QCOMPARE(ui.dctGrid->Cell(i, j), i == 0 && j == 0 ? Q("2040") : Q("0"));
        }
    }
    QCOMPARE(PixelAt(ui.blockPicture->Picture(), 40, 40), RGB(255, 255, 255));
}

void StepByStepTest::autoTableFollowsTheFactor() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // The factor is left as it starts, 5.
    ui.autoTableButton->click();
    // The expected cells fit 1 + (1 + i + j) x factor: (0, 0) is 1 + 5 = 6, (1, 0) and (0, 1) are
    // 1 + 10 = 11, (7, 7) is 1 + 15 x 5 = 76.
    QCOMPARE(ui.divisorGrid->Cell(0, 0), Q("6"));
    QCOMPARE(ui.divisorGrid->Cell(1, 0), Q("11"));
    QCOMPARE(ui.divisorGrid->Cell(0, 1), Q("11"));
    QCOMPARE(ui.divisorGrid->Cell(7, 7), Q("76"));
    // A negative factor is accepted and gives negative divisors: cell (7, 0) is 1 + 8 x (-3) =
    // -23.
    ui.tableFactorEdit->setText("-3");
    ui.autoTableButton->click();
    QCOMPARE(ui.divisorGrid->Cell(7, 0), Q("-23"));
}

void StepByStepTest::quantisationRoundsHalvesToEven() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    struct Case {
        int coefficient, divisor, quantised;
    };
    // Column by column of the grids, one case per cell.
    const Case cases[] = {{15, 6, 2},      {-15, 6, -2}, {9, 6, 2},   {3, 6, 0},   {-3, 6, 0},
                          {21, 6, 4},      {5, 2, 2},    {7, 2, 4},   {-7, 2, -4}, {100, 7, 14},
                          {2040, 1, 2040}, {0, 5, 0},    {13, -2, -6}};
    // Worked: 15 / 6 = 2.5 gives 2 and 21 / 6 = 3.5 gives 4, halves going to the even neighbour; 9
    // / 6 = 1.5 gives 2, 3 / 6 = 0.5 gives 0 and 13 / -2 = -6.5 gives -6. Cells outside the cases
    // hold 0 / 1, so no zero divisor is met.
    FillGrid(*ui.dctGrid, 0);
    FillGrid(*ui.divisorGrid, 1);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        // Case k goes to column k / 8, row k % 8: the thirteen cases fill column 0 and rows 0 to 4
        // of column 1.
        ui.dctGrid->SetCell(k / 8, k % 8, std::int64_t(cases[k].coefficient));
        ui.divisorGrid->SetCell(k / 8, k % 8, std::int64_t(cases[k].divisor));
    }
    ui.quantiseButton->click();
    // With no bad cell and no zero divisor the step gives no message.
    QVERIFY(app.messages.Texts().empty());
    for (int k = 0; k < int(std::size(cases)); ++k)
        QCOMPARE(ui.quantisedGrid->Cell(k / 8, k % 8), QString::number(cases[k].quantised));
}

void StepByStepTest::dequantisationMultipliesBack() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    FillGrid(*ui.quantisedGrid, 2);
    // With factor 5 the table holds 6 at (0, 0), 76 at (7, 7) and 1 + 8 x 5 = 41 at (3, 4), so the
    // doubled cells read 12 and 152.
    ui.autoTableButton->click();
    ui.quantisedGrid->SetCell(3, 4, std::int64_t(-7));
    ui.dequantiseButton->click();
    QCOMPARE(ui.dequantisedGrid->Cell(0, 0), Q("12"));
    QCOMPARE(ui.dequantisedGrid->Cell(7, 7), Q("152"));
    QCOMPARE(ui.dequantisedGrid->Cell(3, 4), Q("-287"));  // -7 x 41
}

void StepByStepTest::inverseDctIsHeldToBytes() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // A lone DC coefficient of 8p rebuilds a flat block of p.
    const struct {
        int dc;
        const char* cell;
        TColor shown;
    } cases[] = {{-24, "0", RGB(0, 0, 0)},
                 {2080, "255", RGB(255, 255, 255)},
                 {800, "100", RGB(100, 100, 100)}};
    // Each case clears the grid so only the DC term is set. Worked: 800 / 8 = 100 passes as is,
    // 2080 / 8 = 260 is held to 255, and -24 / 8 = -3 is held to 0.
    for (const auto& c : cases) {
        FillGrid(*ui.dequantisedGrid, 0);
        ui.dequantisedGrid->SetCell(0, 0, std::int64_t(c.dc));
        ui.inverseDctButton->click();
        QCOMPARE(ui.rebuiltGrid->Cell(0, 0), Q(c.cell));
        QCOMPARE(ui.rebuiltGrid->Cell(7, 7), Q(c.cell));
        // The rebuilt block is shown enlarged at x 100, the block as read is left alone.
        QCOMPARE(PixelAt(ui.blockPicture->Picture(), 100, 0), c.shown);
        // (179, 79) is the far corner of the rebuilt half, so both corners of its 80 x 80 area are
        // checked.
        QCOMPARE(PixelAt(ui.blockPicture->Picture(), 179, 79), c.shown);
        // No picture is opened in this test, so the half for the block as read stays white.
        QCOMPARE(PixelAt(ui.blockPicture->Picture(), 50, 40), RGB(255, 255, 255));
    }
}

void StepByStepTest::badCellEndsTheStepAndTheWindowStaysUsable() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // A block of 10s except one cell, "1O" with a letter O, which is not an integer.
    FillGrid(*ui.pixelGrid, 10);
    ui.pixelGrid->SetCell(2, 3, Q("1O"));
    ui.dctButton->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'1O' n'est pas une valeur entière valide"});
    // The step stops on the bad cell before writing anything, so the DCT grid is not left partly
    // filled.
    QCOMPARE(ui.dctGrid->Cell(0, 0), QString());  // nothing written

    // A cell beyond 32 bits is not a whole number for the next step either.
    FillGrid(*ui.quantisedGrid, 0);
    FillGrid(*ui.divisorGrid, 2);
    // 2000000000 x 2 = 4000000000, past the 32-bit limit of 2147483647; dequantisation writes it,
    // the inverse DCT will not read it.
    ui.quantisedGrid->SetCell(0, 0, std::int64_t(2000000000));
    ui.dequantiseButton->click();
    QCOMPARE(ui.dequantisedGrid->Cell(0, 0), Q("4000000000"));
    ui.inverseDctButton->click();
    QCOMPARE(app.messages.Texts().back(),
             std::string("'4000000000' n'est pas une valeur entière valide"));

    // Surrounding spaces are accepted; with every cell 10 again the DC is 8 x 10 = 80.
    ui.pixelGrid->SetCell(2, 3, Q(" 10 "));
    ui.dctButton->click();
    QCOMPARE(ui.dctGrid->Cell(0, 0), Q("80"));
    // The corrected run adds no message to the two already given.
    QCOMPARE(app.messages.Texts().size(), std::size_t(2));
}

void StepByStepTest::zeroDivisorEndsTheQuantisation() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // 12 / 4 = 3 in every cell the step reaches.
    FillGrid(*ui.dctGrid, 12);
    FillGrid(*ui.divisorGrid, 4);
    ui.divisorGrid->SetCell(1, 2, std::int64_t(0));
    ui.quantiseButton->click();
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{gui::workbench_msg::kZeroDivisor});
    // Cells before the faulty one (column by column) keep their new values.
    QCOMPARE(ui.quantisedGrid->Cell(0, 7), Q("3"));
    QCOMPARE(ui.quantisedGrid->Cell(1, 1), Q("3"));
    QCOMPARE(ui.quantisedGrid->Cell(1, 2), QString());
}

void StepByStepTest::colourPanelConvertsAndRebuilds() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // Each channel is taken modulo 256.
    const std::vector<std::vector<const char*>> inputs = {{"255", "0", "0"},
                                                          {"511", "-256", "256"}};
    // 511 mod 256 = 255, -256 mod 256 = 0 and 256 mod 256 = 0, so the second input is the first
    // again and both must give the same six outputs.
    for (const auto& input : inputs) {
        ui.redEdit->setText(input[0]);
        ui.greenEdit->setText(input[1]);
        ui.blueEdit->setText(input[2]);
        ui.convertColourButton->click();
        // Pure red gives Y 76, Cb 85 and Cr 255, and the way back gives red 254 rather than 255.
        QCOMPARE(ui.yEdit->text(), Q("76"));
        QCOMPARE(ui.cbEdit->text(), Q("85"));
        QCOMPARE(ui.crEdit->text(), Q("255"));
        QCOMPARE(ui.rebuiltRedEdit->text(), Q("254"));
        QCOMPARE(ui.rebuiltGreenEdit->text(), Q("0"));
        QCOMPARE(ui.rebuiltBlueEdit->text(), Q("0"));
    }
    // "vert" is not an integer: the conversion stops with a message and the outputs keep the last
    // good values.
    ui.greenEdit->setText("vert");
    ui.convertColourButton->click();
    QCOMPARE(app.messages.Texts(),
             std::vector<std::string>{"'vert' n'est pas une valeur entière valide"});
    QCOMPARE(ui.yEdit->text(), Q("76"));
}

void StepByStepTest::colourDialogFillsTheColour() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    int shown = 0;
    // The hook answers every modal dialog: any non-colour dialog is rejected; each colour dialog
    // gets (200, 100, 50) set, and only the first is accepted, so a change written after a cancel
    // would show.
    app.modal = [&](QDialog& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        if (!colours) return int(QDialog::Rejected);
        ++shown;
        colours->setCurrentColor(QColor(200, 100, 50));
        return shown == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    ui.pickColourButton->click();
    QCOMPARE(ui.redEdit->text(), Q("200"));
    QCOMPARE(ui.greenEdit->text(), Q("100"));
    QCOMPARE(ui.blueEdit->text(), Q("50"));
    ui.redEdit->setText("1");
    // The second dialog has the colour set too, so the edits staying put shows a rejected dialog
    // writes nothing.
    ui.pickColourButton->click();  // cancelled: nothing changes
    QCOMPARE(shown, 2);
    QCOMPARE(ui.redEdit->text(), Q("1"));
}

void StepByStepTest::everyEndingStopsTheWalk() {
    // Three ways a walk can end: the stop button, closing the window's child in the frame, closing
    // the main frame. Each runs on a fresh Workbench.
    const std::pair<const char*, std::function<void(gui::BlockWalkWindow&)>> endings[] = {
        {"arrêter", [](gui::BlockWalkWindow& w) { BlockWalkControls(w).stopButton->click(); }},
        {"closing the window", [](gui::BlockWalkWindow& w) { gui::SubWindowOf(&w)->close(); }},
        {"closing the main window", [](gui::BlockWalkWindow&) { Windows().frame->close(); }}};
    for (const auto& [name, end] : endings) {
        Workbench app;
        gui::BlockWalkWindow& w = app.Tests();
        const BlockWalkControls ui(w);
        int shown = 0;
        // ending chooses whether the callback ends the walk at the first block or steps through
        // every block.
        bool ending = true;
        WalkDriver driver(w, [&](int, int) {
            ++shown;
            if (ending)
                end(w);
            else
                ui.nextButton->click();
        });
        // 16 x 16 gives four blocks, so ending at the first shows exactly one.
        app.dialogs.Answer(WalkPicture(app, "a.bmp", 16, 16));
        ui.openButton->click();
        QVERIFY2(WaitForWalkEnd(w), name);
        QVERIFY2(!driver.Fired(), name);
        QVERIFY2(shown == 1, name);
        // "suivant" after the end shows nothing; the next walk shows every block.
        ui.nextButton->click();
        QVERIFY2(shown == 1, name);
        // A second walk on the same window: each block is stepped through, 2 x 2 = 4 in all.
        shown = 0;
        ending = false;
        app.dialogs.Answer(WalkPicture(app, "b.bmp", 16, 16));
        ui.openButton->click();
        QVERIFY2(WaitForWalkEnd(w), name);
        QVERIFY2(shown == 4, name);
    }
}

void StepByStepTest::secondOpenReplacesTheWalk() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // The outer picture has 2 blocks (16 / 8), the inner one 3 (24 / 8).
    const std::string outer = WalkPicture(app, "dehors.bmp", 16, 8);
    const std::string inner = WalkPicture(app, "dedans.bmp", 24, 8);
    std::vector<std::pair<std::string, int>> shown;
    // Worked: the outer walk shows x 0; opening the inner picture from the callback starts a new
    // walk, showing x 0; "suivant" shows x 8; stop ends it before x 16. The outer walk's block at
    // x 8 is never shown.
    WalkDriver driver(w, [&](int x0, int) {
        shown.emplace_back(w.windowTitle().toStdString(), x0);
        if (shown.size() == 1) {
            app.dialogs.Answer(inner);
            ui.openButton->click();  // replaces the walk
        } else if (shown.size() == 2) {
            ui.nextButton->click();
        } else {
            ui.stopButton->click();
        }
    });
    app.dialogs.Answer(outer);
    ui.openButton->click();
    QVERIFY(WaitForWalkEnd(w));
    QVERIFY(!driver.Fired());
    const std::vector<std::pair<std::string, int>> expected = {{outer, 0}, {inner, 0}, {inner, 8}};
    QCOMPARE(shown, expected);
    // The first walk is gone: nothing comes back to it.
    ui.nextButton->click();
    QCOMPARE(shown, expected);
}

void StepByStepTest::replacingWalkEndsWithItsOwnLastBlock() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // 8 x 8: a single block.
    const std::string small = WalkPicture(app, "petit.bmp", 8, 8);
    std::vector<std::pair<int, int>> shown;
    // The grand picture has 16 blocks; after its first the small one replaces it and shows its one
    // block, whose "suivant" ends the walk instead of going back to the grand picture.
    WalkDriver driver(w, [&](int x0, int y0) {
        shown.emplace_back(x0, y0);
        if (shown.size() == 1) {
            app.dialogs.Answer(small);
            ui.openButton->click();  // its one block, and the walk is over
        } else {
            ui.nextButton->click();
        }
    });
    app.dialogs.Answer(WalkPicture(app, "grand.bmp", 32, 32));
    ui.openButton->click();
    QVERIFY(WaitForWalkEnd(w));
    QVERIFY(!driver.Fired());
    QCOMPARE(shown, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
}

void StepByStepTest::eqmComparesAnyTwoKindsOfPicture() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // 40 x 24 and 24 x 40 hold as many pixels but differ in size, which the last case expects to
    // give -1.
    const sImage picture = MakePhotoLikeImage(40, 24);
    const std::string bmp = app.Bitmap("photo.bmp", picture);
    const std::string other = app.Bitmap("autre.bmp", MakePhotoLikeImage(24, 40));
    const std::string pkav = app.dir.File("photo.pkav");
    const std::string jkav = app.dir.File("photo.jkav");
    QVERIFY(SavePKAV(pkav, picture));
    QVERIFY(SaveJKAV(jkav, picture, 30));
    sImage decoded;
    QVERIFY(LoadJKAV(jkav, decoded));
    // lossy is the error of the JKAV round trip computed here, for comparison with the window's
    // figure; the PKAV case expects 0, so that file keeps every pixel.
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
        // Two answers per click: the first and second file the comparison asks for.
        app.dialogs.Answer(c.first);
        app.dialogs.Answer(c.second);
        ui.eqmButton->click();
        // The comparison runs as background work; its message is read only after it ends.
        QVERIFY(WaitForBackgroundWork());
        QCOMPARE(app.messages.Texts().back(), c.shown);
        QCOMPARE(app.messages.Kinds().back(), platform::MessageKind::Plain);
    }
    QCOMPARE(w.WalkedImage().Width, 0);  // the comparison leaves the walked picture alone
}

void StepByStepTest::eqmReadsInTheBusyState() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    const std::string broken = app.dir.File("casse.bmp");
    // "BM" and three bytes: a file that starts like a bitmap but is expected to fail to read.
    WriteFileBytes(broken, {'B', 'M', 1, 2, 3});
    struct Seen {
        std::string text;
        bool frameEnabled, progressVisible;
    };
    std::vector<Seen> seen;
    // Each message is recorded with whether the frame was enabled and the progress window shown
    // when it came.
    const platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string& text) {
        seen.push_back({text, Windows().frame->isEnabled(), Windows().progressWindow->isVisible()});
    });
    app.dialogs.Answer(broken);
    app.dialogs.Answer(app.Bitmap("a.bmp", MakePhotoLikeImage(16, 16)));
    ui.eqmButton->click();
    QVERIFY(WaitForBackgroundWork());
    // Two messages: the reader's failure on the broken file, then the comparison result.
    QCOMPARE(seen.size(), std::size_t(2));
    // The reader's own message comes while the frame is disabled and the progress shown.
    QVERIFY(!seen[0].frameEnabled);
    QVERIFY(seen[0].progressVisible);
    // A picture that fails to read gives -1, as a size mismatch does.
    QCOMPARE(seen[1].text, std::string("EQM = -1"));
    QVERIFY(seen[1].frameEnabled);
    QVERIFY(!seen[1].progressVisible);
}

void StepByStepTest::eqmStopsAtACancel() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    // No answer is queued, so the first file dialog is cancelled and nothing more is asked.
    ui.eqmButton->click();  // first dialog cancelled
    QVERIFY(WaitForBackgroundWork());
    app.dialogs.Answer(app.Bitmap("a.bmp", MakePhotoLikeImage(16, 8)));
    // One answer queued: the first dialog gets the bitmap, the second finds none and is cancelled.
    ui.eqmButton->click();  // second one cancelled
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(app.messages.Texts().empty());
    // One request from the first click and two from the second: 3.
    QCOMPARE(app.dialogs.Requests().size(), std::size_t(3));
    // A cancel also leaves the frame enabled.
    QVERIFY(Windows().frame->isEnabled());
}

void StepByStepTest::eqmLeavesTheWalkedPictureAlone() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    const std::string walked = app.Bitmap("positions.bmp", PositionGreys());
    app.dialogs.Answer(walked);
    ui.openButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The first block's top-left level is 0 + 12 x 0 = 0.
    QCOMPARE(ui.pixelGrid->Cell(0, 0), Q("0"));

    app.dialogs.Answer(app.Bitmap("noir.bmp", SolidImage(20, 17, RGB(0, 0, 0))));
    app.dialogs.Answer(app.Bitmap("gris.bmp", SolidImage(20, 17, RGB(1, 1, 1))));
    ui.eqmButton->click();
    QVERIFY(WaitForBackgroundWork());
    // Each channel of each pixel differs by 1, so the mean square error is 1.
    QCOMPARE(app.messages.Texts().back(), std::string("EQM = 1"));

    // The walk goes on over the picture its title names.
    QCOMPARE(w.windowTitle(), QString::fromStdString(walked));
    QVERIFY(w.WalkedImage().Pixels == PositionGreys().Pixels);
    ui.nextButton->click();
    // "suivant" moves to the block at x 8 of the walked picture, whose first level is 8 + 0 = 8;
    // either compared picture would show 0 or 1.
    QCOMPARE(ui.pixelGrid->Cell(0, 0), Q("8"));
}

// Both workbenches say first that a missing file cannot be opened, naming it with the system's
// reason (in the system's language), then give the reader's own message.
void StepByStepTest::missingFileIsNamedBeforeTheReadersMessage() {
    Workbench app;
    const std::string missing = app.dir.File("absent.bmp");
    // The open buttons of both windows are run on the same missing file.
    const std::pair<const char*, QPushButton*> opens[] = {
        {"Essais JPEG 1", BlockWalkControls(app.Tests()).openButton},
        {"Essais JPEG 2", QuantisationControls(app.Essais()).openButton}};
    for (const auto& [name, open] : opens) {
        // Messages from the first window stay in the list, so each pass compares only those added
        // after before.
        const std::size_t before = app.messages.Texts().size();
        app.dialogs.Answer(missing);
        open->click();
        QVERIFY2(WaitForBackgroundWork(), name);
        // The system's reason is strerror(ENOENT), in the system's language.
        const std::vector<std::string> expected = {
            "Impossible d'ouvrir le fichier « " + missing + " » : " + std::strerror(ENOENT),
            "Ce format n'est pas supporté"};
        const std::vector<std::string>& texts = app.messages.Texts();
        QStringList shown, wanted;
        for (auto t = texts.begin() + std::ptrdiff_t(before); t != texts.end(); ++t)
            shown << QString::fromStdString(*t);
        for (const std::string& t : expected) wanted << QString::fromStdString(t);
        // Compared as QStringLists so a failure prints both lists.
        QCOMPARE(shown, wanted);
    }
}

void StepByStepTest::clickingTheOverviewPicksTheBlock() {
    const struct {
        int width, height;
        QPoint click;  // inside the overview, whose picture starts at (1, 1)
        int x0, y0;    // the block shown after the click; -1 when the click picks none
    } cases[] = {{20, 17, {13, 11}, 8, 8},
                 {20, 17, {1, 1}, 0, 0},
                 {20, 17, {19, 4}, -1, -1},        // the strip past the last whole block
                 {400, 300, {51, 51}, 104, 104}};  // shown at 1 : 2.22
    // Worked, 20 x 17 at 1 : 1: click (13, 11) is picture (12, 10), in block (8, 8); click (19, 4)
    // is picture x 18, past the last whole block ending at 15. At 400 x 300, click (51, 51) is
    // picture (50, 50) x 2.22, about (111, 111), in block (104, 104).
    for (const auto& c : cases) {
        Workbench app;
        gui::BlockWalkWindow& w = app.Tests();
        const BlockWalkControls ui(w);
        const sImage picture = MakePhotoLikeImage(c.width, c.height);
        app.dialogs.Answer(app.Bitmap("photo.bmp", picture));
        ui.openButton->click();
        QVERIFY(WaitForBackgroundWork());
        // The walk is stopped before the click, so the Walking check afterwards shows the click
        // starts it again.
        w.stopWalk();
        // Columns and rows count whole blocks: 20 / 8 = 2 and 17 / 8 = 2; 400 / 8 = 50 and 300 / 8
        // = 37.
        QCOMPARE(ui.positionLabel->text(),
                 QString("Bloc : colonne 1 sur %1, ligne 1 sur %2 (x 0, y 0)")
                     .arg(c.width / 8)
                     .arg(c.height / 8));
        std::vector<QPoint> shown;
        // Connected after opening, so only the block the click picks is recorded.
        QObject::connect(&w, &gui::BlockWalkWindow::BlockShown,
                         [&](int x0, int y0) { shown.emplace_back(x0, y0); });
        QTest::mouseClick(ui.overview, Qt::LeftButton, {}, c.click);
        if (c.x0 < 0) {
            QVERIFY(shown.empty());
            QVERIFY(!w.Walking());
            continue;
        }
        QCOMPARE(shown, std::vector<QPoint>{QPoint(c.x0, c.y0)});
        // Pixels is indexed [x][y]; the grid's first cell shows the luminance of the block's
        // top-left pixel.
        QCOMPARE(ui.pixelGrid->Cell(0, 0), QString::number(Luminance(picture.Pixels[c.x0][c.y0])));
        QCOMPARE(ui.positionLabel->text(),
                 QString("Bloc : colonne %1 sur %2, ligne %3 sur %4 (x %5, y %6)")
                     .arg(c.x0 / 8 + 1)
                     .arg(c.width / 8)
                     .arg(c.y0 / 8 + 1)
                     .arg(c.height / 8)
                     .arg(c.x0)
                     .arg(c.y0));
        // The walk goes on from the block picked.
        QVERIFY(w.Walking());
        ui.nextButton->click();
        // next is the row-by-row index of the block after the picked one. Worked: block (104, 104)
        // is column 13, row 13 of 50 columns, so next = 13 x 50 + 13 + 1 = 664, shown at (8 x 14,
        // 8 x 13) = (112, 104); block (8, 8) of 20 x 17 gives next = 4, past the 4 blocks, so the
        // walk ends.
        const int next = c.y0 / 8 * (c.width / 8) + c.x0 / 8 + 1;
        if (next < (c.width / 8) * (c.height / 8))
            QCOMPARE(shown.back(), QPoint(8 * (next % (c.width / 8)), 8 * (next / (c.width / 8))));
        else
            QVERIFY(!w.Walking());
    }
}

// After "suivant" or a click on the overview, the grids that came from the previous block are
// greyed under a line saying so, each until the new block is pushed through to it.
void StepByStepTest::previousBlocksNumbersAreShownStale() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    app.dialogs.Answer(app.Bitmap("positions.bmp", PositionGreys()));
    ui.openButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The grids computed from another grid; the pixel grid and the divisor table are not among
    // them.
    gui::BlockGrid* const derived[] = {ui.dctGrid, ui.quantisedGrid, ui.dequantisedGrid,
                                       ui.rebuiltGrid};
    // Runs every step once, in order, with a fresh table so quantisation has divisors.
    const auto pushThrough = [&] {
        ui.dctButton->click();
        ui.autoTableButton->click();
        ui.quantiseButton->click();
        ui.dequantiseButton->click();
        ui.inverseDctButton->click();
    };
    const auto textColour = [](const gui::BlockGrid& grid) {
        return grid.item(0, 0)->foreground().color();
    };
    // Greyed text uses the palette's disabled text colour.
    const QColor greyed = ui.dctGrid->palette().color(QPalette::Disabled, QPalette::Text);
    QVERIFY(!ui.staleLabel->isVisibleTo(&w));  // empty grids say nothing of a previous block
    pushThrough();
    QVERIFY(app.messages.Texts().empty());
    for (gui::BlockGrid* grid : derived) {
        QVERIFY(!grid->Stale());
        QVERIFY(textColour(*grid) != greyed);
    }
    QVERIFY(!ui.staleLabel->isVisibleTo(&w));
    const QString firstDc = ui.dctGrid->Cell(0, 0);

    // "suivant" goes to block (8, 0); the click at (2, 13), picture (1, 12), picks block (0, 8).
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"suivant", [&] { ui.nextButton->click(); }},
        {"overview", [&] { QTest::mouseClick(ui.overview, Qt::LeftButton, {}, QPoint(2, 13)); }}};
    for (const auto& [name, move] : moves) {
        move();
        for (gui::BlockGrid* grid : derived) {
            QVERIFY2(grid->Stale(), name);
            QVERIFY2(textColour(*grid) == greyed, name);
        }
        QVERIFY2(!ui.pixelGrid->Stale() && !ui.divisorGrid->Stale(), name);
        QVERIFY2(ui.staleLabel->isVisibleTo(&w), name);
        QVERIFY2(ui.staleLabel->text().contains(Q("bloc précédent")), name);
        // The rebuilt half of the enlarged block no longer shows the previous block.
        QCOMPARE(PixelAt(ui.blockPicture->Picture(), 140, 40), RGB(255, 255, 255));

        // Quantising the stale DCT gives stale numbers; the DCT of the new block does not.
        ui.quantiseButton->click();
        QVERIFY2(ui.quantisedGrid->Stale(), name);
        ui.dctButton->click();
        // A fresh DCT clears only its own grid; the quantised grid still holds numbers from the
        // stale DCT.
        QVERIFY2(!ui.dctGrid->Stale() && ui.quantisedGrid->Stale(), name);
        // firstDc came from block (0, 0); each new block has higher levels, so its DC differs.
        QVERIFY2(ui.dctGrid->Cell(0, 0) != firstDc, name);
        QVERIFY2(ui.staleLabel->isVisibleTo(&w), name);
        // Pushing through clears every derived grid and hides the line.
        pushThrough();
        for (gui::BlockGrid* grid : derived) {
            QVERIFY2(!grid->Stale(), name);
            QVERIFY2(textColour(*grid) != greyed, name);
        }
        QVERIFY2(!ui.staleLabel->isVisibleTo(&w), name);
    }
}

void StepByStepTest::longNumbersAreNeverCut() {
    Workbench app;
    gui::BlockGrid& grid = *BlockWalkControls(app.Tests()).dctGrid;
    int expectedWidth = 0;
    for (const char* text : {"1195", "-1024", "-2040", "4000000000", "7"}) {
        // SetCell takes column then row, item takes row then column: both name column 3, row 2.
        grid.SetCell(3, 2, Q(text));
        const QRect cell = grid.visualItemRect(grid.item(2, 3));
        // Each cell must fit the text plus 4 pixels of margin.
        QVERIFY2(cell.width() >= grid.fontMetrics().horizontalAdvance(Q(text)) + 4, text);
        // The grid shows every column whole, with no scroll bar.
        int columns = 0;
        for (int i = 0; i < 8; ++i) columns += grid.columnWidth(i);
        QVERIFY2(grid.viewport()->width() >= columns, text);
        // Overwritten on each pass, so after the loop it holds the widths for "7".
        expectedWidth = columns;
    }
    // Back to short numbers, the columns are 25 pixels again.
    QCOMPARE(expectedWidth, 8 * 25);
}

void StepByStepTest::openDialogsOfferTheGeneralFormats() {
    Workbench app;
    gui::BlockWalkWindow& w = app.Tests();
    const BlockWalkControls ui(w);
    for (const std::string& filter :
         {DialogFilter(app, ui.openButton), DialogFilter(app, ui.eqmButton)})
        QVERIFY2(filter.find("|Autres images (") != std::string::npos &&
                     filter.find("*.png") != std::string::npos &&
                     filter.find("*.jpg") != std::string::npos,
                 filter.c_str());
    // A PNG is walked and compared like the bitmap holding the same pixels.
    const sImage picture = PositionGreys();
    const std::string png = app.dir.File("positions.png");
    QVERIFY(SavePng(png, picture));
    app.dialogs.Answer(png);
    ui.openButton->click();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(app.messages.Texts().empty());
    QVERIFY(w.WalkedImage().Pixels == picture.Pixels);
    // Cell (7, 7) is 7 + 12 x 7 = 91, as with the bitmap.
    QCOMPARE(ui.pixelGrid->Cell(7, 7), Q("91"));
    app.dialogs.Answer(png);
    app.dialogs.Answer(app.Bitmap("positions.bmp", picture));
    ui.eqmButton->click();
    QVERIFY(WaitForBackgroundWork());
    // The PNG and the bitmap hold the same pixels, so EQM is 0, and it is the only message since
    // the opening.
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"EQM = 0"});
}

void StepByStepTest::controlsStayWholeAtTheMinimumSize() {
    Workbench app;
    for (QWidget* form : std::initializer_list<QWidget*>{&app.Tests(), &app.Essais()}) {
        const QSize minimum = form->minimumSizeHint();
        // Within the frame's 685 x 554 as well as on a 1280 x 1024 screen, the window scrolls
        // rather than shrink below this size.
        form->resize(minimum);
        // activate lays the controls out at once at the new size, before their geometry is read.
        form->layout()->activate();
        for (QWidget* control : form->findChildren<QWidget*>()) {
            // Only visible buttons, line edits, labels and tables are checked; a control whose
            // parent is a scroll area is skipped, since scrolling keeps it reachable.
            if (!control->isVisibleTo(form) ||
                qobject_cast<QScrollArea*>(control->parentWidget()) ||
                control->parentWidget()->inherits("QAbstractScrollArea") ||
                !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                  qobject_cast<QLabel*>(control) || qobject_cast<QTableWidget*>(control)))
                continue;
            const QRect where(control->mapTo(form, QPoint(0, 0)), control->size());
            // The control's and the form's object names identify a failure.
            const QByteArray name =
                control->objectName().toUtf8() + " " + form->objectName().toUtf8();
            // Each checked control must lie inside the form and be no smaller than its own minimum
            // size hint.
            QVERIFY2(form->rect().contains(where), name.constData());
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), name.constData());
            QVERIFY2(control->height() >= control->minimumSizeHint().height(), name.constData());
        }
    }
}

void StepByStepTest::busyWorkGivesTheWindowBack() {
    Workbench app;
    gui::BlockWalkWindow& tests = app.Tests();
    gui::QuantisationWindow& essais = app.Essais();
    const BlockWalkControls testsUi(tests);
    const QuantisationControls essaisUi(essais);
    const std::string bmp = app.Bitmap("photo.bmp", MakePhotoLikeImage(24, 16));
    const struct {
        const char* name;
        QWidget* window;
        int files;  // how many the dialogs are asked for
        std::function<void()> run;
    } cases[] = {{"Ouvrir", &tests, 1, [&] { testsUi.openButton->click(); }},
                 {"EQM", &tests, 2, [&] { testsUi.eqmButton->click(); }},
                 {"Ouvrir 2", &essais, 1, [&] { essaisUi.openButton->click(); }},
                 {"Lum", &essais, 0, [&] { essaisUi.subsampleLuminanceButton->click(); }},
                 {"Lum + Chrom", &essais, 0, [&] { essaisUi.subsampleBothButton->click(); }}};
    for (const auto& c : cases) {
        // Each case maximises its window first, so the check afterwards shows whether the work
        // gave it back as the active child.
        gui::MaximiseAndRaise(c.window);
        // One answer per file the action asks for; the subsampling buttons ask for none.
        for (int k = 0; k < c.files; ++k) app.dialogs.Answer(bmp);
        c.run();
        QVERIFY2(WaitForBackgroundWork(), c.name);
        // After the work the frame is enabled again and the same child is active.
        QVERIFY2(Windows().frame->isEnabled(), c.name);
        QVERIFY2(Windows().frame->MdiArea()->activeSubWindow() == gui::SubWindowOf(c.window),
                 c.name);
    }
}

}  // namespace kav::test
