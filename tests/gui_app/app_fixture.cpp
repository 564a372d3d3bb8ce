/*
 * Builds the workbench of one test inside a temporary directory and stops it at the end. Its modal
 * runner reads each information dialog's table into infos and hands every other modal dialog to
 * otherDialogs. The helpers below find the converter's picture and scroll bars by object name,
 * check scrolling and write bitmaps.
 */
#include "app_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <filesystem>

#include "gui/common/desktop_registry.h"
#include "gui/common/image_control.h"
#include "gui/converter/image_info_dialog.h"
#include "image/bitmap.h"

namespace kav::test {

AppFixture::AppFixture(const std::string& commandLineFile, const std::string& iconFolder)
    : runner_([this](QDialog& dialog) {
          // Each row of the table named SG is taken as (label, value); a row with no value cell
          // gets an empty value.
          if (auto* infos = qobject_cast<gui::ImageInfoDialog*>(&dialog)) {
              ShownInfo rows;
              const QTableWidget* table = Child<QTableWidget>(infos, "SG");
              for (int r = 0; r < table->rowCount(); ++r)
                  rows.emplace_back(
                      table->item(r, 0)->text().toStdString(),
                      table->item(r, 1) ? table->item(r, 1)->text().toStdString() : "");
              this->infos.push_back(rows);
              // The dialog is closed from here, and its own result is returned as the result of
              // the modal run.
              infos->acknowledge();
              return infos->result();
          }
          // When otherDialogs is not set, every other dialog is rejected.
          return otherDialogs ? otherDialogs(dialog) : int(QDialog::Rejected);
      }) {
    // A program path with spaces, as the open command must survive it.
    programPath = dir.File("mon dossier/kav-studio");
    // The folder is created so that the program path really exists with its space in it.
    std::filesystem::create_directories(dir.Path() / "mon dossier");
    options.ProgramPath = programPath;
    options.CommandLineFile = commandLineFile;
    options.DataHome = dir.File("data");
    // An empty iconFolder puts the icons under the data folder.
    options.IconFolder = iconFolder.empty() ? dir.File("data/kav/icons") : iconFolder;
    desktop = std::make_unique<platform::DesktopRegistry>(options.DataHome);
    // The tee records each registry write before forwarding it to the desktop registry.
    registry = std::make_unique<TeeRegistry>(*desktop);
    options.Registry = registry.get();
    // The start comes in the body, after every member including runner_ is built, so the dialogs
    // shown at start are already answered.
    shell.Start(options);
}

AppFixture::~AppFixture() {
    // The stop comes in the body, so it runs before runner_ and the other members are destroyed.
    shell.Stop();
}

void AppFixture::Restart() {
    shell.Stop();
    // The entries are cleared so that after the restart they hold only the writes of the second
    // start.
    registry->entries.clear();
    shell.Start(options);
}

gui::ImageControl* PictureView(const QWidget* converter) {
    return Child<gui::ImageControl>(converter, "ImageAff");
}
QScrollBar* HorizontalBar(const QWidget* converter) {
    return Child<QScrollBar>(converter, "ScrollBar1");
}
QScrollBar* VerticalBar(const QWidget* converter) {
    return Child<QScrollBar>(converter, "ScrollBar2");
}

bool ScrollsToFarCorner(QScrollArea& scroll) {
    scroll.horizontalScrollBar()->setValue(scroll.horizontalScrollBar()->maximum());
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    const QWidget* held = scroll.widget();
    const QRect seen = scroll.viewport()->rect();
    // The held widget's geometry is in viewport coordinates, so its bottom-right corner lying
    // inside the viewport rectangle means the far corner is in view. With no widget the result is
    // false.
    return held && seen.contains(held->geometry().bottomRight());
}

void WriteBitmap(const std::string& path, const sImage& image) {
    // A failed write throws, which ends the test with the path in the message.
    if (!SaveBitmap(path, image)) throw std::runtime_error("cannot write " + path);
}

}  // namespace kav::test
