#pragma once
// The whole application started for one test, its folders in a temporary directory, its file
// dialogs answered by the test, its modal dialogs answered by `modal` and its messages
// recorded; and helpers to drive the block walk.
#include <QColorDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <functional>
#include <string>

#include "gui/common/file_dialog.h"
#include "gui/common/image_control.h"
#include "gui/common/modal.h"
#include "gui/workbench/block_grid.h"
#include "gui/workbench/block_overview.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "gui/workbench/zoom_window.h"
#include "image/image.h"
#include "platform/registration.h"
#include "support/find_child.h"
#include "support/running_shell.h"
#include "support/test_support.h"

class QDialog;

namespace kav::test {

class Workbench {
  public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    gui::BlockWalkWindow& Tests() const;
    gui::QuantisationWindow& Essais() const;
    // Writes image as a bitmap in the test's folder and returns its path.
    std::string Bitmap(const std::string& name, const sImage& image) const;

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::function<int(QDialog&)> modal;  // answers modal dialogs; rejects when empty

  private:
    class QuietRegistry : public platform::Registry {
      public:
        bool WriteDefaultValue(const std::string&, const std::string&, std::string&) override {
            return true;
        }
    };
    QuietRegistry registry_;
    platform::ScopedModalRunner runner_;
    RunningShell shell_;
};

// The controls of "Essais JPEG 1", found by their names.
struct BlockWalkControls {
    explicit BlockWalkControls(const gui::BlockWalkWindow& window) : window(window) {}
    const gui::BlockWalkWindow& window;
    QPushButton* const openButton = Child<QPushButton>(&window, "btnOuvrir");
    QPushButton* const nextButton = Child<QPushButton>(&window, "btnSuivant");
    QPushButton* const stopButton = Child<QPushButton>(&window, "btnArreter");
    QPushButton* const dctButton = Child<QPushButton>(&window, "btnDCT");
    QPushButton* const quantiseButton = Child<QPushButton>(&window, "btnQuant");
    QLineEdit* const tableFactorEdit = Child<QLineEdit>(&window, "Edit10");
    QPushButton* const autoTableButton = Child<QPushButton>(&window, "btnQuAuto");
    QPushButton* const dequantiseButton = Child<QPushButton>(&window, "btnDequant");
    QPushButton* const inverseDctButton = Child<QPushButton>(&window, "btnIDCT");
    gui::BlockGrid* const pixelGrid = Child<gui::BlockGrid>(&window, "StringGrid1");
    gui::BlockGrid* const dctGrid = Child<gui::BlockGrid>(&window, "StringGrid2");
    gui::BlockGrid* const divisorGrid = Child<gui::BlockGrid>(&window, "StringGrid3");
    gui::BlockGrid* const quantisedGrid = Child<gui::BlockGrid>(&window, "StringGrid4");
    gui::BlockGrid* const dequantisedGrid = Child<gui::BlockGrid>(&window, "StringGrid5");
    gui::BlockGrid* const rebuiltGrid = Child<gui::BlockGrid>(&window, "StringGrid6");
    gui::ImageControl* const blockPicture = Child<gui::ImageControl>(&window, "Image1");
    gui::BlockOverview* const overview = Child<gui::BlockOverview>(&window, "overview");
    QLabel* const positionLabel = Child<QLabel>(&window, "positionLabel");
    QLabel* const staleLabel = Child<QLabel>(&window, "staleLabel");
    QGroupBox* const colourGroup = Child<QGroupBox>(&window, "GroupBox1");
    QLineEdit* const redEdit = Child<QLineEdit>(&window, "Edit3");
    QLineEdit* const greenEdit = Child<QLineEdit>(&window, "Edit4");
    QLineEdit* const blueEdit = Child<QLineEdit>(&window, "Edit5");
    QPushButton* const pickColourButton = Child<QPushButton>(&window, "btnChargerLC");
    QColorDialog* const colourDialog = Child<QColorDialog>(&window, "ColorDialog1");
    QPushButton* const convertColourButton = Child<QPushButton>(&window, "btnTransfoLC");
    QLineEdit* const yEdit = Child<QLineEdit>(&window, "Edit6");
    QLineEdit* const cbEdit = Child<QLineEdit>(&window, "Edit7");
    QLineEdit* const crEdit = Child<QLineEdit>(&window, "Edit8");
    QLineEdit* const rebuiltRedEdit = Child<QLineEdit>(&window, "Edit1");
    QLineEdit* const rebuiltGreenEdit = Child<QLineEdit>(&window, "Edit2");
    QLineEdit* const rebuiltBlueEdit = Child<QLineEdit>(&window, "Edit9");
    QPushButton* const eqmButton = Child<QPushButton>(&window, "Button1");
};

// The controls of "Essais JPEG 2", found by their names.
struct QuantisationControls {
    explicit QuantisationControls(const gui::QuantisationWindow& window) : window(window) {}
    const gui::QuantisationWindow& window;
    QWidget* const picturePanel = Child<QWidget>(&window, "Panel2");
    gui::ImageControl* const sourcePicture = Child<gui::ImageControl>(&window, "Image1");
    gui::ImageControl* const treatedPicture = Child<gui::ImageControl>(&window, "Image2");
    QWidget* const controlPanel = Child<QWidget>(&window, "Panel1");
    QPushButton* const openButton = Child<QPushButton>(&window, "Button6");
    QPushButton* const zoomButton = Child<QPushButton>(&window, "Button7");
    QLineEdit* const zoomFactorEdit = Child<QLineEdit>(&window, "Edit3");
    QGroupBox* const quantisationGroup = Child<QGroupBox>(&window, "GroupBox1");
    QLabel* const luminanceLabel = Child<QLabel>(&window, "Label1");
    QLineEdit* const luminanceFactorEdit = Child<QLineEdit>(&window, "Edit1");
    QPushButton* const luminanceTableButton = Child<QPushButton>(&window, "Button2");
    gui::BlockGrid* const luminanceGrid = Child<gui::BlockGrid>(&window, "StringGrid1");
    QLabel* const chrominanceLabel = Child<QLabel>(&window, "Label2");
    QLineEdit* const chrominanceFactorEdit = Child<QLineEdit>(&window, "Edit2");
    QPushButton* const chrominanceTableButton = Child<QPushButton>(&window, "Button3");
    gui::BlockGrid* const chrominanceGrid = Child<gui::BlockGrid>(&window, "StringGrid2");
    QPushButton* const quantiseButton = Child<QPushButton>(&window, "Button5");
    QGroupBox* const subsamplingGroup = Child<QGroupBox>(&window, "GroupBox2");
    QPushButton* const subsampleBothButton = Child<QPushButton>(&window, "Button1");
    QPushButton* const subsampleLuminanceButton = Child<QPushButton>(&window, "Button8");
    QPushButton* const subsampleChrominanceButton = Child<QPushButton>(&window, "Button9");
    QLabel* const scaleLabel = Child<QLabel>(&window, "Label3");
    QLineEdit* const scaleEdit = Child<QLineEdit>(&window, "Edit5");
};

// The zoom window's panes and their splitter, found by their names.
struct ZoomControls {
    explicit ZoomControls(const gui::ZoomWindow& window) : window(window) {}
    const gui::ZoomWindow& window;
    gui::ImageControl* const leftPane = Child<gui::ImageControl>(&window, "Image1");
    gui::ImageControl* const rightPane = Child<gui::ImageControl>(&window, "Image2");
    QSplitter* const splitter = Child<QSplitter>(&window, "Splitter1");
};

// The filter of the file dialog that button opens; the dialog is cancelled. Empty when the
// button opened none.
std::string DialogFilter(Workbench& app, QPushButton* button);

// Runs action(x0, y0) each time the walk of window shows a block and waits for "suivant".
// A watchdog stops the walk if it is still waiting after a few seconds, so that a faulty test
// ends instead of hanging; Fired() tells whether it had to.
class WalkDriver {
  public:
    WalkDriver(gui::BlockWalkWindow& window, std::function<void(int x0, int y0)> action);
    ~WalkDriver();
    bool Fired() const { return fired_; }

  private:
    QMetaObject::Connection connection_;
    QTimer watchdog_;
    bool fired_ = false;
};

// Waits until the background work is done and the walk of window has ended; false when it is
// still on after the timeout.
[[nodiscard]] bool WaitForWalkEnd(const gui::BlockWalkWindow& window, int timeoutMs = 20000);

// Writes image as a PNG picture at path; false when it could not.
bool SavePng(const std::string& path, const sImage& image);

// The colour at (x, y) of a picture.
TColor PixelAt(const QImage& image, int x, int y);

// A picture of solid colour.
sImage SolidImage(std::int32_t width, std::int32_t height, TColor colour);

}  // namespace kav::test
