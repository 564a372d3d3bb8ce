/*
 * Runs whole round trips through the RLE workbench. A bitmap is compressed in both directions, and
 * each RKAV file is saved from the results window. Each is then reopened, decompressed, saved as a
 * bitmap and read back with Qt for a pixel-by-pixel comparison with the source. Other tests come
 * in through the converter window, which compresses at once or opens RKAV files decompressed. They
 * also check that a refused or temporary bitmap handed over automatically leaves the window's own
 * file and dialog state alone.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "gui/common/mdi_child.h"
#include "gui/converter/converter_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "platform/temp_files.h"
#include "rle/rkav_image.h"
#include "rle_fixture.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "support/proposed_name.h"
#include "tests.h"

namespace kav::test {
namespace {

// A picture that survives the RLE round trip whole: the coders drop a line's last pixel when
// a run ends just before it, so every row and column ends in a run of three; inside, blocks
// of one colour alternate with noise (literal packets).
sImage LosslessPicture(std::int32_t width, std::int32_t height) {
    const sImage noise = MakeNoiseImage(width, height, 7);
    return MakeImage(width, height, [&](std::int32_t x, std::int32_t y) {
        // Pixels fall in 3 × 3 blocks, with the last three columns and rows clamped into the final
        // block: for a width of 61, x = 58, 59 and 60 all give min(x, 58) / 3 = 19.
        const std::int32_t bx = std::min(x, width - 3) / 3, by = std::min(y, height - 3) / 3;
        const bool edge = x >= width - 3 || y >= height - 3;
        // Noise appears only away from the edge strip, so every row and column ends in a run of at
        // least three pixels of one colour.
        if (!edge && (bx + by) % 3 == 0) return noise.Pixels[x][y];
        return RGB(bx * 13 % 256, by * 29 % 256, (bx + by) * 7 % 256);
    });
}

void CompareWithSource(const QImage& back, const sImage& source) {
    // QCOMPARE here returns from this helper only, so the first difference stops the comparison
    // but not the test.
    QCOMPARE(back.size(), QSize(source.Width, source.Height));
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x) QCOMPARE(PixelOf(back, x, y), source.Pixels[x][y]);
}

// Opens an RKAV file in RleDecompressionWindow, decompresses it, saves it as a bitmap and reads
// that back.
QImage DecompressToBitmap(RleApp& app, const std::string& rkav, const std::string& bmp) {
    app.OpenRkav(rkav);
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->click();
    // An empty image on a timeout makes the size comparison that follows fail.
    if (!WaitForBackgroundWork()) return {};
    app.dialogs.Answer(bmp);
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->click();
    if (!WaitForBackgroundWork()) return {};
    return QImage(QString::fromStdString(bmp), "BMP");
}

}  // namespace

void RoundTripTest::compressSaveReopenDecompressAndCompare() {
    RleApp app;
    const sImage source = LosslessPicture(61, 47);
    const std::string bmp = app.dir.File("source.bmp");
    WriteBitmap(bmp, source);
    app.LoadBitmap(bmp);
    Child<QCheckBox>(app.rleCompressionWindow(), "CheckAuto")->setChecked(true);
    app.Compress();
    QCOMPARE(app.ResultsShown(), 1);
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    // The name is given without an extension; the file is opened below as h.rkav.
    app.dialogs.Answer(app.dir.File("h"));
    Child<QPushButton>(&results, "BtnHorzSave")->click();
    QVERIFY(WaitForBackgroundWork());
    app.dialogs.Answer(app.dir.File("v"));
    Child<QPushButton>(&results, "BtnVertSave")->click();
    QVERIFY(WaitForBackgroundWork());
    // A successful save relabels its button "Succès".
    QCOMPARE(Child<QPushButton>(&results, "BtnHorzSave")->text(), QString("Succès"));
    QCOMPARE(Child<QPushButton>(&results, "BtnVertSave")->text(), QString("Succès"));
    results.hide();

    const QImage horizontal = DecompressToBitmap(app, app.dir.File("h.rkav"), app.dir.File("h"));
    // Direction 1 for the horizontal save, 2 for the vertical one.
    QCOMPARE(app.rleDecompressionWindow()->record().Direction, std::uint8_t(1));
    CompareWithSource(horizontal, source);
    const QImage vertical = DecompressToBitmap(app, app.dir.File("v.rkav"), app.dir.File("v"));
    QCOMPARE(app.rleDecompressionWindow()->record().Direction, std::uint8_t(2));
    CompareWithSource(vertical, source);
    // The decoded preview still holds the last picture, the vertical one, 5 pixels in from each
    // side.
    CompareWithSource(app.rleDecodedPreview()->Picture().copy(5, 5, 61, 47), source);
    // The whole run leaves exactly two messages, both the same success text, and no error.
    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>(2, "Le fichier de sortie a été créé avec succès")));
}

void RoundTripTest::converterSaveAsRkavCompressesWithoutTheDialog() {
    RleApp app;
    const sImage source = LosslessPicture(30, 20);
    const std::string bmp = app.dir.File("a.bmp");
    WriteBitmap(bmp, source);
    gui::ConverterWindow* converter = Windows().converterWindow;
    converter->openFile(bmp);
    QVERIFY(WaitForBackgroundWork());
    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    // These options go against what the converter imposes, so the checks below show they are
    // reset: manual mode, K = 5 and no horizontal pass.
    Child<QCheckBox>(compression, "CheckAuto")->setChecked(false);
    Child<QSpinBox>(compression, "SpinK")->setValue(5);
    Child<QCheckBox>(compression, "CheckHorz")->setChecked(false);

    const std::string target = app.dir.File("x.rkav");
    app.dialogs.Answer(app.dir.File("x"), 4);
    converter->save();
    QVERIFY(WaitForBackgroundWork());

    // Compressed at once, both ways, with K = 2, the target proposed by the save dialog.
    QCOMPARE(app.ResultsShown(), 1);
    gui::RleResultsWindow& results = *app.rleResultsWindow();
    QVERIFY(Child<QLabel>(&results, "LSizeHorz")->text().endsWith(" octets"));
    QVERIFY(Child<QLabel>(&results, "LSizeVert")->text().endsWith(" octets"));
    // K is 2, whatever the spin box held before.
    QCOMPARE(compression->source().K, std::uint8_t(2));
    app.dialogs.Answer(target);
    Child<QPushButton>(&results, "BtnHorzSave")->click();
    QVERIFY(WaitForBackgroundWork());

    QCOMPARE(app.dialogs.Requests().size(), std::size_t(2));  // the converter's and the Save
    // The results window's save dialog proposed x.rkav, the converter's name with the RKAV
    // extension.
    QCOMPARE(app.dialogs.Requests().back().FileName, target);
    QVERIFY(Child<QCheckBox>(compression, "CheckHorz")->isChecked() &&
            Child<QCheckBox>(compression, "CheckVert")->isChecked());
    QVERIFY(Child<QCheckBox>(compression, "CheckAuto")->isChecked());
    QCOMPARE(Child<QSpinBox>(compression, "SpinK")->value(), 2);
    QCOMPARE(Child<QLabel>(compression, "statusPanel")->text(), QString::fromStdString(bmp));
    QCOMPARE(Child<QLabel>(compression, "LabelN")->text(), QString("a.bmp"));
    QVERIFY(!app.rleSourcePreview()->isVisible());
    QMdiSubWindow* sub = gui::SubWindowOf(compression);
    // The compression window is shown maximized in its MDI sub-window, while the source preview
    // stays hidden.
    QVERIFY(sub && sub->isMaximized());

    sImage back;
    // Read back by the RKAV reader directly, not through the window.
    QVERIFY(LoadRKAV(target, back));
    QCOMPARE(back.Pixels, source.Pixels);
}

void RoundTripTest::converterOpensRkavFilesDecompressed() {
    RleApp app;
    const sImage source = LosslessPicture(33, 21);
    // An upper-case extension, which the converter still recognises as RKAV.
    const std::string path = app.dir.File("p.RKAV");
    QVERIFY(SaveRKAV(path, source, true, 2));
    Windows().converterWindow->openFile(path);
    QVERIFY(WaitForBackgroundWork());

    QVERIFY(app.rleDecompressionWindow()->isVisible());
    QCOMPARE(Child<QLabel>(app.rleDecompressionWindow(), "LabelNv")->text(), QString("p.RKAV"));
    QCOMPARE(Child<QLabel>(app.rleDecompressionWindow(), "LabelCv")->text(), QString("24"));
    // Opening from the converter decompresses at once, so the decoded preview is already on show.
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
    // Two bytes that are no bitmap.
    WriteFileBytes(bad, {'n', 'o'});
    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    compression->LoadAndCompress(bad, app.dir.File("b.rkav"));
    QVERIFY(WaitForBackgroundWork());

    // No results window was shown for the refused file, and one message reported it.
    QCOMPARE(app.ResultsShown(), 0);
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QCOMPARE(Child<QLabel>(compression, "statusPanel")->text(), QString::fromStdString(bad));
    // The status shows the refused path, while the name label keeps the earlier good file.
    QCOMPARE(Child<QLabel>(compression, "LabelN")->text(), QString("a.bmp"));
    QCOMPARE(app.dialogs.Requests().size(), std::size_t(1));  // the first, manual load
}

void RoundTripTest::handedTemporaryBitmapIsNotTakenForTheUsersFile() {
    RleApp app;
    const sImage source = LosslessPicture(14, 11);
    // The converter's picture, written to a temporary bitmap of the workbench.
    platform::TempFile temporary;
    {
        // The writer closes at the end of this scope; the TempFile moved out of it keeps the file
        // for the test.
        platform::TempFileWriter writer("cvB");
        QVERIFY(writer.IsOpen());
        temporary = writer.File();
    }
    const std::string bitmap = temporary.Path();
    WriteBitmap(bitmap, source);
    const std::string user = app.dir.File("photo.pkav");
    gui::RleCompressionWindow* compression = app.rleCompressionWindow();
    QPushButton* open = Child<QPushButton>(compression, "BtnLoad");
    // The name the open dialog proposes before the handover, compared below with the one it
    // proposes after.
    const std::string proposedBefore = ProposedName(app.dialogs, [open] { open->click(); });

    // The converter lets its handle go at once: the window keeps the file until it is read.
    compression->LoadAndCompress(bitmap, app.dir.File("photo.rkav"), user, std::move(temporary));
    // Resets the moved-from handle, so that only the window can still hold the file.
    temporary = {};
    QVERIFY(WaitForBackgroundWork());

    QCOMPARE(app.ResultsShown(), 1);
    QVERIFY(app.messages.Texts().empty());
    QCOMPARE(compression->source().Grid, source.Pixels);
    // The labels show the user's name, not the temporary path.
    QCOMPARE(Child<QLabel>(compression, "LabelN")->text(), QString("photo.pkav"));
    QCOMPARE(Child<QLabel>(compression, "statusPanel")->text(), QString::fromStdString(user));
    // The temporary path does not become the name the next open dialog proposes.
    QCOMPARE(ProposedName(app.dialogs, [open] { open->click(); }), proposedBefore);
    QVERIFY(Child<QLabel>(app.rleResultsWindow(), "LSizeHorz")->text().endsWith(" octets"));
}

}  // namespace kav::test
