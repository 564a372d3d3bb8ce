#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>

#include "app_fixture.h"
#include "gui/app/main_frame.h"
#include "gui/app/app_windows.h"
#include "gui/app/converter_window.h"
#include "gui/app/image_control.h"
#include "jkav/jkav.h"
#include "platform/qt/beep.h"
#include "tests.h"

namespace kav::test {
namespace {

using gui::Windows;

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

QByteArray Resource(const char* name) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

void StartupTest::createsEveryWindowAndRegisters() {
    AppFixture app;
    gui::AppWindows& w = Windows();
    QVERIFY(w.frame && w.zoomWindow && w.progressWindow && w.qualityDialog && w.imageInfoDialog &&
            w.converterWindow && w.aboutBox);
    // A maximised child adds its caption, as multi-document frames do.
    QVERIFY(w.frame->windowTitle().startsWith("KAV Compression graphique"));
    QCOMPARE(w.frame->size(), QSize(685, 554));
    QStringList items;
    for (QAction* a : w.frame->miAllerA->actions())
        items << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(items, QStringList({"Essais JPEG 1", "Essais JPEG 2", "RLE", "LZW", "Fichiers",
                                 "Comparaison", "-", "A propos"}));

    // The converter is the active child, maximised, with its menu beside "Aller à".
    QMdiSubWindow* active = w.frame->MdiArea()->activeSubWindow();
    QVERIFY(active && active->widget() == w.converterWindow);
    QVERIFY(active->isMaximized());
    QCOMPARE(w.converterWindow->windowTitle(), QString("Fichiers"));
    QVERIFY(w.converterWindow->miFichier->menuAction()->isVisible());
    QVERIFY(!w.converterWindow->miEnreg->isEnabled());

    QCOMPARE(app.registry->entries, ExpectedEntries(app.programPath, app.options.IconFolder));
    for (const char* name : {"iconLZW", "iconRLE", "iconJPG", "iconPRD"}) {
        const std::string path = app.options.IconFolder + "/" + name + ".ico";
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        QCOMPARE(bytes.size(), std::size_t(766));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 766),
                 Resource((std::string(":/kav/icons/") + name + ".ico").c_str()));
    }
    QVERIFY(std::filesystem::exists(app.dir.File("data/applications/kav-studio.desktop")));
    QVERIFY(std::filesystem::exists(app.dir.File("data/mime/packages/kav-studio.xml")));
    QCOMPARE(QString::fromStdString(app.messages.Joined()), QString());
}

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
    TempDir blocker;
    WriteFileBytes(blocker.File("fichier"), {1, 2, 3});
    AppFixture app({}, blocker.File("fichier/icons"));
    QCOMPARE(app.messages.Texts().size(), std::size_t(1));
    QVERIFY(app.messages.Texts()[0].find("iconLZW.ico") != std::string::npos);
    QVERIFY(app.registry->entries.empty());
    QVERIFY(Windows().converterWindow && Windows().aboutBox);
}

void StartupTest::menuBringsTheConverterBack() {
    AppFixture app;
    auto* sub = qobject_cast<QMdiSubWindow*>(Windows().converterWindow->parentWidget());
    QVERIFY(sub);
    sub->close();
    QVERIFY(sub->isHidden());
    Windows().frame->miFichiers->trigger();
    QVERIFY(sub->isVisible());
    QVERIFY(sub->isMaximized());
    QCOMPARE(Windows().frame->MdiArea()->activeSubWindow(), sub);
}

void StartupTest::closingTheMainWindowStopsTheBlockWalk() {
    AppFixture app;
    QVERIFY(!gui::JpegWalkStop());
    Windows().frame->close();
    QVERIFY(gui::JpegWalkStop());
}

void StartupTest::commandLineBitmapIsReadDescribedButNotDrawn() {
    TempDir dir;
    const std::string path = dir.File("photo du jour.bmp");
    WriteBitmap(path, MakePhotoLikeImage(48, 32));
    const int beeps = platform::BeepCount();
    AppFixture app(path);
    gui::ConverterWindow* conv = Windows().converterWindow;
    QCOMPARE(conv->windowTitle(), QString::fromStdString(path));
    QCOMPARE(conv->CurrentImage.Width, 48);
    QCOMPARE(conv->CurrentImage.Height, 32);
    QCOMPARE(app.infos.size(), std::size_t(1));
    QCOMPARE(app.infos[0].size(), std::size_t(6));
    QCOMPARE(app.infos[0][0].second, std::string(" photo du jour.bmp"));
    QCOMPARE(platform::BeepCount(), beeps + 1);
    QVERIFY(conv->miEnreg->isEnabled());
    QVERIFY(conv->ImageAff->Picture().isNull());
}

void StartupTest::commandLineJkavShowsQualityAndRatioRows() {
    TempDir dir;
    const std::string path = dir.File("photo.jkav");
    {
        MessageRecorder quiet;
        if (!SaveJKAV(path, MakePhotoLikeImage(32, 24), 75)) QSKIP("JKAV codec not available yet");
    }
    AppFixture app(path);
    QCOMPARE(Windows().converterWindow->windowTitle(), QString::fromStdString(path));
    QCOMPARE(app.infos.size(), std::size_t(1));
    QCOMPARE(app.infos[0].size(), std::size_t(8));
    QVERIFY(app.messages.Texts().empty());
}

}  // namespace kav::test

namespace kav::test {

// Commands only show windows: with a window missing, its menu item does nothing.
void StartupTest::menuIgnoresWindowsThatAreMissing() {
    AppFixture app;
    gui::AppWindows saved = Windows();
    Windows().blockWalkWindow = nullptr;
    Windows().quantisationWindow = nullptr;
    Windows().rleCompressionWindow = nullptr;
    Windows().lzwWindow = nullptr;
    Windows().aboutBox = nullptr;
    QMdiSubWindow* before = Windows().frame->MdiArea()->activeSubWindow();
    for (QAction* a : {saved.frame->miEssais1, saved.frame->miEssais2,
                       saved.frame->miRLE, saved.frame->miLZW, saved.frame->miAPropos})
        a->trigger();
    QCOMPARE(Windows().frame->MdiArea()->activeSubWindow(), before);
    Windows() = saved;
}

}  // namespace kav::test
