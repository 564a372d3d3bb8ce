#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "gui/app/app_windows.h"
#include "gui/app/converter_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "rle/rkav_image.h"
#include "rle_fixture.h"
#include "tests.h"

namespace kav::test {
namespace {

// A picture that survives the RLE round trip whole: the coders drop a line's last pixel when
// a run ends just before it, so every row and column ends in a run of three; inside, blocks
// of one colour alternate with noise (literal packets).
sImage LosslessPicture(std::int32_t width, std::int32_t height) {
    const sImage noise = MakeNoiseImage(width, height, 7);
    return MakeImage(width, height, [&](std::int32_t x, std::int32_t y) {
        const std::int32_t bx = std::min(x, width - 3) / 3, by = std::min(y, height - 3) / 3;
        const bool edge = x >= width - 3 || y >= height - 3;
        if (!edge && (bx + by) % 3 == 0) return noise.Pixels[x][y];
        return RGB(bx * 13 % 256, by * 29 % 256, (bx + by) * 7 % 256);
    });
}

void CompareWithSource(const QImage& back, const sImage& source) {
    QCOMPARE(back.size(), QSize(source.Width, source.Height));
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x) QCOMPARE(PixelOf(back, x, y), source.Pixels[x][y]);
}

// Opens an RKAV file in RleDecompressionWindow, decompresses it, saves it as a bitmap and reads that back.
QImage DecompressToBitmap(RleApp& app, const std::string& rkav, const std::string& bmp) {
    app.OpenRkav(rkav);
    app.rleDecompressionWindow()->BtnDecompress->click();
    app.dialogs.Answer(bmp);
    app.rleDecompressionWindow()->BtnSave->click();
    return QImage(QString::fromStdString(bmp), "BMP");
}

}  // namespace

void RoundTripTest::compressSaveReopenDecompressAndCompare() {
    RleApp app;
    const sImage source = LosslessPicture(61, 47);
    const std::string bmp = app.dir.File("source.bmp");
    WriteBitmap(bmp, source);
    app.LoadBitmap(bmp);
    app.rleCompressionWindow()->CheckAuto->setChecked(true);
    app.onResults = [&](gui::RleResultsWindow& results) {
        app.dialogs.Answer(app.dir.File("h"));
        results.BtnHorzSave->click();
        app.dialogs.Answer(app.dir.File("v"));
        results.BtnVertSave->click();
        QCOMPARE(results.BtnHorzSave->text(), QString("Succès"));
        QCOMPARE(results.BtnVertSave->text(), QString("Succès"));
    };
    app.rleCompressionWindow()->BtnCompress->click();
    QCOMPARE(app.resultsShown, 1);

    const QImage horizontal = DecompressToBitmap(app, app.dir.File("h.rkav"), app.dir.File("h"));
    QCOMPARE(app.rleDecompressionWindow()->Record.Direction, std::uint8_t(1));
    CompareWithSource(horizontal, source);
    const QImage vertical = DecompressToBitmap(app, app.dir.File("v.rkav"), app.dir.File("v"));
    QCOMPARE(app.rleDecompressionWindow()->Record.Direction, std::uint8_t(2));
    CompareWithSource(vertical, source);
    CompareWithSource(app.rleDecodedPreview()->Picture().copy(5, 5, 61, 47), source);
    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>(2, "Le fichier de sortie a été créé avec succès")));
}

void RoundTripTest::converterSaveAsRkavCompressesWithoutTheDialog() {
    RleApp app;
    const sImage source = LosslessPicture(30, 20);
    const std::string bmp = app.dir.File("a.bmp");
    WriteBitmap(bmp, source);
    gui::ConverterWindow* converter = gui::Windows().converterWindow;
    converter->OpenChosenFile(bmp);
    gui::RleCompressionWindow* form1 = app.rleCompressionWindow();
    form1->CheckAuto->setChecked(false);
    form1->SpinK->setValue(5);
    form1->CheckHorz->setChecked(false);

    const std::string target = app.dir.File("x.rkav");
    app.onResults = [&](gui::RleResultsWindow& results) {
        // Compressed at once, both ways, with K = 2, the target proposed by the save dialog.
        QVERIFY(results.LSizeHorz->text().endsWith(" octets"));
        QVERIFY(results.LSizeVert->text().endsWith(" octets"));
        QCOMPARE(form1->Source.K, std::uint8_t(2));
        QCOMPARE(results.SDialog.FileName, target);
        app.dialogs.Answer(results.SDialog.FileName);
        results.BtnHorzSave->click();
    };
    app.dialogs.Answer(app.dir.File("x"), 4);
    converter->btnEnregClick();

    QCOMPARE(app.resultsShown, 1);
    QCOMPARE(app.dialogs.Requests().size(), std::size_t(2));  // the converter's and the Save
    QVERIFY(form1->CheckHorz->isChecked() && form1->CheckVert->isChecked());
    QVERIFY(form1->CheckAuto->isChecked());
    QCOMPARE(form1->SpinK->value(), 2);
    QCOMPARE(form1->StatusPanel->text(), QString::fromStdString(bmp));
    QCOMPARE(form1->LabelN->text(), QString("a.bmp"));
    QVERIFY(!app.rleSourcePreview()->isVisible());
    auto* sub = qobject_cast<QMdiSubWindow*>(form1->parentWidget());
    QVERIFY(sub && sub->isMaximized());

    sImage back;
    QVERIFY(LoadRKAV(target, back));
    QCOMPARE(back.Pixels, source.Pixels);
}

void RoundTripTest::converterOpensRkavFilesDecompressed() {
    RleApp app;
    const sImage source = LosslessPicture(33, 21);
    const std::string path = app.dir.File("p.RKAV");
    QVERIFY(SaveRKAV(path, source, true, 2));
    gui::Windows().converterWindow->OpenChosenFile(path);

    QVERIFY(app.rleDecompressionWindow()->isVisible());
    QCOMPARE(app.rleDecompressionWindow()->LabelNv->text(), QString("p.RKAV"));
    QCOMPARE(app.rleDecompressionWindow()->LabelCv->text(), QString("24"));
    QVERIFY(app.rleDecodedPreview()->isVisible());
    CompareWithSource(app.rleDecodedPreview()->Picture().copy(5, 5, 33, 21), source);
    QVERIFY(app.messages.Texts().empty());
}

void RoundTripTest::automaticLoadOfARefusedBitmapCompressesNothing() {
    RleApp app;
    const std::string good = app.dir.File("a.bmp");
    WriteBitmap(good, LosslessPicture(12, 9));
    app.LoadBitmap(good);
    const std::string bad = app.dir.File("b.bmp");
    WriteFileBytes(bad, {'n', 'o'});
    gui::RleCompressionWindow* form1 = app.rleCompressionWindow();
    form1->LoadAndCompress(bad, app.dir.File("b.rkav"));

    QCOMPARE(app.resultsShown, 0);
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QCOMPARE(form1->StatusPanel->text(), QString::fromStdString(bad));
    QCOMPARE(form1->LabelN->text(), QString("a.bmp"));
    QCOMPARE(app.dialogs.Requests().size(), std::size_t(1));  // the first, manual load
}

}  // namespace kav::test
