#include "gui/compare/comparison_window.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/background_task.h"
#include "gui/common/file_names.h"
#include "gui/common/messages.h"
#include "gui/common/modal.h"
#include "gui/common/translation.h"
#include "gui/compare/bd_rate_table.h"
#include "gui/compare/bits_view.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/folder_summary_view.h"
#include "gui/compare/messages.h"
#include "gui/compare/picture_file.h"
#include "gui/compare/rate_distortion_chart.h"
#include "gui/compare/technique_table_model.h"
#include "platform/binary_file.h"
#include "platform/messages.h"
#include "techniques/bd_rate_report.h"

namespace kav::gui {

using techniques::Technique;
using techniques::TechniqueResult;
namespace text = compare_msg;

namespace {

constexpr std::int32_t kStartQuality = 80;

QLabel* BuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(Tr(text), parent);
    label->setBuddy(buddy);
    return label;
}

// True when name may be written: it is the name the dialog asked about (chosen), or no file
// has it, or the user agrees to replace that file.
bool MayWrite(const std::string& chosen, const std::string& name, QWidget* parent) {
    if (name == chosen || !QFileInfo::exists(QString::fromStdString(name))) return true;
    return platform::AskYesNo(Tr(msg::kReplaceFile).arg(QString::fromStdString(name)).toStdString(),
                              parent);
}

// A table, a chart and three pictures want this much room.
constexpr QSize kRoomWanted(1280, 920);

// Grows a top-level window that is smaller than wanted, as far as its screen allows, and keeps
// it on the screen. A maximised window, or one already large enough, stays as it is.
void GrowWindowFor(QWidget* window, QSize wanted) {
    if (!window || window->isMaximized() || window->isFullScreen() || !window->screen()) return;
    const QRect screen = window->screen()->availableGeometry();
    const QSize size = wanted.boundedTo(screen.size() - QSize(16, 48)).expandedTo(window->size());
    if (size == window->size()) return;
    window->resize(size);
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen.center());
    window->move(frame.topLeft());
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent)
    : QWidget(parent),
      openDialog(platform::FileDialogKind::Open, PictureFileFilter(), TrStd(text::kOpenTitle)),
      folderDialog(platform::FileDialogKind::Folder, {}, TrStd(text::kFolderTitle)),
      csvDialog(platform::FileDialogKind::Save, TrStd(text::kCsvFilter),
                TrStd(text::kExportCsvTitle)),
      chartDialog(platform::FileDialogKind::Save, TrStd(text::kChartFilter),
                  TrStd(text::kExportChartTitle)) {
    setObjectName("comparisonWindow");
    setWindowTitle(Tr(text::kCaption));
    resize(1100, 760);

    createPages();
    createStatusLine();
    layOut();
    connectWorker();
    runFinished();
}

void ComparisonWindow::createPages() {
    noPictureLabel = new QLabel(Tr(text::kNoPicture), this);
    noPictureLabel->setObjectName("noPictureLabel");
    noPictureLabel->setAlignment(Qt::AlignCenter);
    noPictureLabel->setWordWrap(true);
    QFont large = noPictureLabel->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    noPictureLabel->setFont(large);
    pages = new QStackedWidget(this);
    pages->setObjectName("pages");
    pages->addWidget(noPictureLabel);
    pages->addWidget(createComparison());
}

void ComparisonWindow::createStatusLine() {
    statusLine = new QLabel(Tr(text::kStatusHint), this);
    statusLine->setObjectName("statusLine");
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // never widens
}

void ComparisonWindow::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->addWidget(createToolBar());
    layout->addWidget(pages, 1);
    layout->addWidget(statusLine);
}

void ComparisonWindow::connectWorker() {
    connect(&worker_, &ComparisonWorker::resultReady, this, &ComparisonWindow::addResult);
    connect(&worker_, &ComparisonWorker::finished, this, &ComparisonWindow::runFinished);
    connect(&worker_, &ComparisonWorker::folderProgress, this, &ComparisonWindow::folderProgressed);
    connect(&worker_, &ComparisonWorker::folderDone, this, &ComparisonWindow::folderRunEnded);
    chartTimer_.setSingleShot(true);
    chartTimer_.setInterval(150);
    connect(&chartTimer_, &QTimer::timeout, this, &ComparisonWindow::refreshChart);
}

QWidget* ComparisonWindow::createToolBar() {
    auto* bar = new QWidget(this);
    createToolBarControls(bar);
    layOutToolBar(bar);
    connectToolBar();
    return bar;
}

void ComparisonWindow::createToolBarControls(QWidget* bar) {
    openButton = new QPushButton(Tr(text::kOpen), bar);
    openButton->setObjectName("openButton");
    folderButton = new QPushButton(Tr(text::kFolder), bar);
    folderButton->setObjectName("folderButton");
    pictureLabel = new QLabel(bar);
    pictureLabel->setObjectName("pictureLabel");
    qualityBox = new QSpinBox(bar);
    qualityBox->setObjectName("qualityBox");
    qualityBox->setRange(techniques::kDefaultQuality, 100);
    qualityBox->setSpecialValueText(Tr(text::kQualityDefault));  // shown for 0
    qualityBox->setValue(kStartQuality);
    qualityBox->setKeyboardTracking(false);  // a typed "75" is one change, not "7" then "75"
    thresholdBox = new QSpinBox(bar);
    thresholdBox->setObjectName("thresholdBox");
    thresholdBox->setRange(1, 9);
    thresholdBox->setValue(techniques::RunOptions{}.RleThreshold);
    thresholdBox->setKeyboardTracking(false);
    progressBar = new QProgressBar(bar);
    progressBar->setObjectName("progressBar");
    progressBar->setMinimumWidth(50);
    progressBar->setMaximumWidth(200);
    stopButton = new QPushButton(Tr(text::kStop), bar);
    stopButton->setObjectName("stopButton");
    partialLabel = new QLabel(bar);
    partialLabel->setObjectName("partialLabel");
    // Long texts shrink with the window rather than widen it; their tooltips hold them whole.
    partialLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pictureLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pictureLabel->setMinimumWidth(30);
    partialLabel->hide();
}

void ComparisonWindow::layOutToolBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(openButton);
    row->addWidget(folderButton);
    row->addWidget(pictureLabel, 1);
    row->addWidget(BuddyLabel(text::kQuality, qualityBox, bar));
    row->addWidget(qualityBox);
    row->addWidget(BuddyLabel(text::kThreshold, thresholdBox, bar));
    row->addWidget(thresholdBox);
    row->addWidget(progressBar, 1);  // up to its widest, as the picture's name allows
    row->addWidget(stopButton);
    row->addWidget(partialLabel, 1);
}

void ComparisonWindow::connectToolBar() {
    connect(openButton, &QPushButton::clicked, this, &ComparisonWindow::openPicture);
    connect(folderButton, &QPushButton::clicked, this, &ComparisonWindow::runFolder);
    connect(stopButton, &QPushButton::clicked, this, &ComparisonWindow::stopRun);
    connect(qualityBox, &QSpinBox::valueChanged, this, &ComparisonWindow::restartRun);
    connect(thresholdBox, &QSpinBox::valueChanged, this, &ComparisonWindow::restartRun);
}

// The table of results and its BD-rates beside the chart, above the pictures.
QWidget* ComparisonWindow::createComparison() {
    createTable();
    createBdRates();
    QWidget* tablePanel = layOutTablePanel();
    createChart();
    QWidget* chartPanel = layOutChartPanel();
    createLowerTabs();
    return layOutComparison(tablePanel, chartPanel);
}

void ComparisonWindow::createTable() {
    table = new QTableView;
    table->setObjectName("comparisonTable");
    tableModel = new TechniqueTableModel(this);
    tableModel->setObjectName("tableModel");
    sortModel = new TechniqueSortModel(this);
    sortModel->setObjectName("sortModel");
    sortModel->setSourceModel(tableModel);
    table->setModel(sortModel);
    // No sort until the user asks: the rows stay in the order of `kav bench`.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->verticalHeader()->hide();
    table->setColumnHidden(TechniqueTableModel::RemarkColumn, true);  // until a technique fails
    // No stretched last column: its width would follow the view and bring back a scroll bar.
    // Columns fit their contents as rows arrive, and the user may still widen them.
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(sortModel, changed, this, &ComparisonWindow::fitTable);
    connect(sortModel, &QAbstractItemModel::dataChanged, this, &ComparisonWindow::fitTable);
    connect(sortModel, &QAbstractItemModel::modelReset, this, &ComparisonWindow::fitTable);
    table->setWordWrap(false);
    // Rows as high as their text: the twelve of them fit without scrolling.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    auto* copy = new QAction(Tr(text::kCopy), table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &ComparisonWindow::copyRows);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ComparisonWindow::tableRowChosen);
    exportCsvButton = new QPushButton(Tr(text::kExportCsv));
    exportCsvButton->setObjectName("exportCsvButton");
    connect(exportCsvButton, &QPushButton::clicked, this, &ComparisonWindow::exportCsv);
}

void ComparisonWindow::createBdRates() {
    // The BD-rates under the table, which leaves room there, so that the chart has the whole
    // height beside it.
    bdRateTable = new BdRateTable;
    exportBdRatesButton = new QPushButton(Tr(kExportBdRates));
    exportBdRatesButton->setObjectName("exportBdRatesButton");
    connect(exportBdRatesButton, &QPushButton::clicked, this, &ComparisonWindow::exportBdRates);
}

QWidget* ComparisonWindow::layOutTablePanel() {
    auto* tablePanel = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(table, 1);
    auto* underTable = new QHBoxLayout;
    underTable_ = underTable;
    underTable->addWidget(bdRateTable, 0, Qt::AlignTop);
    auto* tableButtons = new QVBoxLayout;
    tableButtons->addWidget(exportCsvButton);
    tableButtons->addWidget(exportBdRatesButton);
    tableButtons->addStretch(1);
    underTable->addStretch(1);
    underTable->addLayout(tableButtons);
    tableLayout->addLayout(underTable);
    return tablePanel;
}

void ComparisonWindow::createChart() {
    chart = new RateDistortionChart;
    chart->setObjectName("rateDistortionChart");
    chart->setMinimumSize(260, 180);
    measureBox = new QComboBox;
    measureBox->setObjectName("measureBox");
    measureBox->addItems({Tr(text::kPsnr), Tr(text::kSsim)});
    exportChartButton = new QPushButton(Tr(text::kExportChart));
    exportChartButton->setObjectName("exportChartButton");
    connect(measureBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        chart->setMeasure(index == 1 ? RateDistortionChart::Measure::Ssim
                                     : RateDistortionChart::Measure::Psnr);
    });
    connect(chart, &RateDistortionChart::techniqueChosen, this, &ComparisonWindow::choosePoint);
    connect(exportChartButton, &QPushButton::clicked, this, &ComparisonWindow::exportChart);
}

QWidget* ComparisonWindow::layOutChartPanel() {
    auto* chartPanel = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chart, 1);
    auto* chartButtons = new QHBoxLayout;
    chartButtons->addWidget(BuddyLabel(text::kMeasure, measureBox, chartPanel));
    chartButtons->addWidget(measureBox);
    chartButtons->addStretch(1);
    chartButtons->addWidget(exportChartButton);
    chartLayout->addLayout(chartButtons);
    return chartPanel;
}

void ComparisonWindow::createLowerTabs() {
    views = new ComparedViews;
    bitsView = new BitsView(views->sharedViewport());
    lowerTabs = new QTabWidget;
    lowerTabs->setObjectName("lowerTabs");
    lowerTabs->addTab(views, Tr(text::kPicturesTab));
    lowerTabs->addTab(bitsView, Tr(text::kBitsTab));
    folderView = new FolderSummaryView;
    lowerTabs->addTab(folderView, Tr(text::kFolderTab));
    connect(folderView, &FolderSummaryView::exportAsked, this, &ComparisonWindow::exportSummary);
    auto showStatus = [this](const QString& status) {
        statusLine->setText(status.isEmpty() ? Tr(text::kStatusHint) : status);
    };
    connect(views, &ComparedViews::statusChanged, this, showStatus);
    connect(bitsView, &BitsView::statusChanged, this, showStatus);
}

QWidget* ComparisonWindow::layOutComparison(QWidget* tablePanel, QWidget* chartPanel) {
    topSplitter_ = new QSplitter(Qt::Horizontal);
    topSplitter_->setObjectName("tableChartSplitter");
    topSplitter_->addWidget(tablePanel);
    topSplitter_->addWidget(chartPanel);
    topSplitter_->setStretchFactor(0, 3);
    topSplitter_->setStretchFactor(1, 2);
    connect(topSplitter_, &QSplitter::splitterMoved, this, [this] { splitterMoved_ = true; });
    allSplitter_ = new QSplitter(Qt::Vertical);
    allSplitter_->setObjectName("comparisonSplitter");
    allSplitter_->addWidget(topSplitter_);
    allSplitter_->addWidget(lowerTabs);
    allSplitter_->setChildrenCollapsible(false);
    connect(allSplitter_, &QSplitter::splitterMoved, this, [this] { heightMoved_ = true; });
    return allSplitter_;
}

// The columns fit their contents (the user may still widen them); the remark column shows
// only when a technique could not run; the table takes the width its columns need, up to 70 %
// of the window's, until the user moves the splitter. It never gives width back by itself: a
// new run, which empties the table for a moment, leaves the split where it was.
void ComparisonWindow::fitTable() {
    fitHeights();
    bool anyError = false;
    for (int r = 0; r < tableModel->rowCount(); ++r) anyError |= !tableModel->row(r).Ok();
    table->setColumnHidden(TechniqueTableModel::RemarkColumn, !anyError);
    table->resizeColumnsToContents();
    if (splitterMoved_) return;
    // A pixel or two more than the columns: rounding must not bring back a scroll bar.
    int needed = table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth() + 2;
    for (int c = 0; c < TechniqueTableModel::ColumnCount; ++c)
        if (!table->isColumnHidden(c)) needed += table->columnWidth(c);
    const int total = topSplitter_->width() - topSplitter_->handleWidth();
    tableWidth_ = std::max(tableWidth_, std::min(needed, total * 7 / 10));
    if (topSplitter_->sizes().value(0) != tableWidth_)
        topSplitter_->setSizes({tableWidth_, total - tableWidth_});
}

// The upper half is as high as the table's rows and the BD-rates under them need, up to 55 %
// of the height (the pictures have the rest), until the user moves the splitter.
void ComparisonWindow::fitHeights() {
    if (heightMoved_) return;
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const int headerHeight = std::max(table->horizontalHeader()->sizeHint().height(),
                                      table->horizontalHeader()->height());
    const int tableHeight = headerHeight + int(TableTechniques(settings()).size()) * rowHeight +
                            2 * table->frameWidth() + 2;
    const int needed = tableHeight + underTable_->spacing() + underTable_->sizeHint().height() + 2;
    const int total = allSplitter_->height() - allSplitter_->handleWidth();
    const int upper = std::min(needed, total * 55 / 100);
    if (upper > 0 && allSplitter_->sizes().value(0) != upper)
        allSplitter_->setSizes({upper, total - upper});
}

void ComparisonWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTable();
}

ComparisonSettings ComparisonWindow::settings() const {
    return {qualityBox->value(), thresholdBox->value()};
}

void ComparisonWindow::setPictureSource(PictureSource source) {
    source_ = std::move(source);
    sourceChanged_ = true;
}

void ComparisonWindow::sourcePictureChanged() {
    sourceChanged_ = true;
    if (isVisible()) takeSourcePicture();
}

void ComparisonWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a window of its own grows: inside the frame it takes the frame as the user left it.
    if (!shownBefore_) {
        shownBefore_ = true;
        if (isWindow()) GrowWindowFor(this, kRoomWanted);
    }
    if (sourceChanged_) takeSourcePicture();
}

// The source's picture is shared as it is: its owner replaces it but never changes it, so
// taking it costs no copy on the interface thread however large it is.
void ComparisonWindow::takeSourcePicture() {
    if (!source_.picture) return;
    sourceChanged_ = false;
    std::shared_ptr<const sImage> picture = source_.picture();
    if (!picture || picture->Pixels.IsNull()) return;
    setPicture(std::move(picture), source_.name ? source_.name() : std::string());
}

void ComparisonWindow::setPicture(sImage picture, std::string name) {
    setPicture(std::make_shared<const sImage>(std::move(picture)), std::move(name));
}

void ComparisonWindow::setPicture(std::shared_ptr<const sImage> picture, std::string name) {
    results_.Clear();
    std::shared_ptr<const sImage> old = std::exchange(picture_, std::move(picture));
    pictureName_ = std::move(name);
    const QString shownName = pictureName_.empty()
                                  ? Tr(text::kConverterPicture)
                                  : QString::fromStdString(FileNameOnly(pictureName_));
    pictureLabel->setText(
        Tr(text::kPictureLabel).arg(shownName).arg(picture_->Width).arg(picture_->Height));
    pictureLabel->setToolTip(QString::fromStdString(pictureName_));
    chart->setPictureName(shownName);
    pages->setCurrentIndex(1);
    views->setOriginal(picture_);
    bitsView->setOriginal(picture_);
    chart->setChosen(std::nullopt);
    // Freeing a large picture takes long enough to be felt: the last holder frees it elsewhere.
    if (old)
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
    restartRun();
}

bool ComparisonWindow::isComputing() const {
    return worker_.isBusy() || views->isBusy() || bitsView->isBusy() || writes_ > 0 || reads_ > 0 ||
           chartTimer_.isActive();
}

// The table shows at once what is known for the settings; the worker computes the rest, the
// table's rows first.
void ComparisonWindow::restartRun() {
    if (!picture_) return;
    const ComparisonSettings now = settings();
    chart->setCurrentQuality(now.quality);
    tableModel->clear();
    for (const TechniqueResult& row : results_.TableRows(now)) tableModel->setRow(row);
    // The views follow: a JKAV or JPEG picture to the new quality, the others to the threshold.
    if (auto shown = views->technique()) {
        if (techniques::HasQuality(shown->family)) shown->quality = now.quality;
        showTechnique(*shown);
    }
    refreshChart();
    std::vector<ComparisonJob> jobs = results_.Missing(now);
    if (jobs.empty()) {
        worker_.stop();
        if (!worker_.isBusy()) runFinished();
        return;
    }
    partialLabel->hide();
    // The picture's run replaces a folder's, whose means are then dropped.
    if (folderRunning_) {
        folderRunning_ = false;
        folderView->clear();
    }
    progressBar->setRange(0, int(jobs.size()));
    progressBar->setValue(0);
    progressBar->setFormat(Tr(text::kProgress));
    progressBar->show();
    stopButton->show();
    stopButton->setEnabled(true);
    worker_.start(picture_, std::move(jobs));
}

void ComparisonWindow::addResult(const ComparisonJob& job, const TechniqueResult& result) {
    results_.Add(job, result);
    progressBar->setValue(progressBar->value() + 1);
    const ComparisonSettings now = settings();
    const std::vector<Technique> tableTechniques = TableTechniques(now);
    const bool inTable = job.timed && job.rleThreshold == now.rleThreshold &&
                         std::find(tableTechniques.begin(), tableTechniques.end(), job.technique) !=
                             tableTechniques.end();
    if (inTable) {
        tableModel->setRow(result);
        // The row shown below, computed again at a new quality, is chosen again.
        if (views->technique() == result.technique) selectRow(result.technique);
    }
    // Points come several a second: the chart is drawn again a little later, once for all.
    if (!chartTimer_.isActive()) chartTimer_.start();
    // The table's first row that ran is shown below until the user chooses another, whichever
    // row the cores finish first.
    if (!inTable || views->technique()) return;
    for (const Technique& technique : tableTechniques) {
        const TechniqueResult* row = results_.TableRow(technique, now.rleThreshold);
        if (!row) return;  // still running
        if (row->Ok()) return showTechnique(technique);
    }
}

void ComparisonWindow::runFinished() {
    progressBar->hide();
    stopButton->hide();
    showWhatIsMissing();
}

// A run that ended before its last job (the user stopped it) leaves rows or points out: the
// tool bar says so until the next run.
void ComparisonWindow::showWhatIsMissing() {
    const ComparisonSettings now = settings();
    if (!picture_ || worker_.isBusy() || results_.Missing(now).empty()) return partialLabel->hide();
    const int expected = int(TableTechniques(now).size());
    const int shown = tableModel->rowCount();
    partialLabel->setText(shown < expected ? Tr(text::kPartialTable).arg(shown).arg(expected)
                                           : Tr(text::kPartialCurves));
    partialLabel->setToolTip(partialLabel->text());
    partialLabel->show();
}

void ComparisonWindow::stopRun() {
    worker_.stop();
    progressBar->setFormat(Tr(text::kStopping));
    stopButton->setEnabled(false);
}

void ComparisonWindow::refreshChart() {
    chartTimer_.stop();
    std::vector<TechniqueResult> lossless;
    for (TechniqueResult& row : results_.TableRows(settings()))
        if (!techniques::HasQuality(row.technique.family)) lossless.push_back(std::move(row));
    chart->setPoints(results_.CurvePoints(), lossless);
    bdRateTable->setCurves(results_.CurvePoints());
    fitHeights();  // the BD-rates may have come or gone
}

void ComparisonWindow::showTechnique(const Technique& technique) {
    if (!picture_) return;
    const std::int32_t threshold = settings().rleThreshold;
    const QString name = TranslateMessage(techniques::DisplayName(technique, threshold));
    views->showTechnique({technique, threshold, false}, name);
    bitsView->showTechnique({technique, threshold, false}, name);
    chart->setChosen(technique);
    selectRow(technique);
}

// A point of a curve brings the table to its quality, so that the chart, the table and the
// views show one choice; its row is selected as soon as it is computed.
void ComparisonWindow::choosePoint(const Technique& technique) {
    if (techniques::HasQuality(technique.family)) qualityBox->setValue(technique.quality);
    showTechnique(technique);
}

void ComparisonWindow::selectRow(const Technique& technique) {
    const int row = tableModel->rowOf(technique);
    if (row < 0) return table->clearSelection();
    table->selectRow(sortModel->mapFromSource(tableModel->index(row, 0)).row());
}

void ComparisonWindow::tableRowChosen() {
    const QModelIndex current = sortModel->mapToSource(table->currentIndex());
    if (current.isValid()) showTechnique(tableModel->row(current.row()).technique);
}

void ComparisonWindow::openPicture() {
    if (!openDialog.Execute(this)) return;
    const std::string path = openDialog.FileName;
    ++reads_;
    openButton->setEnabled(false);
    platform::RunInBackground(
        this, [path] { return ReadPictureFile(path); },
        [this, path](PictureFile file) {
            --reads_;
            openButton->setEnabled(true);
            for (const std::string& error : file.errors) ShowError(error);
            if (file.read) setPicture(std::move(file.picture), path);
        });
}

void ComparisonWindow::runFolder() {
    if (!folderDialog.Execute(this)) return;
    const std::string folder = folderDialog.FileName;
    techniques::RunOptions options;
    options.RleThreshold = settings().rleThreshold;
    options.TimingRuns = 0;  // the means need sizes and measures, not times
    folderRunning_ = true;
    folderView->showRunning(QString::fromStdString(folder));
    pages->setCurrentIndex(1);
    lowerTabs->setCurrentWidget(folderView);
    partialLabel->hide();
    progressBar->setRange(0, 0);
    progressBar->setFormat(Tr(text::kFolderProgress));
    progressBar->show();
    stopButton->show();
    stopButton->setEnabled(true);
    worker_.startFolder(folder, std::move(options));
}

void ComparisonWindow::folderProgressed(int done, int total) {
    progressBar->setRange(0, total);
    progressBar->setValue(done);
}

void ComparisonWindow::folderRunEnded(const FolderSummary& summary) {
    folderRunning_ = false;
    folderView->setSummary(summary);
}

void ComparisonWindow::exportSummary() {
    const auto& summary = folderView->summary();
    if (!summary || summary->pictures == 0) return;
    // Beside the folder, named after it.
    csvDialog.FileName =
        QDir::cleanPath(QString::fromStdString(summary->folder)).toStdString() + "-resume.csv";
    const auto path = chooseTarget(csvDialog, ".csv");
    if (!path) return;
    const std::string csv = techniques::BdRateCsvHeader() +
                            techniques::ReportSummary(techniques::BenchFormat::Csv,
                                                      summary->summary, summary->pictures);
    writeInBackground(*path, [csv] { return QByteArray::fromStdString(csv); });
}

void ComparisonWindow::copyRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        for (int r = 0; r < sortModel->rowCount(); ++r) rows.push_back(r);
    QGuiApplication::clipboard()->setText(TableText(*sortModel, rows));
}

std::string ComparisonWindow::proposedName(const char* suffix) const {
    const std::string base = pictureName_.empty() ? "comparaison" : ProposedSaveName(pictureName_);
    return base + suffix;
}

std::optional<std::string> ComparisonWindow::chooseTarget(platform::FileDialog& dialog,
                                                          const std::string& extension) {
    if (!dialog.Execute(this)) return std::nullopt;
    const std::string name = WithExtension(dialog.FileName, extension);
    if (!MayWrite(dialog.FileName, name, this)) return std::nullopt;
    return name;
}

void ComparisonWindow::exportCsv() {
    if (!picture_) return;
    csvDialog.FileName = proposedName("-comparaison.csv");
    const auto path = chooseTarget(csvDialog, ".csv");
    if (!path) return;
    // The rows in the order the table shows them.
    std::vector<TechniqueResult> rows;
    for (int r = 0; r < sortModel->rowCount(); ++r)
        rows.push_back(tableModel->row(sortModel->mapToSource(sortModel->index(r, 0)).row()));
    const std::string csv = TableCsv(rows, pictureName_, picture_->Width, picture_->Height);
    writeInBackground(*path, [csv] { return QByteArray::fromStdString(csv); });
}

void ComparisonWindow::exportBdRates() {
    if (!picture_) return;
    csvDialog.FileName = proposedName("-bd-rate.csv");
    const auto path = chooseTarget(csvDialog, ".csv");
    if (!path) return;
    const std::string csv =
        techniques::BdRateCsvHeader() +
        techniques::ReportBdRates(techniques::BenchFormat::Csv, pictureName_, bdRateTable->rows());
    writeInBackground(*path, [csv] { return QByteArray::fromStdString(csv); });
}

void ComparisonWindow::exportChart() {
    chartDialog.FileName = proposedName("-debit-distorsion");
    if (!chartDialog.Execute(this)) return;
    // The extension typed decides; without one, the filter chosen.
    const std::string typed = UpperExtension(chartDialog.FileName);
    const bool svg = typed == ".SVG" || (typed != ".PNG" && chartDialog.FilterIndex == 2);
    const std::string path = WithExtension(chartDialog.FileName, svg ? ".svg" : ".png");
    if (!MayWrite(chartDialog.FileName, path, this)) return;
    if (svg) {
        const QByteArray bytes = chart->toSvg();
        return writeInBackground(path, [bytes] { return bytes; });
    }
    writeInBackground(path, [image = chart->toImage()] { return PngBytes(image); });
}

void ComparisonWindow::writeInBackground(std::string path, std::function<QByteArray()> bytes) {
    ++writes_;
    platform::RunInBackground(
        this,
        [path, bytes = std::move(bytes)] {
            const QByteArray data = bytes();
            platform::OutputFile out(path);
            const bool written = out.IsOpen() &&
                                 out.Write({reinterpret_cast<const std::uint8_t*>(data.constData()),
                                            std::size_t(data.size())}) &&
                                 out.Commit();
            return written ? std::optional<qsizetype>(data.size()) : std::nullopt;
        },
        [this, path](std::optional<qsizetype> written) {
            --writes_;
            const QString name = QString::fromStdString(path);
            if (!written) return ShowError(Tr(msg::kCannotWrite).arg(name).toStdString());
            // Confirmed as the converter confirms its saves.
            statusLine->setText(Tr(text::kWritten).arg(name).arg(*written));
        });
}

}  // namespace kav::gui
