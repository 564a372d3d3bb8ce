#pragma once
// RleResultsWindow: the RLE results window, shown modally by RleCompressionWindow. Runs the
// horizontal and the vertical encoder on RleCompressionWindow's source image, one pass after the
// other on a worker thread, shows for each the time taken, the size, the compression ratio and
// the gain as soon as it has finished, and saves either result as an RKAV file.
#include <QDialog>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/common/file_dialog.h"
#include "gui/rle/rle_windows.h"
#include "image/image.h"
#include "rle/trle.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kav::gui {

class BusyScope;

// One result group: its rows, its bar and its Save button beside it.
struct RleResultRows {
    QGroupBox* group = nullptr;
    QLabel* timeValue = nullptr;
    QLabel* sizeValue = nullptr;
    QLabel* ratioValue = nullptr;
    QLabel* gainValue = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* saveButton = nullptr;
};

class RleResultsWindow : public QDialog {
    Q_OBJECT
  public:
    // Lets this window reach the other windows of run-length coding.
    void join(const RleWindows& family) { family_ = family; }
    explicit RleResultsWindow(QWidget* parent = nullptr);
    ~RleResultsWindow() override;

    // The name the save dialog proposes next (the converter's "save as RKAV" target).
    void proposeSaveName(const std::string& name);
    // The results, kept from one compression to the next until overwritten.
    const TRLE& horizontalResult() const { return horizontalResult_; }
    const TRLE& verticalResult() const { return verticalResult_; }

    // Shows the window modally for the user (nothing else of the workbench takes input while it
    // is up) and returns at once; the compression starts by itself when asked to.
    void showModal();
    // True from the start of a compression until its last pass is on show.
    bool Compressing() const { return compressing_; }

    // Whole milliseconds of an elapsed time, as a decimal text.
    static std::string IntervalText(std::chrono::steady_clock::duration elapsed);
    // The ratio (compressed over source, in percent) and the gain (its complement) with three
    // decimals and the default locale's separators, each followed by " %"; a negative gain
    // reads "RLE inefficace".
    struct RatioAndGain {
        QString ratio;
        QString gain;
    };
    static RatioAndGain ComputeRatioAndGain(std::int64_t sourceSize, std::int64_t compressedSize);

  public slots:
    void compressAgain();
    void saveHorizontal();
    void saveVertical();

  signals:
    // A pass's results are on show.
    void passShown();
    // The last pass of a compression is on show.
    void compressionFinished();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Pass;
    // The constructor's parts, in the order it calls them.
    void createSourceGroup(QGridLayout* layout);   // the source's four values and the restart
    void createResultGroups(QGridLayout* layout);  // one group a direction, its Save beside it
    void connectControls();                        // each button to what it does
    // What every showing does: the results cleared, the source described, the groups enabled
    // by the options, and the compression started when "Démarrage automatique" is checked.
    void prepare();
    // Compresses RleCompressionWindow's source image in the directions chosen; nothing without
    // one, nor while a compression is under way.
    void compress();
    void clearResults();
    void ShowSource();
    void RunPasses(std::vector<Pass> passes);
    void SaveResult(const TRLE& result, QPushButton* button);

    QLabel* sourceHeightValue_;
    QLabel* sourceWidthValue_;
    QLabel* sourceColoursValue_;
    QLabel* sourceSizeValue_;
    QPushButton* restartButton_;  // picture only: compresses again
    RleResultRows horizontal_;
    RleResultRows vertical_;
    // "Affilée" and "Carrés": shown, disabled, never computed.
    RleResultRows joined_;
    RleResultRows squares_;
    platform::FileDialog saveDialog_;
    TRLE horizontalResult_;
    TRLE verticalResult_;

    bool compressing_ = false;
    std::shared_ptr<BusyScope> busy_;  // the workbench kept from other work while passes run
    RleWindows family_;
};

}  // namespace kav::gui
