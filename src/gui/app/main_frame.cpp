/*
 * Builds the program's main window: an MDI area with the "Aller à" menu, whose entries maximise
 * and raise the registered workbenches. Construction centres it on the primary screen, then writes
 * the icon files and registers the file types. Menus merged by children stay in the menu bar but
 * are visible only while their child's sub-window is active, refreshed on every activation. A
 * close is put off while background tasks run and is retried once they go idle.
 */
#include "gui/app/main_frame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

#include "gui/app/app_windows.h"
#include "platform/qt/background_task.h"
#include "gui/app/about_box.h"
#include "gui/app/messages.h"
#include "gui/compare/messages.h"
#include "platform/binary_file.h"
#include "platform/messages.h"
#include "platform/qt/modal.h"

// The icons live in a static library, whose resources are only linked in when asked for.
static void InitIconResources() {
    // Q_INIT_RESOURCE has to be used outside any namespace, which is why this helper sits above
    // kav::gui.
    Q_INIT_RESOURCE(icons);
}

namespace kav::gui {
namespace {

// Copies one embedded icon to path, replacing any file there. False when it failed.
bool WriteIconFile(const char* resource, const std::string& path) {
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    platform::OutputFile out(path);
    // The chain stops at the first failing step, so nothing is written when the file does not
    // open, and Commit runs only after a full write.
    return out.IsOpen() &&
           out.Write({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      std::size_t(bytes.size())}) &&
           out.Commit();
}

}  // namespace

MainFrame::MainFrame(const RegistrationSettings& registration) : mdiArea_(new QMdiArea(this)) {
    setObjectName("fmAccueil");  // the design's name of this window
    setWindowTitle(msg::kAppTitle);
    setCentralWidget(mdiArea_);
    CreateMenus();
    resize(685, 554);
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainFrame::UpdateMergedMenus);
    FormCreate(registration);
}

// The children hide while the frame is destroyed; the menus no longer follow them.
MainFrame::~MainFrame() {
    disconnect(mdiArea_, nullptr, this, nullptr);
}

void MainFrame::CreateMenus() {
    miAllerA = menuBar()->addMenu(msg::kMenuAllerA);
    miEssais1 = miAllerA->addAction(msg::kMenuEssais1, this, &MainFrame::Button1Click);
    miEssais2 = miAllerA->addAction(msg::kMenuEssais2, this, &MainFrame::Button3Click);
    miRLE = miAllerA->addAction(msg::kMenuRLE, this, &MainFrame::RLE1Click);
    miLZW = miAllerA->addAction(msg::kMenuLZW, this, &MainFrame::LZW1Click);
    miFichiers = miAllerA->addAction(msg::kMenuFichiers, this, &MainFrame::Button4Click);
    comparisonAction =
        miAllerA->addAction(compare_msg::kMenuEntry, this, &MainFrame::showComparison);
    comparisonAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_6));
    miAllerA->addSeparator();
    miAPropos = miAllerA->addAction(msg::kMenuAPropos, this, &MainFrame::About1Click);
}

// Icon files first, then the sixteen registry values; the first failure shows one error box
// and skips the rest, and start-up goes on.
void MainFrame::FormCreate(const RegistrationSettings& registration) {
    InitIconResources();
    platform::FileTypeIcons icons;
    // Filled by index: the pointers follow the order of kIconFiles, four entries each.
    std::string* iconPaths[] = {&icons.LZW, &icons.RLE, &icons.JPG, &icons.PRD};
    // The result is not checked; a folder that cannot be made shows up as the first write failing.
    QDir().mkpath(QString::fromStdString(registration.IconFolder));
    for (std::size_t i = 0; i < std::size(kIconFiles); ++i) {
        const std::string path = QDir(QString::fromStdString(registration.IconFolder))
                                     .filePath(kIconFiles[i].FileName)
                                     .toStdString();
        if (!WriteIconFile(kIconFiles[i].Resource, path)) {
            ShowError(
                QString(msg::kCannotWriteIcon).arg(QString::fromStdString(path)).toStdString());
            return;
        }
        *iconPaths[i] = path;
    }
    // Reached only when all four icons were written; a null registry leaves them unregistered.
    if (!registration.Registry) return;
    if (const auto error =
            platform::RegisterFileTypes(*registration.Registry, registration.ProgramPath, icons))
        ShowError(*error);
}

void MainFrame::MergeMenu(QWidget* child, QMenu* menu) {
    QAction* action = menuBar()->addMenu(menu);
    merged_.push_back({child, action});
    // Refreshing at once hides the new menu unless its child is already the active one.
    UpdateMergedMenus();
}

void MainFrame::UpdateMergedMenus() {
    const QMdiSubWindow* active = mdiArea_->activeSubWindow();
    for (const MergedMenu& m : merged_)
        if (m.menuAction) m.menuAction->setVisible(active && active->widget() == m.child);
}

void MainFrame::Button1Click() {
    MaximiseAndRaise(AsWidget(Windows().blockWalkWindow));
}
void MainFrame::Button3Click() {
    MaximiseAndRaise(AsWidget(Windows().quantisationWindow));
}
void MainFrame::RLE1Click() {
    MaximiseAndRaise(AsWidget(Windows().rleCompressionWindow));
}
void MainFrame::LZW1Click() {
    MaximiseAndRaise(AsWidget(Windows().lzwWindow));
}
void MainFrame::Button4Click() {
    MaximiseAndRaise(AsWidget(Windows().converterWindow));
}

void MainFrame::showComparison() {
    MaximiseAndRaise(AsWidget(Windows().comparisonWindow));
}

void MainFrame::About1Click() {
    if (AboutBox* about = Windows().aboutBox) platform::ExecModal(*about);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The flag is raised on every close request, even one that is then refused.
    JpegWalkStop() = true;
    // A worker still at work reads the windows' data: the frame closes once it has finished.
    if (platform::BackgroundTasksPending() > 0) {
        event->ignore();
        // The flag keeps repeated close attempts from adding more connections; the single-shot
        // connection calls close again on the next idle signal, which then accepts when nothing is
        // pending.
        if (!closeWhenIdle_) {
            closeWhenIdle_ = true;
            connect(&platform::BackgroundTasks::Instance(), &platform::BackgroundTasks::idle, this,
                    &QWidget::close, Qt::SingleShotConnection);
        }
        return;
    }
    event->accept();
}

}  // namespace kav::gui
