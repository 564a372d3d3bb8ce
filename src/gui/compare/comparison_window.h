#pragma once
// ComparisonWindow: every technique on one picture. A table of sizes, rates, times and error
// measures (as `kav bench` gives them), the rate-distortion curves of JKAV and JPEG with the
// lossless techniques beside them, and the original, decoded and difference pictures of the
// technique chosen in either. The picture is the converter's (taken when it changes, or when
// this window is shown) or one opened here. Everything is computed off the interface thread;
// rows arrive one by one and a change of picture, quality or threshold restarts the run.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/common/file_dialog.h"
#include "gui/compare/comparison_plan.h"
#include "gui/compare/comparison_worker.h"
#include "image/image.h"

class QComboBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTabWidget;

namespace kav::gui {

class BdRateTable;
class BitsView;
class ComparedViews;
class FolderSummaryView;
class RateDistortionChart;
class TechniqueSortModel;
class TechniqueTableModel;

class ComparisonWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonWindow(QWidget* parent = nullptr);

    // Another window's picture (null or empty when there is none), shared: that window replaces
    // it but never changes it; and its file's name, read on the interface thread.
    struct PictureSource {
        std::function<std::shared_ptr<const sImage>()> picture;  // shared, never changed
        std::function<std::string()> name;
    };
    void setPictureSource(PictureSource source);
    // The source's picture has changed: taken at once while this window is shown, otherwise
    // when it is next shown.
    void sourcePictureChanged();

    // Compares picture; name is what the CSV export calls it.
    void setPicture(sImage picture, std::string name);
    void setPicture(std::shared_ptr<const sImage> picture, std::string name);
    bool hasPicture() const { return picture_ != nullptr; }
    const sImage* picture() const { return picture_.get(); }
    // Something is being computed: the table, the curves or a picture of the views.
    bool isComputing() const;

    // Shows technique in the views (when the picture has it) and selects its table row.
    void showTechnique(const techniques::Technique& technique);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What the buttons and the table's copy action do.
    void openPicture();  // "Ouvrir…"
    // "Dossier…": every picture of a chosen folder on the worker, its means in the "Dossier" tab.
    void runFolder();
    // "Exporter le résumé en CSV…": the folder's means, as `kav bench --summary --format csv`.
    void exportSummary();
    void stopRun();      // "Arrêter"
    void exportCsv();    // "Exporter en CSV…"
    void exportChart();  // "Exporter le graphique…"
    // "Exporter les BD-rates en CSV…": the table under the chart, as `kav bench --bd-rate`.
    void exportBdRates();
    void copyRows();  // the selected rows (all when none) to the clipboard

    // The constructor's parts, in the order it calls them.
    void createPages();        // The no-picture message, or the comparison.
    void createStatusLine();   // What is under the cursor, or what was written.
    void layOut();             // The tool bar over the pages, the status line under them.
    void connectWorker();      // The worker's results and the chart's refresh to the window.
    QWidget* createToolBar();  // Picture, quality, threshold and the run's progress.
    void createToolBarControls(QWidget* bar);
    void layOutToolBar(QWidget* bar);
    void connectToolBar();
    QWidget* createComparison();  // Everything below the tool bar, in the order that follows.
    void createTable();           // The results, one row per technique, and their CSV export.
    void createBdRates();         // The BD-rates and their export, under the table.
    QWidget* layOutTablePanel();
    void createChart();  // The rate-distortion chart, its measure and its export.
    QWidget* layOutChartPanel();
    void createLowerTabs();  // The pictures, where the bits go and the folder's means.
    // The table beside the chart, above the lower tabs.
    QWidget* layOutComparison(QWidget* tablePanel, QWidget* chartPanel);

    ComparisonSettings settings() const;
    void takeSourcePicture();
    void restartRun();
    void addResult(const ComparisonJob& job, const techniques::TechniqueResult& result);
    void runFinished();
    void folderProgressed(int done, int total);
    void folderRunEnded(const FolderSummary& summary);
    void showWhatIsMissing();
    void refreshChart();
    void tableRowChosen();
    void choosePoint(const techniques::Technique& technique);  // on the chart
    void selectRow(const techniques::Technique& technique);    // none when it has no row
    void fitTable();
    void fitHeights();
    // The name a save proposes: the picture's file name without its extension, then suffix.
    std::string proposedName(const char* suffix) const;
    // Asks for a file name (its extension added when missing) and writes bytes there, from a
    // worker thread; nullopt when cancelled or refused.
    std::optional<std::string> chooseTarget(platform::FileDialog& dialog,
                                            const std::string& extension);
    void writeInBackground(std::string path, std::function<QByteArray()> bytes);

    QPushButton* openButton;
    QPushButton* folderButton;
    QLabel* pictureLabel;
    QSpinBox* qualityBox;    // 0 ("Défaut") to 100
    QSpinBox* thresholdBox;  // 1 to 9
    QProgressBar* progressBar;
    QPushButton* stopButton;
    QLabel* partialLabel;   // a run stopped before its end: what is missing
    QStackedWidget* pages;  // the no-picture message, or the comparison
    QLabel* noPictureLabel;
    QTableView* table;
    TechniqueTableModel* tableModel;
    TechniqueSortModel* sortModel;
    QPushButton* exportCsvButton;
    QComboBox* measureBox;  // PSNR or SSIM
    RateDistortionChart* chart;
    BdRateTable* bdRateTable;  // under the chart
    QPushButton* exportBdRatesButton;
    QPushButton* exportChartButton;
    ComparedViews* views;
    BitsView* bitsView;             // "Où vont les bits", beside the views
    FolderSummaryView* folderView;  // "Dossier", beside the views
    QTabWidget* lowerTabs;          // the views, where the bits go, and the folder's means
    QLabel* statusLine;
    platform::FileDialog openDialog;
    platform::FileDialog folderDialog;
    platform::FileDialog csvDialog;
    platform::FileDialog chartDialog;

    PictureSource source_;
    bool sourceChanged_ = true;  // the source's picture has not been taken since it changed
    bool shownBefore_ = false;
    QSplitter* topSplitter_;      // the table beside the chart
    bool splitterMoved_ = false;  // by the user: the table's width is theirs
    int tableWidth_ = 0;          // the width the table was given, kept across runs
    QSplitter* allSplitter_;      // the table and the chart above the pictures
    QLayout* underTable_;         // the BD-rates and the export buttons
    bool heightMoved_ = false;    // by the user: the upper half's height is theirs
    std::shared_ptr<const sImage> picture_;
    std::string pictureName_;
    ComparisonResults results_;
    ComparisonWorker worker_;
    QTimer chartTimer_;  // a chart refresh to come
    int writes_ = 0;     // exports being written
    int reads_ = 0;      // pictures being opened
    bool folderRunning_ = false;
};

}  // namespace kav::gui
