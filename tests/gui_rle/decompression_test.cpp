/*
 * Drives the decompression window of a fully started workbench with RKAV files built byte by byte.
 * It checks the window's labels, buttons, previews, messages and saved bitmaps. RkavHeader and
 * PutPixel lay out a file, and FortyByThirty builds a known file together with the grid it must
 * decode to. Each test opens its file through the fixture's answered dialog, then clicks or calls
 * the window and waits for the background work before checking. Saved bitmaps are checked by
 * reading them back with Qt and by reading their header fields at fixed offsets with Le32.
 */
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "gui/rle/messages.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_source_preview.h"
#include "rle/messages.h"
#include "rle_fixture.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "tests.h"

namespace kav::test {
namespace {

namespace rle_msg = gui::rle_msg;
using Bytes = std::vector<std::uint8_t>;

// Twelve bytes: the magic, then the packet byte count as three little-endian bytes with the higher
// bits dropped, then width and height as two little-endian bytes each, then the direction byte,
// which the tests reach as index 11.
Bytes RkavHeader(std::uint32_t dataSize, int width, int height, std::uint8_t direction) {
    return {'R',
            'K',
            'A',
            'V',
            std::uint8_t(dataSize),
            std::uint8_t(dataSize >> 8),
            std::uint8_t(dataSize >> 16),
            std::uint8_t(width),
            std::uint8_t(width >> 8),
            std::uint8_t(height),
            std::uint8_t(height >> 8),
            direction};
}

// Appends one pixel in file order: blue, green, red.
void PutPixel(Bytes& b, TColor c) {
    b.insert(b.end(),
             {std::uint8_t(GetBValue(c)), std::uint8_t(GetGValue(c)), std::uint8_t(GetRValue(c))});
}

// A horizontal RKAV file of 40 x 30 pixels with 500 bytes of packets: every third row is a
// literal packet of 12 pixels then a run of 28, the other rows one run of 40.
struct FortyByThirty {
    Bytes file;
    PixGrid grid{40, 30};

    FortyByThirty() {
        Bytes packets;
        // Size check for the header's 500: each of the 10 rows with y divisible by 3 takes 2 + 12
        // × 3 + 4 = 42 bytes, and each of the 20 others 1 + 3 = 4 bytes. That gives 420 + 80 =
        // 500, and with the 12-byte header a file of 512 bytes.
        for (int y = 0; y < 30; ++y) {
            const TColor run = RGB(10 * y, 255 - 5 * y, 77);
            int x = 0;
            if (y % 3 == 0) {
                // A literal packet opens with a zero byte and its pixel count, followed by that
                // many pixels.
                packets.insert(packets.end(), {0, 12});
                for (; x < 12; ++x) {
                    const TColor c = RGB(x * 20, y * 8, 200 - x);
                    PutPixel(packets, c);
                    grid[x][y] = c;
                }
            }
            // A run packet is a count then one pixel: 40 for a plain row, 28 after the twelve
            // literal pixels.
            packets.push_back(std::uint8_t(40 - x));
            PutPixel(packets, run);
            // The grid is indexed column first, grid[x][y], as are all the comparisons below.
            for (; x < 40; ++x) grid[x][y] = run;
        }
        file = RkavHeader(std::uint32_t(packets.size()), 40, 30, 1);
        file.insert(file.end(), packets.begin(), packets.end());
    }
};

std::string WriteForty(RleApp& app, const std::string& name = "forty.rkav") {
    const std::string path = app.dir.File(name);
    WriteFileBytes(path, FortyByThirty().file);
    return path;
}

void CheckLabels(const gui::RleDecompressionWindow* form, const char* name, const char* h,
                 const char* w, const char* size, const char* colours) {
    QCOMPARE(Child<QLabel>(form, "LabelNv")->text(), QString(name));
    QCOMPARE(Child<QLabel>(form, "LabelHv")->text(), QString(h));
    QCOMPARE(Child<QLabel>(form, "LabelLv")->text(), QString(w));
    QCOMPARE(Child<QLabel>(form, "LabelTv")->text(), QString(size));
    QCOMPARE(Child<QLabel>(form, "LabelCv")->text(), QString(colours));
}

// Little-endian 32-bit read. The top byte is widened to unsigned before its shift, because a byte
// promoted to int and shifted by 24 could overflow int.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

}  // namespace

void DecompressionTest::opensAndDescribesAFortyByThirtyFile() {
    RleApp app;
    // Keeps the builder tied to the 512 that the size label must show below.
    QCOMPARE(FortyByThirty().file.size(), std::size_t(512));
    gui::RleDecompressionWindow* form = app.rleDecompressionWindow();
    for (QLabel* label : {Child<QLabel>(form, "LabelNv"), Child<QLabel>(form, "LabelHv"),
                          Child<QLabel>(form, "LabelLv"), Child<QLabel>(form, "LabelTv"),
                          Child<QLabel>(form, "LabelCv")})
        QCOMPARE(label->text(), QString("???"));
    QVERIFY(!Child<QPushButton>(form, "BtnDecompress")->isEnabled());
    // Queues the path in the fake open dialog, opens it and waits for the reading.
    app.OpenRkav(WriteForty(app));

    QCOMPARE(app.dialogs.Requests().at(0).Filter, std::string(rle_msg::kOpenRkavFilter));
    // Name, height, width, total size and colours, with height 30 before width 40.
    CheckLabels(form, "forty.rkav", "30", "40", "512", "24");
    QVERIFY(Child<QPushButton>(form, "BtnDecompress")->isEnabled());
    QVERIFY(!Child<QPushButton>(form, "BtnSave")->isEnabled() &&
            !Child<QPushButton>(form, "BtnSee")->isEnabled());
    // Opening only reads the file; the decoded preview stays hidden until decompression is asked
    // for.
    QVERIFY(!app.rleDecodedPreview()->isVisible());
    QVERIFY(app.messages.Texts().empty());
}

void DecompressionTest::decompressesIntoThePreviewAtOffsetFive() {
    RleApp app;
    const FortyByThirty source;
    app.OpenRkav(WriteForty(app));
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->click();
    QVERIFY(WaitForBackgroundWork());

    QCOMPARE(app.rleDecompressionWindow()->decoded(), source.grid);
    gui::RleDecodedPreview* preview = app.rleDecodedPreview();
    QVERIFY(preview->isVisible());
    // The preview window is the picture plus 5 pixels of margin on each side: 40 + 10 by 30 + 10.
    QCOMPARE(preview->size(), QSize(50, 40));
    const QImage& shown = preview->Picture();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) QCOMPARE(PixelOf(shown, x + 5, y + 5), source.grid[x][y]);
    const TColor background = WindowColour(preview);
    // (4, 4) lies just outside the picture's top-left corner, and (45, 35) just past its
    // bottom-right pixel at (44, 34), so both show the window background.
    QCOMPARE(PixelOf(shown, 4, 4), background);
    QCOMPARE(PixelOf(shown, 45, 35), background);
    QVERIFY(Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->isEnabled() &&
            Child<QPushButton>(app.rleDecompressionWindow(), "BtnSee")->isEnabled());

    // "Voir Image" brings the preview back without drawing it again.
    preview->hide();
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnSee")->click();
    QVERIFY(preview->isVisible());
    QVERIFY(app.messages.Texts().empty());
}

void DecompressionTest::savesTheBitmapUnderTheExactExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("none") << "copie"
                          << "copie.bmp";
    // The extension is matched case-sensitively, so ".BMP" does not count and ".bmp" is appended.
    QTest::newRow("upper case") << "copie.BMP"
                                << "copie.BMP.bmp";
    QTest::newRow("exact") << "copie.bmp"
                           << "copie.bmp";
}

void DecompressionTest::savesTheBitmapUnderTheExactExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    RleApp app;
    const FortyByThirty source;
    app.OpenRkav(WriteForty(app));
    app.rleDecompressionWindow()->decompress();
    QVERIFY(WaitForBackgroundWork());
    // Queued before the click, since the save button asks the dialog for its target.
    app.dialogs.Answer(app.dir.File(typed.toStdString()));
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->click();
    QVERIFY(WaitForBackgroundWork());

    QCOMPARE(app.dialogs.Requests().back().Filter, std::string(rle_msg::kSaveBmpFilter));
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{rle_msg::kBitmapCreated});
    QCOMPARE(app.messages.Kinds()[0], platform::MessageKind::Information);
    const std::string path = app.dir.File(written.toStdString());
    // Read back by an independent reader.
    const QImage back(QString::fromStdString(path), "BMP");
    QCOMPARE(back.size(), QSize(40, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) QCOMPARE(PixelOf(back, x, y), source.grid[x][y]);
    // The info header starts after the 14-byte file header, which puts the resolution fields at 38
    // and 42 and the bits per pixel at 28.
    const Bytes bytes = ReadFileBytes(path);
    QCOMPARE(Le32(bytes, 38), 3790u);  // horizontal resolution
    QCOMPARE(Le32(bytes, 42), 3780u);  // vertical resolution
    QCOMPARE(int(bytes[28]), 24);
}

// The RKAV file decompressed is never replaced by its own picture, even through a link that
// ends in the bitmap extension.
void DecompressionTest::saveOverTheRkavFileIsRefused() {
    RleApp app;
    const std::string rkav = WriteForty(app);
    app.OpenRkav(rkav);
    app.rleDecompressionWindow()->decompress();
    QVERIFY(WaitForBackgroundWork());
    const Bytes before = ReadFileBytes(rkav);
    const std::string link = app.dir.File("lien.bmp");
    // The link's name already ends in .bmp, so no extension is added, and the save would otherwise
    // write through the link onto the RKAV file.
    std::filesystem::create_symlink(rkav, link);
    app.dialogs.Answer(link);
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->click();
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(app.messages.Texts(), std::vector<std::string>{"Le fichier « " + link +
                                                            " » est à la fois l'entrée et la "
                                                            "sortie : rien n'a été écrit."});
    // No overwrite question was asked either; the refusal comes first.
    QVERIFY(app.asked.empty());
    QCOMPARE(ReadFileBytes(rkav), before);
}

void DecompressionTest::savedRowsArePaddedToWholeWords() {
    RleApp app;
    // Three rows of 5 pixels, each one run: rows of 15 colour bytes and 1 padding byte.
    Bytes file = RkavHeader(12, 5, 3, 1);
    // The header's data size of 12 is three runs of 1 count byte plus 3 colour bytes.
    for (int y = 0; y < 3; ++y) {
        file.push_back(5);
        PutPixel(file, RGB(1, 2, 3 + y));
    }
    const std::string path = app.dir.File("five.rkav");
    WriteFileBytes(path, file);
    app.OpenRkav(path);
    app.rleDecompressionWindow()->decompress();
    QVERIFY(WaitForBackgroundWork());
    app.dialogs.Answer(app.dir.File("five"));
    app.rleDecompressionWindow()->saveBitmap();
    QVERIFY(WaitForBackgroundWork());

    const Bytes bmp = ReadFileBytes(app.dir.File("five.bmp"));
    // 54 bytes of headers plus 3 rows of 16 bytes each.
    QCOMPARE(bmp.size(), std::size_t(54 + 16 * 3));
    // Offset 2 is the file size in the file header, and offset 34 is the image size in the info
    // header.
    QCOMPARE(Le32(bmp, 2), 54u + 16 * 3);
    QCOMPARE(Le32(bmp, 34), 16u * 3);
    // Bottom row first: blue, green, red, then the padding byte.
    QCOMPARE(bmp[54], std::uint8_t(5));
    QCOMPARE(bmp[55], std::uint8_t(2));
    QCOMPARE(bmp[56], std::uint8_t(1));
    // Byte 54 + 15 is the 16th byte of the row, right after its 5 × 3 colour bytes.
    QCOMPARE(bmp[54 + 15], std::uint8_t(0));
}

void DecompressionTest::clickingThePreviewsRedrawsThem() {
    RleApp app;
    // Before any bitmap the source preview only clears and sizes itself.
    app.rleSourcePreview()->show();
    QTest::mouseClick(app.rleSourcePreview(), Qt::LeftButton, {}, QPoint(2, 2));
    // With no picture the source preview is only its margin, 10 by 10.
    QCOMPARE(app.rleSourcePreview()->Picture().size(), QSize(10, 10));
    QCOMPARE(app.rleSourcePreview()->size(), QSize(10, 10));

    const FortyByThirty source;
    app.OpenRkav(WriteForty(app));
    app.rleDecompressionWindow()->decompress();
    QVERIFY(WaitForBackgroundWork());
    gui::RleDecodedPreview* preview = app.rleDecodedPreview();
    // Painting with no pixels shrinks the decoded preview to its margin; the click below must
    // bring the decoded picture back.
    preview->Paint(0, 0, nullptr);
    QCOMPARE(preview->Picture().size(), QSize(10, 10));
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(preview->Picture().size(), QSize(50, 40));
    // (44, 34) is the last pixel (39, 29) shifted by the 5-pixel margin.
    QCOMPARE(PixelOf(preview->Picture(), 5 + 39, 5 + 29), source.grid[39][29]);
}

void DecompressionTest::directionThreeOpensButDecodesNothing() {
    RleApp app;
    Bytes file = FortyByThirty().file;
    // Byte 11 is the direction byte, and 3 is neither 1 (horizontal) nor 2 (vertical).
    file[11] = 3;
    const std::string path = app.dir.File("three.rkav");
    WriteFileBytes(path, file);
    app.OpenRkav(path);

    // The colours label reads 1 here instead of 24.
    CheckLabels(app.rleDecompressionWindow(), "three.rkav", "30", "40", "512", "1");
    QVERIFY(Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->isEnabled());
    Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->click();
    QVERIFY(WaitForBackgroundWork());
    // Decoding yields an empty grid without a word: no preview, no save and no message.
    QVERIFY(app.rleDecompressionWindow()->decoded().IsNull());
    QVERIFY(!app.rleDecodedPreview()->isVisible());
    QVERIFY(!Child<QPushButton>(app.rleDecompressionWindow(), "BtnSave")->isEnabled());
    QVERIFY(app.messages.Texts().empty());
}

void DecompressionTest::wrongMagicShowsBothMessagesAndZeroLabels() {
    RleApp app;
    Bytes file = FortyByThirty().file;
    // A lower-case magic, so the header is refused.
    file[0] = 'r', file[1] = 'k', file[2] = 'a', file[3] = 'v';
    const std::string path = app.dir.File("bad.rkav");
    WriteFileBytes(path, file);
    app.OpenRkav(path);

    QCOMPARE(app.messages.Texts(),
             (std::vector<std::string>{rle::msg::kNotRkav, rle::msg::kNotCompressedCorrectly}));
    // Height, width and colours fall to 0, and the size label reads 12 instead of the file's 512
    // bytes.
    CheckLabels(app.rleDecompressionWindow(), "bad.rkav", "0", "0", "12", "0");
    QVERIFY(!Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->isEnabled());

    // Opened for decompression at once (the converter's way), the decompression says so too.
    app.rleDecompressionWindow()->readFile(path, true);
    QVERIFY(WaitForBackgroundWork());
    // Five messages in all: the two from the first opening, then those of this reading, the last
    // of them the compression error.
    QCOMPARE(app.messages.Texts().size(), std::size_t(5));
    QCOMPARE(app.messages.Texts()[4], std::string(rle::msg::kCompressionError));
    QVERIFY(!app.rleDecodedPreview()->isVisible());

    // A refused file leaves the button that an earlier file enabled.
    app.OpenRkav(WriteForty(app));
    // Reopening the bad file after a good one leaves the decompress button enabled, unlike a first
    // opening.
    app.OpenRkav(path);
    QVERIFY(Child<QPushButton>(app.rleDecompressionWindow(), "BtnDecompress")->isEnabled());
}

void DecompressionTest::largePicturesFitTheScreenAndScroll() {
    RleApp app;
    gui::RleSourcePreview* preview = app.rleSourcePreview();
    // The available geometry leaves out task bars and the like, so it is the area the whole window
    // must fit in.
    const QRect available = preview->screen()->availableGeometry();
    // 400 by 300 past the available area, so the picture cannot fit.
    const QSize large = available.size() + QSize(400, 300);
    preview->Paint(large.width(), large.height(), nullptr);
    preview->show();
    // Delivers the posted layout and resize events, so the geometry checks see the final sizes.
    QCoreApplication::sendPostedEvents();

    // The whole window, its title bar and close button, on the screen; the picture whole
    // inside a scrolling area.
    QVERIFY(available.contains(preview->frameGeometry()));
    // The scrolled view holds the whole picture with its 10 pixels of margin; only the window is
    // shrunk.
    QCOMPARE(Child<QWidget>(preview, "pictureView")->size(), large + QSize(10, 10));
    QVERIFY(preview->width() < large.width() && preview->height() < large.height());

    // A picture that fits keeps the window's size to the picture's.
    preview->Paint(40, 30, nullptr);
    // 40 + 10 by 30 + 10: back to the picture plus its margin.
    QCOMPARE(preview->size(), QSize(50, 40));
}

}  // namespace kav::test
