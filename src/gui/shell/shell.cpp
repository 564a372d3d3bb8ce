#include "gui/shell/shell.h"

#include <QApplication>
#include <QIcon>
#include <QStatusBar>
#include <array>

#include "gui/common/background_task.h"
#include "gui/common/desktop_registry.h"
#include "gui/common/mdi_child.h"
#include "gui/common/modal.h"
#include "gui/common/progress_window.h"
#include "gui/compare/comparison_window.h"
#include "gui/converter/converter_window.h"
#include "gui/converter/image_info_dialog.h"
#include "gui/converter/quality_dialog.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/shell/about_box.h"
#include "gui/shell/child_windows.h"
#include "gui/shell/handover.h"
#include "gui/shell/main_frame.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "gui/workbench/zoom_window.h"

namespace kav::gui {

Shell::Shell(const StartupOptions& options) {
    platform::Registry* registry = options.Registry;
    if (!registry) {
        defaultRegistry_ =
            std::make_unique<platform::DesktopRegistry>(options.DataHome, options.InstalledProgram);
        registry = defaultRegistry_.get();
    }
    ShellWindows& w = windows_;

    // The frame first: its creation writes the icons and the registration.
    w.frame = new MainFrame({options.ProgramPath, options.IconFolder, registry});
    MainFrame& frame = *w.frame;
    // The installed application icon when there is one.
    QApplication::setWindowIcon(QIcon::fromTheme("kav-studio", QIcon(":/kav/icons/iconJPG.ico")));
    frame.ShowAtRememberedPlace();

    // Then one line per window, in this order. Children of the frame go through AddMdiChild;
    // top-level windows and dialogs take the frame as parent, which frees them.
    w.quantisationWindow = new QuantisationWindow();
    AddMdiChild(frame, w.quantisationWindow, ChildState::Maximised);
    w.blockWalkWindow = new BlockWalkWindow();
    AddMdiChild(frame, w.blockWalkWindow, ChildState::Maximised);
    w.zoomWindow = new ZoomWindow(&frame);
    w.quantisationWindow->setZoomWindow(w.zoomWindow);
    w.progressWindow = new ProgressWindow(&frame);
    frame.setProgressWindow(w.progressWindow);
    w.qualityDialog = new QualityDialog(&frame);
    w.imageInfoDialog = new ImageInfoDialog(&frame);
    w.rle = CreateRleWindows(&frame);
    AddMdiChild(frame, w.rle.compression, ChildState::Normal);
    w.lzwWindow = new LzwWindow();
    AddMdiChild(frame, w.lzwWindow, ChildState::Normal);
    // The converter comes last among the children so that it is the active one.
    w.converterWindow = new ConverterWindow(*w.qualityDialog, *w.imageInfoDialog);
    // Its "&Fichier" menu is the frame's: open and quit work from every child.
    w.converterWindow->addFileMenuTo(frame);
    // The converter scrolls its picture with scroll bars of its own.
    AddMdiChild(frame, w.converterWindow, ChildState::Maximised, ChildScrolling::Own);
    // The comparison window, hidden until asked for, follows the converter's picture.
    w.comparisonWindow = new ComparisonWindow();
    AddMdiChild(frame, w.comparisonWindow, ChildState::Hidden);
    ConverterWindow* converter = w.converterWindow;
    w.comparisonWindow->setPictureSource({[converter] { return converter->sharedPicture(); },
                                          [converter] { return converter->shownFile(); }});
    QObject::connect(converter, &ConverterWindow::pictureChanged, w.comparisonWindow,
                     &ComparisonWindow::sourcePictureChanged);
    frame.KeepChildrenInside();
    w.aboutBox = new AboutBox(options.About, &frame);
    connectMenu();
    connectHandOvers();
    // A file handed to another window (.rkav, .wkav) leaves that window in front, as "&Ouvrir"
    // does.
    converter->openCommandLineFile(options.CommandLineFile);
}

Shell::~Shell() {
    platform::WaitForBackgroundWorkers();  // none may still read a window's data
    delete windows_.frame;
}

void Shell::connectMenu() {
    const ShellWindows& w = windows_;
    MainFrame& frame = *w.frame;
    const std::array<std::pair<GoTo, QWidget*>, 6> children = {{
        {GoTo::BlockWalk, w.blockWalkWindow},
        {GoTo::Quantisation, w.quantisationWindow},
        {GoTo::Rle, w.rle.compression},
        {GoTo::Lzw, w.lzwWindow},
        {GoTo::Converter, w.converterWindow},
        {GoTo::Comparison, w.comparisonWindow},
    }};
    QObject::connect(&frame, &MainFrame::goToAsked, &frame, [children](GoTo asked) {
        for (const auto& [entry, window] : children)
            if (entry == asked) MaximiseAndRaise(window);
    });
    QObject::connect(&frame, &MainFrame::aboutAsked, w.aboutBox,
                     [about = w.aboutBox] { platform::ExecModal(*about); });
    QObject::connect(&frame, &MainFrame::closing, w.blockWalkWindow, &BlockWalkWindow::stopWalk);
}

void Shell::connectHandOvers() {
    const ShellWindows& w = windows_;
    ConverterWindow* converter = w.converterWindow;
    const RleWindows rle = w.rle;
    LzwWindow* lzw = w.lzwWindow;
    QObject::connect(converter, &ConverterWindow::rkavOpened, rle.compression,
                     [rle](const std::string& path) { OpenRkavInRle(rle, path); });
    QObject::connect(converter, &ConverterWindow::rkavSaveAsked, rle.compression,
                     [rle](const RkavSaveRequest& request) { CompressToRkav(rle, request); });
    QObject::connect(converter, &ConverterWindow::wkavOpened, lzw,
                     [lzw](const std::string& path) { OpenWkavInLzw(*lzw, path); });
    QObject::connect(converter, &ConverterWindow::wkavSaveAsked, lzw,
                     [lzw](const std::string& source, const std::string& target) {
                         CompressToWkav(*lzw, source, target);
                     });
    QObject::connect(converter, &ConverterWindow::quitAsked, w.frame, &QWidget::close);
    QObject::connect(converter, &ConverterWindow::statusMessage, w.frame->statusBar(),
                     [bar = w.frame->statusBar()](const QString& text) { bar->showMessage(text); });
}

}  // namespace kav::gui
