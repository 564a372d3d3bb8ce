#include "gui/rle/rle_results_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <utility>

#include "gui/common/mdi_child.h"
#include "gui/common/overwrite_guard.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_widgets.h"
#include "rle/rle.h"

namespace kav::gui {
namespace {

using Encoder = Status (*)(const PixGrid&, TRLE&, std::int32_t, std::int32_t, std::uint8_t,
                           const ProgressProc&);

// What one pass on a worker thread gives back.
struct PassOutcome {
    Status status;
    TRLE result;
    std::chrono::steady_clock::duration elapsed{};
};

// A result group with its four rows and its bar, at (row, column) of layout, and its Save button
// beside it. suffix names its controls as the design did (LTpsHorz, BtnHorzSave, ...).
RleResultRows NewResultGroup(const char* title, QWidget* parent, QGridLayout* layout, int row,
                             int column, const QString& suffix, const char* barName) {
    RleResultRows rows;
    rows.group = new QGroupBox(Tr(title), parent);
    rows.group->setObjectName("GB" + suffix);
    AddInfoRows(rows.group, rle_msg::kWidestResultValue,
                {{rle_msg::kTemps, &rows.timeValue, ""},
                 {rle_msg::kTailleResult, &rows.sizeValue, ""},
                 {rle_msg::kTaux, &rows.ratioValue, ""},
                 {rle_msg::kGain, &rows.gainValue, ""}});
    rows.timeValue->setObjectName("LTps" + suffix);
    rows.sizeValue->setObjectName("LSize" + suffix);
    // The design spelt this one in lower case.
    rows.ratioValue->setObjectName(suffix == "C2x2" ? "LTauxc2x2" : "LTaux" + suffix);
    rows.gainValue->setObjectName("LGain" + suffix);
    rows.progressBar = new QProgressBar(rows.group);
    rows.progressBar->setObjectName(barName);
    rows.progressBar->setRange(0, 100);
    rows.progressBar->setValue(0);
    rows.progressBar->setTextVisible(false);
    rows.progressBar->setFixedHeight(16);
    static_cast<QGridLayout*>(rows.group->layout())->addWidget(rows.progressBar, 4, 0, 1, 2);
    rows.saveButton = new QPushButton(Tr(rle_msg::kSave), parent);
    rows.saveButton->setObjectName("Btn" + suffix + "Save");
    rows.saveButton->setAutoDefault(false);  // Enter saves nothing by itself
    layout->addWidget(rows.group, row, column);
    layout->addWidget(rows.saveButton, row, column + 1, Qt::AlignTop);
    return rows;
}

void ShowUnknown(const RleResultRows& rows, const char* text) {
    for (QLabel* label : {rows.timeValue, rows.sizeValue, rows.ratioValue, rows.gainValue})
        label->setText(Tr(text));
}

}  // namespace

// One pass to run: its encoder, where its result goes, its rows, and whether its bar moves.
struct RleResultsWindow::Pass {
    Encoder encode;
    TRLE* result;
    RleResultRows rows;
    bool showProgress;
};

RleResultsWindow::RleResultsWindow(QWidget* parent)
    : QDialog(parent), saveDialog_(platform::FileDialogKind::Save, TrStd(rle_msg::kRkavFilter)) {
    setObjectName("Form2");  // the design's name of this window
    setWindowTitle(Tr(rle_msg::kForm2Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The save dialog leaves the question about an existing file to this window, which asks it
    // about the name really written (an extension may still be appended).
    saveDialog_.ConfirmOverwrite = false;

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // the size its texts need, no more
    createSourceGroup(layout);
    createResultGroups(layout);
    connectControls();
}

void RleResultsWindow::createSourceGroup(QGridLayout* layout) {
    auto* source = new QGroupBox(Tr(rle_msg::kSourceGroup), this);
    // The four pairs side by side.
    const InfoRow sourceRows[] = {{rle_msg::kHauteur, &sourceHeightValue_, "LSourceHeight"},
                                  {rle_msg::kLargeur, &sourceWidthValue_, "LSourceWidth"},
                                  {rle_msg::kCouleurs, &sourceColoursValue_, "LSourceColors"},
                                  {rle_msg::kTaille, &sourceSizeValue_, "LSourceSize"}};
    for (int i = 0; i < 4; ++i)
        AddInfoRows(source, rle_msg::kWidestSourceValue, {sourceRows[i]}, 0, 2 * i);
    layout->addWidget(source, 0, 0, 1, 3);
    restartButton_ = new QPushButton(this);
    restartButton_->setObjectName("BitBtn4");
    restartButton_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    restartButton_->setIconSize(QSize(32, 32));
    restartButton_->setMinimumSize(56, 52);
    restartButton_->setAutoDefault(false);
    layout->addWidget(restartButton_, 0, 3);
}

void RleResultsWindow::createResultGroups(QGridLayout* layout) {
    horizontal_ = NewResultGroup(rle_msg::kHorzGroup, this, layout, 1, 0, "Horz", "PBarHorz");
    vertical_ = NewResultGroup(rle_msg::kVertGroup, this, layout, 1, 2, "Vert", "PBarVert");
    joined_ = NewResultGroup(rle_msg::kAfflGroup, this, layout, 2, 0, "Affl", "PBarAffl");
    squares_ = NewResultGroup(rle_msg::kC2x2Group, this, layout, 2, 2, "C2x2", "ProgressBar1");
    for (const RleResultRows& never : {joined_, squares_}) {
        never.group->setEnabled(false);
        never.saveButton->setEnabled(false);
        ShowUnknown(never, rle_msg::kNotMeasured);
    }
}

void RleResultsWindow::connectControls() {
    connect(restartButton_, &QPushButton::clicked, this, &RleResultsWindow::compressAgain);
    connect(horizontal_.saveButton, &QPushButton::clicked, this, &RleResultsWindow::saveHorizontal);
    connect(vertical_.saveButton, &QPushButton::clicked, this, &RleResultsWindow::saveVertical);
}

RleResultsWindow::~RleResultsWindow() = default;

void RleResultsWindow::proposeSaveName(const std::string& name) {
    saveDialog_.FileName = name;
}

void RleResultsWindow::showModal() {
    setWindowModality(Qt::ApplicationModal);
    if (isVisible())
        prepare();
    else
        show();
    raise();
    activateWindow();
}

void RleResultsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window brought back from the task bar is not a new showing.
    if (!event->spontaneous()) prepare();
}

void RleResultsWindow::prepare() {
    if (compressing_) return;  // the passes under way fill the window
    clearResults();
    ShowSource();
    RleCompressionWindow* compression = family_.compression;
    const RleSource none;
    const RleSource& source = compression ? compression->source() : none;
    horizontal_.group->setEnabled(source.Horz);
    vertical_.group->setEnabled(source.Vert);
    joined_.group->setEnabled(source.Affl);
    squares_.group->setEnabled(source.Carres);
    // The window is painted while the passes run on their worker.
    if (compression && compression->startsByItself()) compress();
}

void RleResultsWindow::compressAgain() {
    if (compressing_) return;
    clearResults();
    ShowSource();
    compress();
}

void RleResultsWindow::clearResults() {
    for (QLabel* label :
         {sourceHeightValue_, sourceWidthValue_, sourceColoursValue_, sourceSizeValue_})
        label->setText(rle_msg::kUnknown);
    for (const RleResultRows& rows : {horizontal_, vertical_}) ShowUnknown(rows, rle_msg::kUnknown);
    // Never computed: said so rather than left as if a result were on its way.
    for (const RleResultRows& rows : {joined_, squares_}) ShowUnknown(rows, rle_msg::kNotMeasured);
    for (const RleResultRows& rows : {horizontal_, vertical_, joined_})
        rows.progressBar->setValue(0);
    for (const RleResultRows& rows : {horizontal_, vertical_, joined_, squares_})
        rows.saveButton->setText(Tr(rle_msg::kSave));
}

void RleResultsWindow::ShowSource() {
    const RleCompressionWindow* compression = family_.compression;
    if (!compression) return;
    const RleSource& source = compression->source();
    sourceHeightValue_->setText(QString::number(source.Height));
    sourceWidthValue_->setText(QString::number(source.Width));
    sourceColoursValue_->setText(QString::number(source.ColorBits));
    sourceSizeValue_->setText(QString::number(source.FileSize));
}

std::string RleResultsWindow::IntervalText(std::chrono::steady_clock::duration elapsed) {
    // The time of day of the elapsed time, as hours, minutes, seconds and milliseconds
    // counted back together.
    constexpr std::int64_t kDay = 24 * 3600 * 1000;
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return std::to_string(((ms % kDay) + kDay) % kDay);
}

RleResultsWindow::RatioAndGain RleResultsWindow::ComputeRatioAndGain(std::int64_t sourceSize,
                                                                     std::int64_t compressedSize) {
    const double q = 1.0 / (double(sourceSize) / double(compressedSize));
    const QLocale locale;
    // "#,###0.000": thousands grouped, three decimals.
    auto format = [&locale](double percent) { return locale.toString(percent, 'f', 3); };
    const QString gain = format((1 - q) * 100);
    const bool negative = gain.startsWith('-') || gain.startsWith(locale.negativeSign());
    return {format(q * 100) + rle_msg::kPercent,
            negative ? Tr(rle_msg::kInefficient) : gain + rle_msg::kPercent};
}

void RleResultsWindow::compress() {
    RleCompressionWindow* compression = family_.compression;
    if (!compression || compression->source().Grid.IsNull() || compressing_) return;
    const RleSource& source = compression->source();
    // The horizontal bar moves when the compression started by itself, the vertical one when
    // it was started by hand.
    const bool automatic = compression->startsByItself();
    std::vector<Pass> passes;
    if (source.Horz) passes.push_back({RLEHorz, &horizontalResult_, horizontal_, automatic});
    if (source.Vert) passes.push_back({RLEVert, &verticalResult_, vertical_, !automatic});
    if (passes.empty()) return;
    compressing_ = true;
    restartButton_->setEnabled(false);
    // The source and the options stay as they are while the workbench is disabled.
    busy_ = RleBusy(this);
    RunPasses(std::move(passes));
}

void RleResultsWindow::RunPasses(std::vector<Pass> passes) {
    if (passes.empty()) {
        busy_.reset();
        compressing_ = false;
        restartButton_->setEnabled(true);
        emit compressionFinished();
        return;
    }
    const Pass pass = passes.front();
    passes.erase(passes.begin());
    const RleSource* source = &family_.compression->source();
    const ProgressProc progress =
        pass.showProgress ? platform::ThreadSafeProgress(pass.rows.progressBar) : ProgressProc();
    platform::RunInBackground(
        this,
        [encode = pass.encode, source, progress] {
            PassOutcome outcome;
            const auto start = std::chrono::steady_clock::now();
            outcome.status = encode(source->Grid, outcome.result, source->Height, source->Width,
                                    source->K, progress);
            outcome.elapsed = std::chrono::steady_clock::now() - start;
            return outcome;
        },
        [this, pass, passes = std::move(passes),
         sourceSize = source->FileSize](PassOutcome outcome) mutable {
            ReleaseOnWorker(std::exchange(*pass.result, std::move(outcome.result)));
            const RleResultRows& rows = pass.rows;
            rows.timeValue->setText(QString::fromStdString(IntervalText(outcome.elapsed)) +
                                    Tr(rle_msg::kMilliseconds));
            if (pass.result->Direction != 0) rows.progressBar->setValue(100);
            const std::int64_t fileSize = std::int64_t(pass.result->DataSize) + kRkavHeaderSize;
            rows.sizeValue->setText(QString::number(fileSize) + Tr(rle_msg::kOctets));
            const RatioAndGain rate = ComputeRatioAndGain(sourceSize, fileSize);
            rows.ratioValue->setText(rate.ratio);
            rows.gainValue->setText(rate.gain);
            emit passShown();
            ShowStatus(outcome.status);
            RunPasses(std::move(passes));
        });
}

void RleResultsWindow::saveHorizontal() {
    SaveResult(horizontalResult_, horizontal_.saveButton);
}

void RleResultsWindow::saveVertical() {
    SaveResult(verticalResult_, vertical_.saveButton);
}

// A result that no compression has filled is handed to the writer all the same: it says why
// it cannot be saved.
void RleResultsWindow::SaveResult(const TRLE& result, QPushButton* button) {
    if (!saveDialog_.Execute(this)) return;
    const std::string name = WithExactExtension(saveDialog_.FileName, rle_msg::kRkavExtension);
    const RleCompressionWindow* compression = family_.compression;
    if (compression && RefusesOutputOverInput(name, {compression->source().Path})) return;
    if (!MayReplace(name)) return;
    RunRleWork(
        this, [result, name] { return TRLEToFile(result, name); },
        [button](Status saved) {
            ShowStatus(saved);
            button->setText(Tr(saved ? rle_msg::kSaved : rle_msg::kSaveFailed));
        });
}

}  // namespace kav::gui
