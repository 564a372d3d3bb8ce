/*
 * Drives the whole shell through AppFixture, which starts the application in a temporary folder
 * and can restart it. The fixture exposes a registry whose writes can be read back, answers queued
 * for file dialogs, a hook for other dialogs, and the recorded messages and image descriptions.
 * The tests cover what startup creates and registers, what a file named on the command line does,
 * and how the frame's menus, keys and title follow the active child. They also check how children
 * hide, scroll and stay inside the multi-document area, and how QSettings keeps the frame's
 * geometry. Most actions that read a file are followed by WaitForBackgroundWork before anything is
 * checked.
 */
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "app_fixture.h"
#include "gui/common/beep.h"
#include "gui/common/image_canvas.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/progress_window.h"
#include "gui/compare/comparison_window.h"
#include "gui/converter/converter_window.h"
#include "gui/converter/image_info_dialog.h"
#include "gui/converter/quality_dialog.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/shell/main_frame.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "imageio/general_image.h"
#include "jkav/jkav.h"
#include "rle/rkav_image.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "tests.h"

namespace kav::test {
namespace {

// The sixteen registry writes expected at startup, in order. The four extensions come first,
// mapped to class names; then each class gets its caption, icon and open command, in the order
// RKAV, WKAV, JKAV, PKAV. command quotes the program and %1, as OpenCommand does in
// registration_test.
std::vector<platform::RegistryEntry> ExpectedEntries(const std::string& program,
                                                     const std::string& icons) {
    const std::string command = "\"" + program + "\" \"%1\"";
    return {
        {"\\.jkav", "Image.JKAV"},
        {"\\.pkav", "Image.PKAV"},
        {"\\.rkav", "Image.RKAV"},
        {"\\.wkav", "Fichier.WKAV"},
        {"\\Image.RKAV\\", "KAV - Image compressée RLE"},
        {"\\Image.RKAV\\DefaultIcon", icons + "/iconRLE.ico"},
        {"\\Image.RKAV\\shell\\open\\command", command},
        {"\\Fichier.WKAV\\", "KAV - Fichier compressé LZW"},
        {"\\Fichier.WKAV\\DefaultIcon", icons + "/iconLZW.ico"},
        {"\\Fichier.WKAV\\shell\\open\\command", command},
        {"\\Image.JKAV\\", "KAV - Image compressée JPEG"},
        {"\\Image.JKAV\\DefaultIcon", icons + "/iconJPG.ico"},
        {"\\Image.JKAV\\shell\\open\\command", command},
        {"\\Image.PKAV\\", "KAV - Image compressée Prédictif"},
        {"\\Image.PKAV\\DefaultIcon", icons + "/iconPRD.ico"},
        {"\\Image.PKAV\\shell\\open\\command", command},
    };
}

// If the resource cannot be opened, readAll returns an empty array, which then fails the
// comparison.
QByteArray Resource(const char* name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

// A single fixture start checks the windows created, the frame's size and menu, the active
// converter, the registry writes, the icons and the messages.
void StartupTest::createsEveryWindowAndRegisters() {
    AppFixture app;
    const gui::ShellWindows& w = Windows();
    QVERIFY(w.frame && w.zoomWindow && w.progressWindow && w.qualityDialog && w.imageInfoDialog &&
            w.converterWindow && w.aboutBox);
    // A maximised child adds its caption, as multi-document frames do.
    QVERIFY(w.frame->windowTitle().startsWith("KAV Compression graphique"));
    QCOMPARE(w.frame->size(), QSize(685, 554));
    QStringList items;
    // Separators are listed as "-", so the comparison below also checks where the separator sits.
    for (QAction* a : Child<QMenu>(w.frame, "miAllerA")->actions())
        items << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(items, QStringList({"Essais JPEG 1", "Essais JPEG 2", "RLE", "LZW", "Fichiers",
                                 "Comparaison", "-", "A propos"}));

    // The converter is the active child, maximised, with its menu beside "Aller à".
    QMdiSubWindow* active = w.frame->MdiArea()->activeSubWindow();
    QVERIFY(active && active == gui::SubWindowOf(w.converterWindow));
    QVERIFY(active->isMaximized());
    QCOMPARE(w.converterWindow->windowTitle(), QString("Fichiers"));
    QVERIFY(Child<QMenu>(w.converterWindow, "miFichier")->menuAction()->isVisible());
    QVERIFY(!Child<QAction>(w.converterWindow, "miEnreg")->isEnabled());

    // The registry writes must match exactly and in order.
    QCOMPARE(app.registry->entries, ExpectedEntries(app.programPath, app.options.IconFolder));
    for (const char* name : {"iconLZW", "iconRLE", "iconJPG", "iconPRD"}) {
        const std::string path = app.options.IconFolder + "/" + name + ".ico";
        // Each icon written to the icon folder must be a 766-byte copy of the matching built-in
        // resource.
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        QCOMPARE(bytes.size(), std::size_t(766));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 766),
                 Resource((std::string(":/kav/icons/") + name + ".ico").c_str()));
    }
    QVERIFY(std::filesystem::exists(app.dir.File("data/applications/kav-studio.desktop")));
    QVERIFY(std::filesystem::exists(app.dir.File("data/mime/packages/kav-studio.xml")));
    // Joined gives an empty string only if startup showed no message at all.
    QCOMPARE(QString::fromStdString(app.messages.Joined()), QString());
}

// A second start must rewrite nothing visible: the same registry writes, a byte-identical desktop
// entry and icon, and no message.
void StartupTest::secondStartLeavesTheSameRegistrationQuietly() {
    AppFixture app;
    const auto first = app.registry->entries;
    const auto desktop = ReadFileBytes(app.dir.File("data/applications/kav-studio.desktop"));
    const auto icon = ReadFileBytes(app.options.IconFolder + "/iconJPG.ico");
    app.Restart();
    QCOMPARE(app.registry->entries, first);
    QCOMPARE(ReadFileBytes(app.dir.File("data/applications/kav-studio.desktop")), desktop);
    QCOMPARE(ReadFileBytes(app.options.IconFolder + "/iconJPG.ico"), icon);
    QVERIFY(app.messages.Texts().empty());
}

void StartupTest::unwritableIconFolderShowsOneErrorAndStartGoesOn() {
    // The icon folder is placed under a regular file, so it cannot be created and the first icon
    // write fails.
    TempDir blocker;
    WriteFileBytes(blocker.File("fichier"), {1, 2, 3});
    AppFixture app({}, blocker.File("fichier/icons"));
    // Only one message, naming iconLZW.ico, is shown. No registry entry is written, so icons are
    // written before any registry key, yet the windows are still built.
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QVERIFY(app.messages.Texts()[0].find("iconLZW.ico") != std::string::npos);
    QVERIFY(app.registry->entries.empty());
    QVERIFY(Windows().converterWindow && Windows().aboutBox);
}

void StartupTest::menuBringsTheConverterBack() {
    AppFixture app;
    QMdiSubWindow* sub = gui::SubWindowOf(Windows().converterWindow);
    QVERIFY(sub);
    // Closing only hides the subwindow; the same pointer is used again below.
    sub->close();
    QVERIFY(sub->isHidden());
    // The Fichiers entry must show the subwindow again, maximised and active.
    Child<QAction>(Windows().frame, "miFichiers")->trigger();
    QVERIFY(sub->isVisible());
    QVERIFY(sub->isMaximized());
    QCOMPARE(Windows().frame->MdiArea()->activeSubWindow(), sub);
}

void StartupTest::closingTheMainWindowStopsTheBlockWalk() {
    AppFixture app;
    gui::BlockWalkWindow* walk = Windows().blockWalkWindow;
    const std::string picture = app.dir.File("marche.bmp");
    WriteBitmap(picture, MakePhotoLikeImage(16, 16));
    // The next file dialog returns this path, so clicking Ouvrir opens it without any user input.
    app.dialogs.Answer(picture);
    Child<QPushButton>(walk, "btnOuvrir")->click();
    QVERIFY(WaitForBackgroundWork());
    QVERIFY(walk->Walking());
    Windows().frame->close();
    // Closing the frame must stop the walk that opening the picture started.
    QVERIFY(!walk->Walking());
}

// A user who double-clicks a picture sees it: it is drawn once the converter is shown, and the
// converter is the active window afterwards.
// A bitmap, and a PNG (read by the general reader), named on the command line.
void StartupTest::commandLineBitmapIsReadDescribedAndDrawn() {
    // The names contain a space, so the command-line path must reach the reader whole. The .bmp
    // case goes through the test's bitmap writer and the .png case through imageio.
    for (const char* name : {"photo du jour.bmp", "photo du jour.png"}) {
        TempDir dir;
        const std::string path = dir.File(name);
        const sImage image = MakePhotoLikeImage(48, 32);
        const bool bitmap = std::string(name).ends_with(".bmp");
        if (bitmap)
            WriteBitmap(path, image);
        else
            QVERIFY(imageio::WritePicture(path, image));
        // The beep count is global, so it is taken before the start; only the bitmap case expects
        // exactly one more.
        const int beeps = platform::BeepCount();
        AppFixture app(path);
        QVERIFY(WaitForBackgroundWork());
        gui::ConverterWindow* conv = Windows().converterWindow;
        QCOMPARE(conv->windowTitle(), QString::fromStdString(path));
        QCOMPARE(conv->CurrentImage().Width, 48);
        QCOMPARE(conv->CurrentImage().Height, 32);
        QCOMPARE(app.infos.size(), std::size_t(1));
        // One description is recorded, with six rows; its first value is the file name with a
        // leading space.
        QCOMPARE(app.infos[0].size(), std::size_t(6));
        QCOMPARE(app.infos[0][0].second, std::string(" ") + name);
        if (bitmap) QCOMPARE(platform::BeepCount(), beeps + 1);
        QVERIFY(app.messages.Texts().empty());
        QVERIFY(Child<QAction>(conv, "miEnreg")->isEnabled());
        // The view sits 3 pixels in and takes the image's exact size. Its far pixel (47, 31) must
        // equal the source's, which shows the picture was drawn and not just loaded.
        QCOMPARE(PictureView(conv)->geometry(), QRect(3, 3, 48, 32));
        platform::ImageCanvas canvas(PictureView(conv)->Picture());
        QCOMPARE(canvas.GetPixel(47, 31), image.Pixels[47][31]);
        QCOMPARE(Windows().frame->MdiArea()->activeSubWindow(), gui::SubWindowOf(conv));
    }
}

void StartupTest::commandLineJkavShowsQualityAndRatioRows() {
    TempDir dir;
    const std::string path = dir.File("photo.jkav");
    {
        // The local recorder takes any message raised while saving, and its scope ends before the
        // fixture starts.
        MessageRecorder quiet;
        // The test is skipped, not failed, when the codec cannot save.
        if (!SaveJKAV(path, MakePhotoLikeImage(32, 24), 75)) QSKIP("JKAV codec not available yet");
    }
    AppFixture app(path);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(Windows().converterWindow->windowTitle(), QString::fromStdString(path));
    QCOMPARE(app.infos.size(), std::size_t(1));
    // Eight rows are expected, two more than a bitmap's six.
    QCOMPARE(app.infos[0].size(), std::size_t(8));
    QVERIFY(app.messages.Texts().empty());
}

}  // namespace kav::test

namespace kav::test {

// The shell wires the frame's menu: each entry brings its own window to the front as the active
// child, maximised, whichever child was active before.
void StartupTest::menuEntriesBringTheirWindows() {
    AppFixture app;
    const gui::ShellWindows& w = Windows();
    // Entries run in this order, so each is triggered while a different child is active; Fichiers
    // comes last, after the comparison window.
    const std::pair<QAction*, QWidget*> entries[] = {
        {Child<QAction>(w.frame, "miEssais1"), w.blockWalkWindow},
        {Child<QAction>(w.frame, "miEssais2"), w.quantisationWindow},
        {Child<QAction>(w.frame, "miRLE"), w.rle.compression},
        {Child<QAction>(w.frame, "miLZW"), w.lzwWindow},
        {Child<QAction>(w.frame, "comparisonAction"), w.comparisonWindow},
        {Child<QAction>(w.frame, "miFichiers"), w.converterWindow},
    };
    for (const auto& [action, window] : entries) {
        action->trigger();
        QMdiSubWindow* active = w.frame->MdiArea()->activeSubWindow();
        // The failure message names the menu entry that failed.
        QVERIFY2(active && active == gui::SubWindowOf(window), qPrintable(action->text()));
        QVERIFY2(active->isMaximized() && window->isVisible(), qPrintable(action->text()));
    }
}

}  // namespace kav::test

namespace kav::test {
namespace {

// Maps a data-row name to its shell window; any other name gives null.
QWidget* WindowNamed(const QString& name) {
    const gui::ShellWindows& w = Windows();
    if (name == "lzw") return w.lzwWindow;
    if (name == "rle") return w.rle.compression;
    if (name == "converter") return w.converterWindow;
    if (name == "blockWalk") return w.blockWalkWindow;
    return nullptr;
}

QString FrameTitle() {
    return Windows().frame->windowTitle();
}

}  // namespace

// A file manager hands a .wkav or .rkav to the program: the window it goes to is the one the
// user sees once the program has started, the converter behind it.
void StartupTest::commandLineHandOverLeavesItsWindowActive_data() {
    // A .wkav goes to the LZW window and a .rkav to the RLE compression window.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("window");
    QTest::newRow("wkav") << "archive.wkav"
                          << "lzw";
    QTest::newRow("rkav") << "image.rkav"
                          << "rle";
}

void StartupTest::commandLineHandOverLeavesItsWindowActive() {
    QFETCH(QString, fileName);
    QFETCH(QString, window);
    TempDir dir;
    const std::string path = dir.File(fileName.toStdString());
    {
        MessageRecorder quiet;
        // The .rkav is a real saved image, while the .wkav holds only four bytes. The test checks
        // where each file goes, not whether it decodes.
        if (fileName.endsWith(".rkav"))
            QVERIFY(SaveRKAV(path, MakePhotoLikeImage(16, 8), false, 2));
        else
            WriteFileBytes(path, {'W', 'K', 'A', 'V'});
    }
    AppFixture app(path);
    QVERIFY(WaitForBackgroundWork());
    QMdiSubWindow* active = Windows().frame->MdiArea()->activeSubWindow();
    QVERIFY(active);
    QCOMPARE(active, gui::SubWindowOf(WindowNamed(window)));
    QVERIFY(active->isMaximized());
    // The converter's subwindow stays visible behind the active one.
    QVERIFY(gui::SubWindowOf(Windows().converterWindow)->isVisible());
}

// While a child is maximised the frame's title names it, and the file it shows once it names
// one; the title follows every change of the active child and of its file.
void StartupTest::frameTitleFollowsTheActiveChildAndItsFile() {
    TempDir dir;
    const std::string first = dir.File("paysage.bmp"), second = dir.File("affiche.bmp");
    WriteBitmap(first, MakePhotoLikeImage(24, 16));
    WriteBitmap(second, MakePhotoLikeImage(16, 24));
    AppFixture app;
    gui::ConverterWindow* conv = Windows().converterWindow;
    // Before any file, the title shows the converter's caption. After openFile, it shows the
    // file's base name, not its full path.
    QCOMPARE(FrameTitle(), QString("KAV Compression graphique - [Fichiers]"));
    conv->openFile(first);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(FrameTitle(), QString("KAV Compression graphique - [paysage.bmp]"));
    conv->openFile(second);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(FrameTitle(), QString("KAV Compression graphique - [affiche.bmp]"));
    // Switching to LZW shows that child's caption. Switching back brings back the last file name,
    // so the title is rebuilt from the active child each time.
    Child<QAction>(Windows().frame, "miLZW")->trigger();
    QCOMPARE(FrameTitle(), QString("KAV Compression graphique - [Compression LZW]"));
    Child<QAction>(Windows().frame, "miFichiers")->trigger();
    QCOMPARE(FrameTitle(), QString("KAV Compression graphique - [affiche.bmp]"));
    // The form's own caption is untouched.
    QVERIFY(!conv->windowTitle().contains("affiche"));
}

// A form larger than the frame's area (laid out, or with its controls at fixed places) keeps
// its size and can be scrolled to its far corner.
void StartupTest::childLargerThanTheFrameScrolls_data() {
    // One laid-out form and one with controls at fixed places.
    QTest::addColumn<QString>("window");
    QTest::newRow("Essais JPEG 1") << "blockWalk";
    QTest::newRow("RLE") << "rle";
}

void StartupTest::childLargerThanTheFrameScrolls() {
    QFETCH(QString, window);
    AppFixture app;
    QWidget* form = WindowNamed(window);
    QVERIFY(form);
    gui::MaximiseAndRaise(form);
    QMdiSubWindow* sub = gui::SubWindowOf(form);
    QVERIFY(sub && sub->isMaximized());
    // A maximised child wraps the form in a QScrollArea, so the form keeps its size. At least one
    // side of the viewport must be smaller than the form for scrolling to be needed.
    auto* scroll = qobject_cast<QScrollArea*>(sub->widget());
    QVERIFY(scroll);
    QVERIFY(scroll->viewport()->width() < form->width() ||
            scroll->viewport()->height() < form->height());
    // Every control keeps at least its minimum size: none is cut by the frame.
    QVERIFY(form->width() >= form->minimumSizeHint().width());
    QVERIFY(form->height() >= form->minimumSizeHint().height());
    // No control sticks out past the form's own rectangle.
    QVERIFY(form->rect().contains(form->childrenRect()));
    QVERIFY(ScrollsToFarCorner(*scroll));
}

// Ctrl+W and the close button only hide a child; the menu brings it back maximised, and the
// children left in view stay inside the frame.
void StartupTest::closingAChildHidesItAndKeepsTheOthersInside() {
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    // Shortcuts only reach the frame's actions once the frame is the active window.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QMdiSubWindow* converter = gui::SubWindowOf(Windows().converterWindow);
    QCOMPARE(frame->MdiArea()->activeSubWindow(), converter);
    // Ctrl+W on the active child, which is the converter here, hides it.
    QTest::keyClick(frame->MdiArea()->activeSubWindow(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(converter->isHidden());
    const QRect area = frame->MdiArea()->viewport()->rect();
    // The retry allows the remaining children to be rearranged in later events. Every visible
    // child that is not maximised must then fit inside the viewport.
    QTRY_VERIFY([&] {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (sub->isVisible() && !sub->isMaximized() && !area.contains(sub->geometry()))
                return false;
        return true;
    }());
    // The frame's file menu stays.
    QAction* fileMenu = Child<QMenu>(Windows().converterWindow, "miFichier")->menuAction();
    // Pending events are processed so that the menu's visibility reflects the hide.
    QTest::qWait(0);
    QVERIFY(fileMenu->isVisible());
    // Alt+5 is the Fichiers shortcut, checked in goToEntriesHaveTheirKeys.
    QTest::keyClick(frame, Qt::Key_5, Qt::AltModifier);
    QVERIFY(converter->isVisible() && converter->isMaximized());
    QCOMPARE(frame->MdiArea()->activeSubWindow(), converter);
    QVERIFY(Windows().converterWindow->isVisible());
    QVERIFY(fileMenu->isVisible());
}

// The "&Fichier" menu and its keys stay whichever child is active, the converter's own
// window hidden or not: Ctrl+O opens (the converter shows what it read), Ctrl+Q quits.
void StartupTest::fileMenuAndKeysWorkInEveryChild() {
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    gui::ConverterWindow* conv = Windows().converterWindow;
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    // Each pass writes a picture of a different width (10 to 14 over the five entries). A width
    // match therefore proves that this pass's file was read.
    int width = 10;
    for (QAction* goTo : {Child<QAction>(frame, "miEssais1"), Child<QAction>(frame, "miEssais2"),
                          Child<QAction>(frame, "miRLE"), Child<QAction>(frame, "miLZW"),
                          Child<QAction>(frame, "comparisonAction")}) {
        goTo->trigger();
        QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
        QVERIFY(active && active != gui::SubWindowOf(conv));
        QVERIFY2(Child<QMenu>(conv, "miFichier")->menuAction()->isVisible(),
                 qPrintable(goTo->text()));
        const std::string path = app.dir.File("image" + std::to_string(width) + ".bmp");
        WriteBitmap(path, MakePhotoLikeImage(width, 8));
        app.dialogs.Answer(path);
        // Ctrl+O is sent to a child other than the converter, and the converter must become active
        // afterwards.
        QTest::keyClick(active, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(WaitForBackgroundWork());
        QCOMPARE(conv->CurrentImage().Width, width);
        QCOMPARE(frame->MdiArea()->activeSubWindow(), gui::SubWindowOf(conv));
        ++width;
    }
    // With the converter closed, Ctrl+O brings it back with the picture.
    QTest::keyClick(frame->MdiArea()->activeSubWindow(), Qt::Key_W, Qt::ControlModifier);
    Child<QAction>(frame, "miEssais2")->trigger();
    QTest::qWait(0);
    QVERIFY(Child<QMenu>(conv, "miFichier")->menuAction()->isVisible());
    app.dialogs.Answer(app.dir.File("image10.bmp"));
    QTest::keyClick(frame->MdiArea()->activeSubWindow(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(WaitForBackgroundWork());
    QCOMPARE(conv->CurrentImage().Width, 10);
    QVERIFY(gui::SubWindowOf(conv)->isVisible() && conv->isVisible());
    // Ctrl+Q in "Essais JPEG 2".
    Child<QAction>(frame, "miEssais2")->trigger();
    // Ctrl+Q from a child other than the converter must close the frame.
    QTest::keyClick(frame->MdiArea()->activeSubWindow(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!frame->isVisible());
}

// The comparison window opens inside the frame as it is: the frame keeps the size the user
// gave it (and the settings keep it too); closing the comparison leaves another child active.
void StartupTest::comparisonKeepsTheFrameAndItsCloseLeavesAChildActive() {
    // Saved frame settings are removed before and after the test, so no earlier geometry sets the
    // start and none leaks into later tests.
    QSettings().remove("frame");
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    WriteBitmap(app.dir.File("a.bmp"), MakePhotoLikeImage(16, 12));
    Windows().converterWindow->openFile(app.dir.File("a.bmp"));
    QVERIFY(WaitForBackgroundWork());
    // A place set by hand, unlike the default size, so that a change by the comparison would show.
    const QRect place(30, 20, 700, 560);
    frame->setGeometry(place);
    Child<QAction>(frame, "comparisonAction")->trigger();
    QMdiSubWindow* comparison = frame->MdiArea()->activeSubWindow();
    QVERIFY(comparison && comparison == gui::SubWindowOf(Windows().comparisonWindow));
    QCOMPARE(frame->geometry(), place);

    // Waits up to 120000 ms for the comparison to stop computing before it is closed.
    QTRY_VERIFY_WITH_TIMEOUT(!Windows().comparisonWindow->isComputing(), 120000);

    comparison->close();  // as Ctrl+W closes it
    QVERIFY(comparison->isHidden());
    // Another child becomes active only once events have run, hence the retry.
    QTRY_VERIFY(frame->MdiArea()->activeSubWindow() != nullptr);
    QVERIFY(frame->MdiArea()->activeSubWindow()->isVisible());
    QVERIFY(WaitForBackgroundWork());
    frame->close();
    // Closing the frame saves its geometry, which must be the place set above.
    QCOMPARE(QSettings().value("frame/geometry").toRect(), place);
    QSettings().remove("frame");
}

// "&Aller à" from the keyboard: Alt+1 to Alt+6 in the menu's order, F1 the about box.
void StartupTest::goToEntriesHaveTheirKeys() {
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    // The title starts with "&", so Alt and the next letter open the menu from the keyboard; the
    // rest must read "Aller à".
    QVERIFY(Child<QMenu>(frame, "miAllerA")->title().startsWith("&"));
    QCOMPARE(Child<QMenu>(frame, "miAllerA")->title().mid(1), QString("Aller à"));
    const std::pair<QAction*, QKeySequence> keys[] = {
        {Child<QAction>(frame, "miEssais1"), QKeySequence(Qt::ALT | Qt::Key_1)},
        {Child<QAction>(frame, "miEssais2"), QKeySequence(Qt::ALT | Qt::Key_2)},
        {Child<QAction>(frame, "miRLE"), QKeySequence(Qt::ALT | Qt::Key_3)},
        {Child<QAction>(frame, "miLZW"), QKeySequence(Qt::ALT | Qt::Key_4)},
        {Child<QAction>(frame, "miFichiers"), QKeySequence(Qt::ALT | Qt::Key_5)},
        {Child<QAction>(frame, "comparisonAction"), QKeySequence(Qt::ALT | Qt::Key_6)},
        {Child<QAction>(frame, "miAPropos"), QKeySequence(Qt::Key_F1)},
    };
    for (const auto& [action, key] : keys) QCOMPARE(action->shortcut(), key);
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(frame->MdiArea()->activeSubWindow(), gui::SubWindowOf(Windows().rle.compression));
    bool aboutShown = false;
    // The hook answers every other dialog at once with Accepted and records whether it was the
    // about box.
    app.otherDialogs = [&](QDialog& dialog) {
        aboutShown = &dialog == Windows().aboutBox;
        return int(QDialog::Accepted);
    };
    QTest::keyClick(frame, Qt::Key_F1);
    QVERIFY(aboutShown);
}

// The frame's size and place are remembered from one run to the next, and written only when
// they change.
void StartupTest::frameRemembersItsPlace() {
    QSettings().remove("frame");
    AppFixture app;
    gui::MainFrame* frame = Windows().frame;
    frame->close();
    // Closing without a move writes nothing, so geometry is only saved when it changed.
    QVERIFY(!QSettings().contains("frame/geometry"));  // unchanged: nothing written
    app.Restart();
    frame = Windows().frame;
    const QRect place(20, 10, 720, 570);
    // A new place is set, saved on close, and must come back after the restart.
    frame->setGeometry(place);
    frame->close();
    app.Restart();
    QCOMPARE(Windows().frame->geometry(), place);
    QSettings().remove("frame");
}

// Tests and the design's traces find a control by its name: no name is given twice in one window
// (the names Qt gives its own inner widgets aside).
void StartupTest::controlNamesAreUniqueInEachWindow() {
    AppFixture app;
    const gui::ShellWindows& w = Windows();
    const std::pair<const char*, const QObject*> windows[] = {
        {"converter", w.converterWindow},
        {"quality", w.qualityDialog},
        {"information", w.imageInfoDialog},
        {"progress", w.progressWindow},
        {"about", w.aboutBox},
        {"RLE compression", w.rle.compression},
        {"RLE results", w.rle.results},
        {"RLE decompression", w.rle.decompression},
        {"source preview", w.rle.sourcePreview},
        {"decoded preview", w.rle.decodedPreview},
    };
    for (const auto& [role, window] : windows) {
        QVERIFY2(window, role);
        QStringList names;
        // Objects with no name, or with Qt's qt_ prefix, are left out.
        for (const QObject* child : window->findChildren<QObject*>())
            if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
                names << child->objectName();
        // Each window must have at least one named control, so an empty list cannot pass by
        // default.
        QVERIFY2(!names.isEmpty(), role);
        names.sort();
        // Sorting puts equal names side by side, so comparing each name with the one before it
        // finds any duplicate.
        for (qsizetype i = 1; i < names.size(); ++i)
            QVERIFY2(names[i] != names[i - 1], qPrintable(QString(role) + ": " + names[i]));
    }
}

}  // namespace kav::test
