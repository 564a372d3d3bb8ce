#include "gui/app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "gui/app/about_box.h"
#include "gui/app/app_windows.h"
#include "gui/app/converter_window.h"
#include "gui/app/image_info_dialog.h"
#include "gui/app/main_frame.h"
#include "gui/app/progress_window.h"
#include "gui/app/quality_dialog.h"
#include "gui/app/zoom_window.h"
#include "gui/compare/comparison_window.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decoded_preview.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/rle/rle_source_preview.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "platform/qt/background_task.h"
#include "platform/qt/desktop_registry.h"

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

MainFrame* CreateApplicationWindows(const StartupOptions& options) {
    platform::Registry* registry = options.Registry;
    if (!registry) {
        DefaultRegistry() =
            std::make_unique<platform::DesktopRegistry>(options.DataHome, options.InstalledProgram);
        registry = DefaultRegistry().get();
    }
    AppWindows& w = Windows();

    // The frame first: its creation writes the icons and the registration.
    Register(w.frame, new MainFrame({options.ProgramPath, options.IconFolder, registry}));
    MainFrame* frame = w.frame;
    // The installed application icon when there is one.
    QApplication::setWindowIcon(QIcon::fromTheme("kav-studio", QIcon(":/kav/icons/iconJPG.ico")));
    frame->ShowAtRememberedPlace();

    // Then one line per window, in this order. Children of the frame go through AddMdiChild;
    // top-level windows and dialogs take the frame as parent.
    Register(w.quantisationWindow, new QuantisationWindow());
    AddMdiChild(w.quantisationWindow, ChildState::Maximised);
    Register(w.blockWalkWindow, new BlockWalkWindow());
    AddMdiChild(w.blockWalkWindow, ChildState::Maximised);
    Register(w.zoomWindow, new ZoomWindow(frame));
    Register(w.progressWindow, new ProgressWindow(frame));
    Register(w.qualityDialog, new QualityDialog(frame));
    Register(w.imageInfoDialog, new ImageInfoDialog(frame));
    Register(w.rleDecodedPreview, new RleDecodedPreview(frame));  // tool window, hidden
    Register(w.rleResultsWindow, new RleResultsWindow(frame));    // modal dialog, hidden
    Register(w.rleSourcePreview, new RleSourcePreview(frame));    // tool window, hidden
    Register(w.rleDecompressionWindow,
             new RleDecompressionWindow(frame));  // top-level window, hidden
    Register(w.rleCompressionWindow, new RleCompressionWindow());
    AddMdiChild(w.rleCompressionWindow, ChildState::Normal);
    Register(w.lzwWindow, new LzwWindow());
    AddMdiChild(w.lzwWindow, ChildState::Normal);
    // The converter comes last among the children so that it is the active one; it opens the
    // command-line file while it is created. A file it hands to another window (.rkav, .wkav)
    // leaves that window in front, as "&Ouvrir" does: it is raised again once the converter
    // has been added.
    {
        RaisedWindows handedOver;
        Register(w.converterWindow, new ConverterWindow(options.CommandLineFile));
        // Its "&Fichier" menu is the frame's: open and quit work from every child.
        frame->AddMenu(w.converterWindow->fileMenu);
        // The converter scrolls its picture with scroll bars of its own.
        AddMdiChild(w.converterWindow, ChildState::Maximised, ChildScrolling::Own);
        handedOver.RaiseAgain();
    }
    // The comparison window, hidden until asked for, follows the converter's picture.
    Register(w.comparisonWindow, new ComparisonWindow());
    AddMdiChild(w.comparisonWindow, ChildState::Hidden);
    ConverterWindow* converter = w.converterWindow;
    w.comparisonWindow->setPictureSource(
        {[converter]() -> const sImage& { return converter->CurrentImage; },
         [converter] { return converter->shownFile(); }});
    QObject::connect(converter, &ConverterWindow::pictureChanged, w.comparisonWindow,
                     &ComparisonWindow::sourcePictureChanged);
    frame->KeepChildrenInside();
    Register(w.aboutBox, new AboutBox(options.About, frame));
    return frame;
}

void DestroyApplicationWindows() {
    platform::WaitForBackgroundWorkers();  // none may still read a window's data
    delete Windows().frame;
    ForgetWindows();
    DefaultRegistry().reset();
}

}  // namespace kav::gui
