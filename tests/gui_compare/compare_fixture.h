#pragma once
// A comparison window shown offscreen for one test, its file dialogs answered by the test and
// its messages recorded; and `kav bench`'s own rows for the same picture, to hold it to.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "gui/common/file_dialog.h"
#include "gui/compare/bd_rate_table.h"
#include "gui/compare/bits_view.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/comparison_window.h"
#include "gui/compare/folder_summary_view.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/rate_distortion_chart.h"
#include "gui/compare/technique_table_model.h"
#include "image/image.h"
#include "support/find_child.h"
#include "support/test_support.h"

namespace kav::test {

// The table's rows: one for each technique, the lossy ones at the chosen quality.
inline const int kTableRows = int(techniques::AllFamilies().size());

class ComparisonFixture {
  public:
    ComparisonFixture();
    ~ComparisonFixture();

    // Writes picture as a bitmap named name and returns its path.
    std::string WriteBitmap(const std::string& name, const sImage& picture);
    // Opens path through "Ouvrir…"; false when the window did not settle in time.
    bool Open(const std::string& path);
    // Waits until nothing is computed any more; false when that took too long.
    bool WaitUntilIdle();
    // The table's row named name (as the model holds it), -1 when absent.
    int RowNamed(const std::string& name) const;

    // The window's controls, found by their names.
    QPushButton* OpenButton() const { return Child<QPushButton>(window.get(), "openButton"); }
    QPushButton* FolderButton() const { return Child<QPushButton>(window.get(), "folderButton"); }
    QLabel* PictureLabel() const { return Child<QLabel>(window.get(), "pictureLabel"); }
    QSpinBox* QualityBox() const { return Child<QSpinBox>(window.get(), "qualityBox"); }
    QSpinBox* ThresholdBox() const { return Child<QSpinBox>(window.get(), "thresholdBox"); }
    QProgressBar* ProgressBar() const { return Child<QProgressBar>(window.get(), "progressBar"); }
    QPushButton* StopButton() const { return Child<QPushButton>(window.get(), "stopButton"); }
    QLabel* PartialLabel() const { return Child<QLabel>(window.get(), "partialLabel"); }
    QStackedWidget* Pages() const { return Child<QStackedWidget>(window.get(), "pages"); }
    QLabel* NoPictureLabel() const { return Child<QLabel>(window.get(), "noPictureLabel"); }
    QTableView* Table() const { return Child<QTableView>(window.get(), "comparisonTable"); }
    gui::TechniqueTableModel* TableModel() const {
        return Child<gui::TechniqueTableModel>(window.get(), "tableModel");
    }
    gui::TechniqueSortModel* SortModel() const {
        return Child<gui::TechniqueSortModel>(window.get(), "sortModel");
    }
    QPushButton* ExportCsvButton() const {
        return Child<QPushButton>(window.get(), "exportCsvButton");
    }
    QComboBox* MeasureBox() const { return Child<QComboBox>(window.get(), "measureBox"); }
    gui::RateDistortionChart* Chart() const {
        return Child<gui::RateDistortionChart>(window.get(), "rateDistortionChart");
    }
    gui::BdRateTable* BdRateTable() const {
        return Child<gui::BdRateTable>(window.get(), "bdRateTable");
    }
    QPushButton* ExportBdRatesButton() const {
        return Child<QPushButton>(window.get(), "exportBdRatesButton");
    }
    QPushButton* ExportChartButton() const {
        return Child<QPushButton>(window.get(), "exportChartButton");
    }
    gui::ComparedViews* Views() const {
        return Child<gui::ComparedViews>(window.get(), "comparedViews");
    }
    gui::BitsView* BitsView() const { return Child<gui::BitsView>(window.get(), "bitsView"); }
    gui::FolderSummaryView* FolderView() const {
        return Child<gui::FolderSummaryView>(window.get(), "folderSummaryView");
    }
    QTabWidget* LowerTabs() const { return Child<QTabWidget>(window.get(), "lowerTabs"); }
    QLabel* StatusLine() const { return Child<QLabel>(window.get(), "statusLine"); }
    // The picture views' parts.
    gui::SharedViewport* Viewport() const {
        return Child<gui::SharedViewport>(window.get(), "sharedViewport");
    }
    gui::PictureView* OriginalView() const {
        return Child<gui::PictureView>(window.get(), "originalView");
    }
    gui::PictureView* DecodedView() const {
        return Child<gui::PictureView>(window.get(), "decodedView");
    }
    gui::PictureView* DifferenceView() const {
        return Child<gui::PictureView>(window.get(), "differenceView");
    }
    QLabel* DecodedCaption() const { return Child<QLabel>(window.get(), "decodedCaption"); }
    QLabel* DifferenceCaption() const { return Child<QLabel>(window.get(), "differenceCaption"); }
    QSlider* GainSlider() const { return Child<QSlider>(window.get(), "gainSlider"); }
    QLabel* GainLabel() const { return Child<QLabel>(window.get(), "gainLabel"); }
    QCheckBox* HeatMapBox() const { return Child<QCheckBox>(window.get(), "heatMapBox"); }
    QPushButton* FitButton() const { return Child<QPushButton>(window.get(), "fitButton"); }
    QPushButton* ActualSizeButton() const {
        return Child<QPushButton>(window.get(), "actualSizeButton");
    }
    QLabel* ZoomLabel() const { return Child<QLabel>(window.get(), "zoomLabel"); }
    // Where the bits go: its parts.
    QLabel* MapCaption() const { return Child<QLabel>(window.get(), "bitsMapCaption"); }
    gui::PictureView* MapView() const {
        return Child<gui::PictureView>(window.get(), "bitsMapView");
    }
    QLabel* InsideCaption() const { return Child<QLabel>(window.get(), "bitsInsideCaption"); }
    gui::PictureView* InsideView() const {
        return Child<gui::PictureView>(window.get(), "bitsInsideView");
    }
    QLabel* ChartLabel() const { return Child<QLabel>(window.get(), "bitsChart"); }
    QLabel* SummaryLabel() const { return Child<QLabel>(window.get(), "bitsSummary"); }
    // The folder's means: its parts.
    QLabel* HeadingLabel() const { return Child<QLabel>(window.get(), "folderHeadingLabel"); }
    QTableWidget* SummaryTable() const {
        return Child<QTableWidget>(window.get(), "folderSummaryTable");
    }
    QLabel* SkippedLabel() const { return Child<QLabel>(window.get(), "folderSkippedLabel"); }
    QPushButton* ExportSummaryButton() const {
        return Child<QPushButton>(window.get(), "exportSummaryButton");
    }

    TempDir dir;
    MessageRecorder messages;
    platform::ScopedFileDialogAnswers dialogs;
    std::unique_ptr<gui::ComparisonWindow> window;
};

// `kav bench` on path: its JSON objects, one per technique.
std::vector<QJsonObject> BenchJson(const std::string& path, const std::string& quality,
                                   int threshold);
// `kav bench --format csv` on path, its lines.
std::vector<std::string> BenchCsvLines(const std::string& path, const std::string& quality,
                                       int threshold);
// `kav bench FOLDER --summary --format csv`: its summary's table, header first.
std::vector<std::string> BenchSummaryCsvLines(const std::string& folder, int threshold);
// The text's lines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace kav::test
