#include "gui/app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <memory>

#include "gui/app/accueil.h"
#include "gui/app/app_windows.h"
#include "gui/app/apropos.h"
#include "gui/app/fichiers.h"
#include "gui/app/informations.h"
#include "gui/app/jpeg_options.h"
#include "gui/app/progression.h"
#include "gui/app/zoom.h"
#include "gui/compare/comparison_window.h"
#include "platform/qt/desktop_registry.h"

// The windows built in other folders join the start-up as soon as their header exists. The
// contract: the header is named after the window's unit, the class lives in kav::gui, and the
// constructor takes only `QWidget* parent` (see app_windows.h).
#if __has_include("gui/workbench/jpeg_essais2.h")
#include "gui/workbench/jpeg_essais2.h"
#define KAV_HAVE_ESSAIS 1
#endif
#if __has_include("gui/workbench/jpeg_essais1.h")
#include "gui/workbench/jpeg_essais1.h"
#define KAV_HAVE_TESTS 1
#endif
#if __has_include("gui/rle/rle.h")
#include "gui/rle/rle.h"
#include "gui/rle/rle1.h"
#include "gui/rle/rle2.h"
#include "gui/rle/rle3.h"
#include "gui/rle/rle4.h"
#define KAV_HAVE_RLE 1
#endif
#if __has_include("gui/lzw/ulzw.h")
#include "gui/lzw/ulzw.h"
#define KAV_HAVE_LZW 1
#endif

namespace kav::gui {
namespace {

std::unique_ptr<platform::Registry>& DefaultRegistry() {
    static std::unique_ptr<platform::Registry> registry;
    return registry;
}

std::string Setting(QSettings& settings, const char* key, const std::string& fallback) {
    return settings.value(key, QString::fromStdString(fallback)).toString().toStdString();
}

}  // namespace

StartupOptions DefaultStartupOptions(const QStringList& arguments) {
    StartupOptions options;
    options.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    options.InstalledProgram = QStandardPaths::findExecutable("kav-studio").toStdString();
    if (arguments.size() > 1) options.CommandLineFile = arguments[1].toStdString();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is invalid by the base-directory rules and is ignored.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::home().filePath(".local/share");
    options.DataHome = dataHome.toStdString();
    QSettings settings;
    options.IconFolder = Setting(settings, "registration/iconFolder",
                                 QDir(dataHome).filePath("kav/icons").toStdString());
    options.About.WebPage = Setting(settings, "about/webPage", options.About.WebPage);
    options.About.Email1 = Setting(settings, "about/email1", options.About.Email1);
    options.About.Email2 = Setting(settings, "about/email2", options.About.Email2);
    return options;
}

TfmAccueil* CreateApplicationWindows(const StartupOptions& options) {
    platform::Registry* registry = options.Registry;
    if (!registry) {
        DefaultRegistry() =
            std::make_unique<platform::DesktopRegistry>(options.DataHome, options.InstalledProgram);
        registry = DefaultRegistry().get();
    }
    AppWindows& w = Windows();
    JpegWalkStop() = false;

    // The frame first: its creation writes the icons and the registration.
    Register(w.fmAccueil, new TfmAccueil({options.ProgramPath, options.IconFolder, registry}));
    TfmAccueil* frame = w.fmAccueil;
    // The installed application icon when there is one.
    QApplication::setWindowIcon(QIcon::fromTheme("kav-studio", QIcon(":/kav/icons/iconJPG.ico")));
    frame->show();

    // Then one line per window, in this order. Children of the frame go through AddMdiChild;
    // top-level windows and dialogs take the frame as parent.
#ifdef KAV_HAVE_ESSAIS
    Register(w.fmEssais, new TfmEssais());
    AddMdiChild(w.fmEssais, ChildState::Maximised);
#endif
#ifdef KAV_HAVE_TESTS
    Register(w.fmTests, new TfmTests());
    AddMdiChild(w.fmTests, ChildState::Maximised);
#endif
    Register(w.fmZoom, new TfmZoom(frame));
    Register(w.fmProgress, new TfmProgress(frame));
    Register(w.fmJpegOptions, new TfmJpegOptions(frame));
    Register(w.fmInfos, new TfmInfos(frame));
#ifdef KAV_HAVE_RLE
    Register(w.Form5, new TForm5(frame));  // tool window, hidden
    Register(w.Form2, new TForm2(frame));  // modal dialog, hidden
    Register(w.Form3, new TForm3(frame));  // tool window, hidden
    Register(w.Form4, new TForm4(frame));  // top-level window, hidden
    Register(w.Form1, new TForm1());
    AddMdiChild(w.Form1, ChildState::Normal);
#endif
#ifdef KAV_HAVE_LZW
    Register(w.fmLZW, new TfmLZW());
    AddMdiChild(w.fmLZW, ChildState::Normal);
#endif
    // The converter comes last among the children so that it is the active one; it opens the
    // command-line file while it is created.
    Register(w.fmFichiers, new TfmFichiers(options.CommandLineFile));
    frame->MergeMenu(w.fmFichiers, w.fmFichiers->miFichier);
    AddMdiChild(w.fmFichiers, ChildState::Maximised);
    // The comparison window, hidden until asked for, follows the converter's picture.
    Register(w.comparisonWindow, new ComparisonWindow());
    AddMdiChild(w.comparisonWindow, ChildState::Hidden);
    TfmFichiers* converter = w.fmFichiers;
    w.comparisonWindow->setPictureSource(
        {[converter]() -> const sImage& { return converter->CurrentImage; },
         [converter] { return converter->dlgOpen.FileName; }});
    QObject::connect(converter, &TfmFichiers::pictureChanged, w.comparisonWindow,
                     &ComparisonWindow::sourcePictureChanged);
    Register(w.AboutBox, new TAboutBox(options.About, frame));
    return frame;
}

void DestroyApplicationWindows() {
    delete Windows().fmAccueil;
    ForgetWindows();
    DefaultRegistry().reset();
}

void LoadFrenchTranslations(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_fr", folder))
        app.installTranslator(translator);
    else
        delete translator;
}

}  // namespace kav::gui
