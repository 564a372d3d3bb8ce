#include "gui/shell/main_frame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <optional>

#include "gui/common/background_task.h"
#include "gui/common/language_menu.h"
#include "gui/common/mdi_child.h"
#include "gui/common/messages.h"
#include "gui/common/modal.h"
#include "gui/common/translation.h"
#include "gui/compare/messages.h"
#include "platform/binary_file.h"
#include "platform/messages.h"

// The icons live in a static library, whose resources are only linked in when asked for.
static void InitIconResources() {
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
    return out.IsOpen() &&
           out.Write({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      std::size_t(bytes.size())}) &&
           out.Commit();
}

constexpr const char* kGeometryKey = "frame/geometry";
constexpr const char* kMaximisedKey = "frame/maximised";

}  // namespace

MainFrame::MainFrame(const RegistrationSettings& registration) : mdiArea_(new QMdiArea(this)) {
    setObjectName("fmAccueil");  // the design's name of this window
    setWindowTitle(Tr(msg::kAppTitle));
    setCentralWidget(mdiArea_);
    CreateMenus();
    resize(685, 554);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    WriteIconsAndRegister(registration);
}

void MainFrame::ShowAtRememberedPlace() {
    QSettings settings;
    const QRect saved = settings.value(kGeometryKey).toRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A place that is no longer on the screen (another monitor, a smaller screen) is forgotten.
    if (saved.isValid() && (!screen || screen->availableVirtualGeometry().intersects(saved)))
        setGeometry(saved);
    if (settings.value(kMaximisedKey, false).toBool())
        showMaximized();
    else
        show();
    shownGeometry_ = Place();
    shownMaximised_ = isMaximized();
}

QRect MainFrame::Place() const {
    return normalGeometry().isValid() ? normalGeometry() : geometry();
}

// Written only when the place differs from the one the frame was shown at.
void MainFrame::RememberPlace() {
    const QRect place = Place();
    if (place == shownGeometry_ && isMaximized() == shownMaximised_) return;
    QSettings settings;
    settings.setValue(kGeometryKey, place);
    settings.setValue(kMaximisedKey, isMaximized());
}

void MainFrame::CreateMenus() {
    // The menu's title carries a mnemonic (Alt+A); its entries Alt+1 to Alt+5, F1 the about box.
    QMenu* goToMenu = menuBar()->addMenu(QString("&") + Tr(msg::kMenuAllerA));
    goToMenu->setObjectName("miAllerA");
    struct Entry {
        const char* text;
        const char* designName;
        QKeySequence keys;
        std::optional<GoTo> window;  // none for "A propos"
    };
    const Entry entries[] = {
        {msg::kMenuEssais1, "miEssais1", QKeySequence(Qt::ALT | Qt::Key_1), GoTo::BlockWalk},
        {msg::kMenuEssais2, "miEssais2", QKeySequence(Qt::ALT | Qt::Key_2), GoTo::Quantisation},
        {msg::kMenuRLE, "miRLE", QKeySequence(Qt::ALT | Qt::Key_3), GoTo::Rle},
        {msg::kMenuLZW, "miLZW", QKeySequence(Qt::ALT | Qt::Key_4), GoTo::Lzw},
        {msg::kMenuFichiers, "miFichiers", QKeySequence(Qt::ALT | Qt::Key_5), GoTo::Converter},
        {compare_msg::kMenuEntry, "comparisonAction", QKeySequence(Qt::ALT | Qt::Key_6),
         GoTo::Comparison},
        {msg::kMenuAPropos, "miAPropos", QKeySequence(Qt::Key_F1), std::nullopt},
    };
    for (const Entry& e : entries) {
        if (!e.window) goToMenu->addSeparator();
        QAction* action = goToMenu->addAction(Tr(e.text));
        action->setObjectName(e.designName);
        action->setShortcut(e.keys);
        // The keys work whichever child window has the focus.
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (e.window)
            connect(action, &QAction::triggered, this,
                    [this, window = *e.window] { emit goToAsked(window); });
        else
            connect(action, &QAction::triggered, this, &MainFrame::aboutAsked);
    }
    menuBar()->addMenu(platform::NewLanguageMenu(this));
}

// Icon files first, then the sixteen registry values; the first failure shows one error box
// and skips the rest, and start-up goes on.
void MainFrame::WriteIconsAndRegister(const RegistrationSettings& registration) {
    InitIconResources();
    platform::FileTypeIcons icons;
    std::string* iconPaths[] = {&icons.LZW, &icons.RLE, &icons.JPG, &icons.PRD};
    QDir().mkpath(QString::fromStdString(registration.IconFolder));
    for (std::size_t i = 0; i < std::size(kIconFiles); ++i) {
        const std::string path = QDir(QString::fromStdString(registration.IconFolder))
                                     .filePath(kIconFiles[i].FileName)
                                     .toStdString();
        if (!WriteIconFile(kIconFiles[i].Resource, path)) {
            ShowError(Tr(msg::kCannotWriteIcon).arg(QString::fromStdString(path)).toStdString());
            return;
        }
        *iconPaths[i] = path;
    }
    if (!registration.Registry) return;
    if (const auto error =
            platform::RegisterFileTypes(*registration.Registry, registration.ProgramPath, icons))
        ShowError(*error);
}

void MainFrame::AddMenu(QMenu* menu) {
    // Before the language menu, which stays last.
    const auto* language = findChild<QMenu*>("languageMenu", Qt::FindDirectChildrenOnly);
    menuBar()->insertMenu(language ? language->menuAction() : nullptr, menu);
}

void MainFrame::KeepChildrenInside() {
    const QRect area = mdiArea_->viewport()->rect();
    if (area.isEmpty()) return;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized()) continue;
        QRect place = sub->geometry();
        place.setSize(place.size().boundedTo(area.size()));
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
        place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
        if (place != sub->geometry()) sub->setGeometry(place);
    }
}

// A child that hides (closed by the user) lets the others show in their normal state: they
// are brought inside the area once the multi-document area has placed them, and the one in
// front becomes active when the area left none active.
bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && qobject_cast<QMdiSubWindow*>(watched))
        QMetaObject::invokeMethod(
            this,
            [this] {
                KeepChildrenInside();
                ActivateFrontChild();
            },
            Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::ActivateFrontChild() {
    if (mdiArea_->activeSubWindow()) return;
    const QList<QMdiSubWindow*> stack = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto sub = stack.rbegin(); sub != stack.rend(); ++sub)
        if ((*sub)->isVisible()) return mdiArea_->setActiveSubWindow(*sub);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    emit closing();
    // A worker still at work reads the windows' data: the frame closes once it has finished.
    if (platform::BackgroundTasksPending() > 0) {
        event->ignore();
        if (!closeWhenIdle_) {
            closeWhenIdle_ = true;
            connect(&platform::BackgroundTasks::Instance(), &platform::BackgroundTasks::idle, this,
                    &QWidget::close, Qt::SingleShotConnection);
        }
        return;
    }
    RememberPlace();
    event->accept();
}

}  // namespace kav::gui
