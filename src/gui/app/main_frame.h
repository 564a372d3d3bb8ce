#pragma once
// MainFrame: the main frame. A multi-document window whose children are the workbenches, with
// the "Aller à" menu; a child may merge a menu of its own beside it while it is active. Its
// creation writes the four icon files and registers the file types.
#include <QMainWindow>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/registration.h"

class QMdiArea;
class QMenu;
class QAction;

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

class MainFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainFrame(const RegistrationSettings& registration);
    ~MainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    // Shows menu beside "Aller à" while child is the active child window.
    void MergeMenu(QWidget* child, QMenu* menu);

    QMenu* miAllerA;
    QAction* miEssais1;
    QAction* miEssais2;
    QAction* miRLE;
    QAction* miLZW;
    QAction* miFichiers;
    QAction* comparisonAction;  // "Comparaison" (Alt+6)
    QAction* miAPropos;

    void Button1Click();  // "Essais JPEG 1"
    void Button3Click();  // "Essais JPEG 2"
    void RLE1Click();
    void LZW1Click();
    void Button4Click();  // "Fichiers"
    void showComparison();
    void About1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose

  private:
    void FormCreate(const RegistrationSettings& registration);
    void CreateMenus();
    void UpdateMergedMenus();

    struct MergedMenu {
        QWidget* child;
        QPointer<QAction> menuAction;
    };
    QMdiArea* mdiArea_;
    bool closeWhenIdle_ = false;  // a close asked while background work ran
    std::vector<MergedMenu> merged_;
};

}  // namespace kav::gui
