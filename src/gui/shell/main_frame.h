#pragma once
// MainFrame: the main frame. A multi-document window whose children are the workbenches, with
// the "Aller à" menu; a child may merge a menu of its own beside it while it is active. Its
// creation writes the four icon files and registers the file types.
#include <QMainWindow>
#include <string>

#include "gui/common/busy_host.h"
#include "gui/common/menu_host.h"
#include "platform/registration.h"

class QMdiArea;
class QMenu;

namespace kav::gui {

struct RegistrationSettings {
    std::string ProgramPath;                 // the running program, for the open command
    std::string IconFolder;                  // where the four icon files are written
    platform::Registry* Registry = nullptr;  // where the sixteen values go; null registers nothing
};

// The four icon files, in the order they are written: resource name and file name.
struct IconFile {
    const char* Resource;
    const char* FileName;
};
inline constexpr IconFile kIconFiles[] = {
    {":/kav/icons/iconLZW.ico", "iconLZW.ico"},
    {":/kav/icons/iconRLE.ico", "iconRLE.ico"},
    {":/kav/icons/iconJPG.ico", "iconJPG.ico"},
    {":/kav/icons/iconPRD.ico", "iconPRD.ico"},
};

// The windows that "Aller à" brings to the front, one entry each.
enum class GoTo { BlockWalk, Quantisation, Rle, Lzw, Converter, Comparison };

// The frame holds the windows; the shell connects its menu's requests to them.
class MainFrame : public QMainWindow, public BusyHost, public MenuHost {
    Q_OBJECT
  public:
    explicit MainFrame(const RegistrationSettings& registration);

    QMdiArea* MdiArea() const { return mdiArea_; }
    // Shows menu beside "Aller à" whichever child is active: its actions and keys are the
    // frame's own.
    void AddMenu(QMenu* menu) override;

    // Shows the frame where it was when the user last closed it (size, place, maximised), or
    // at its own size in the middle of the screen the first time.
    void ShowAtRememberedPlace();

    // The progress window of the windows' long work.
    void setProgressWindow(ProgressWindow* progress) { progress_ = progress; }
    QWidget* BusyFrame() override { return this; }
    ProgressWindow* BusyProgress() override { return progress_; }
    QMdiArea* BusyChildArea() override { return mdiArea_; }

    // Brings every child window that is neither maximised nor minimised back inside the
    // frame's area, no larger than that area (its content scrolls).
    void KeepChildrenInside();

  signals:
    // The user asked to close the frame, before it checks for work still running.
    void closing();
    // An entry of "Aller à" asks for its window in front.
    void goToAsked(kav::gui::GoTo window);
    // "A propos".
    void aboutAsked();

  protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WriteIconsAndRegister(const RegistrationSettings& registration);
    void CreateMenus();
    void ActivateFrontChild();  // when none is active
    void RememberPlace();
    QRect Place() const;  // where the frame is when not maximised

    QMdiArea* mdiArea_;
    ProgressWindow* progress_ = nullptr;
    bool closeWhenIdle_ = false;  // a close asked while background work ran
    QRect shownGeometry_;         // the place the frame was shown at, to write only a change
    bool shownMaximised_ = false;
};

}  // namespace kav::gui
