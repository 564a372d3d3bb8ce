#include "gui/lzw/lzw_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <utility>

#include "gui/common/background_task.h"
#include "gui/common/beep.h"
#include "gui/common/overwrite_guard.h"
#include "gui/common/status_box.h"
#include "gui/common/translation.h"
#include "gui/lzw/file_kind.h"
#include "gui/lzw/messages.h"
#include "lzw/messages.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

// A long run that shows its messages makes thousands of lines a second. The worker hands them
// over in batches at most this often, which the eye cannot tell from every line, so that the
// interface thread adds many lines per call instead of one.
constexpr qint64 kBatchIntervalMs = 30;

// Lines of the message list laid out per turn of the event loop.
constexpr int kLinesLaidOutPerTurn = 2000;

// The pause between the results and the beep.
constexpr int kBeepDelayMs = 5;

QString Text(const char* utf8) {
    return Tr(utf8);
}

std::string LocalPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// Only a regular file (or a link to one) can be read from start to end in packets.
bool IsExistingFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QComboBox* NewSizeCombo(bool editable, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    for (const char* size : lzw_msg::kSizes) combo->addItem(Text(size));
    return combo;
}

// A control that keeps the design's name as its objectName.
template <class Widget, class... Args>
Widget* Named(const char* designName, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(designName);
    return widget;
}

// A label and its control on one row of a grid.
void AddRow(QGridLayout* grid, int row, QWidget* label, QWidget* control) {
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

void StartMessageList(QListWidget* list) {
    list->clear();
    list->addItem(Text(lzw_msg::kListHeading));
    list->addItem(QString());
}

// Keeps the list on its last line while it grows, as long as the user has not scrolled up:
// the batched layout lengthens the list after each hand-over of lines has scrolled it.
void FollowTheLastLine(QListWidget* list) {
    QScrollBar* bar = list->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::rangeChanged, list, [bar, end = 0](int, int max) mutable {
        if (bar->value() >= end) bar->setValue(max);
        end = max;
    });
}

void AppendLines(QListWidget* list, const QStringList& lines) {
    if (lines.isEmpty()) return;
    list->addItems(lines);
    list->scrollToBottom();
}

// What a run gives back to the interface thread.
struct RunResult {
    lzw::LzwOutcome outcome;
    QStringList lastLines;  // lines not handed over during the run
};

}  // namespace

std::int32_t PacketSizeFromText(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return lzw::kDefaultPacketSize;  // "+-5"
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last || first == last) return lzw::kDefaultPacketSize;
    if (error == std::errc::result_out_of_range)
        return *first == '-' ? std::numeric_limits<std::int32_t>::min()
                             : std::numeric_limits<std::int32_t>::max();
    if (error != std::errc()) return lzw::kDefaultPacketSize;
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

QString WkavOutputName(const QString& name) {
    const QString extension = Text(lzw_msg::kWkavExtension);
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

QString RestoredOutputName(const QString& wkav) {
    const QString extension = Text(lzw_msg::kWkavExtension);
    const QString stripped =
        wkav.endsWith(extension, Qt::CaseInsensitive) ? wkav.chopped(extension.size()) : wkav;
    const QFileInfo info(stripped);
    // The extension is what follows the last dot of the name, not of the folders.
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = info.path() + u'/' + (dot > 0 ? name.left(dot) : name);
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    QString candidate = stripped;
    for (int copy = 2; QFileInfo::exists(candidate) || candidate == wkav; ++copy)
        candidate = base + QStringLiteral(" (%1)").arg(copy) + suffix;
    return candidate;
}

// The coders' side of the window, on the worker thread. Log lines are gathered and handed to
// the interface thread in batches; the progress goes through a queued call when it changes; a
// decoding error shows its box on the interface thread while the worker waits, after the lines
// that came before it.
class LzwWindow::RunFollower {
  public:
    explicit RunFollower(LzwWindow& window) : window_(&window) {
        progress_.Progress = platform::ThreadSafeProgress(window.progressBar);
        progress_.Line = [this](const std::string& line) { AddLine(line); };
        progress_.Error = [this](const std::string& text) { ShowErrorNow(text); };
    }

    const lzw::LzwProgress& Progress() const { return progress_; }

    void ShowErrorNow(const std::string& text) {
        HandOverLines();
        platform::RunOnInterfaceThread([&text] { ShowError(text); });
    }

    // The lines not handed over yet, for the end of the run.
    QStringList TakeLines() { return std::exchange(lines_, {}); }

  private:
    void AddLine(const std::string& line) {
        lines_ << TranslateMessage(line);
        if (batchClock_.isValid() && batchClock_.elapsed() < kBatchIntervalMs) return;
        HandOverLines();
    }

    void HandOverLines() {
        if (lines_.isEmpty()) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window = window_, lines = TakeLines()] {
                if (window) AppendLines(window->messageList, lines);
            },
            Qt::QueuedConnection);
        batchClock_.start();
    }

    QPointer<LzwWindow> window_;
    lzw::LzwProgress progress_;
    QStringList lines_;         // gathered since the last hand-over
    QElapsedTimer batchClock_;  // since the last hand-over
};

LzwWindow::LzwWindow(QWidget* parent)
    : QWidget(parent),
      inputDialog(platform::FileDialogKind::Open),
      outputDialog(platform::FileDialogKind::Save) {
    setObjectName("fmLZW");  // the design's name of this window
    setWindowTitle(Text(lzw_msg::kCaption));
    resize(720, 560);
    // The window warns of an existing output itself; the dialog asking too would ask twice.
    outputDialog.ConfirmOverwrite = false;

    createModeGroup();
    createCompressOptions();
    createDecompressOptions();
    createInformationGroup();
    createRunDisplay();
    createFileControls();
    createResultsGroup();
    layOut();
    selectDefaultSizes();
}

void LzwWindow::createModeGroup() {
    modeGroup = Named<QGroupBox>("RadioCompression", Text(lzw_msg::kAction), this);
    // The design names the group only; its two items take their role's name.
    compressionModeRadio =
        Named<QRadioButton>("compressionModeRadio", Text(lzw_msg::kCompression), modeGroup);
    decompressionModeRadio =
        Named<QRadioButton>("decompressionModeRadio", Text(lzw_msg::kDecompression), modeGroup);
    compressionModeRadio->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    modeLayout->addWidget(compressionModeRadio);
    modeLayout->addWidget(decompressionModeRadio);
    connect(decompressionModeRadio, &QRadioButton::toggled, this, &LzwWindow::showModeControls);
}

void LzwWindow::createCompressOptions() {
    compressOptionsPanel = Named<QWidget>("CompressPanel", this);
    dictionarySizeLabel =
        Named<QLabel>("Label3", Text(lzw_msg::kDictionarySize), compressOptionsPanel);
    dictionarySizeCombo = NewSizeCombo(false, compressOptionsPanel);
    dictionarySizeCombo->setObjectName("ComboSizeDico");
    compressPacketLabel = Named<QLabel>("Label5", Text(lzw_msg::kPackets), compressOptionsPanel);
    compressPacketCombo = NewSizeCombo(false, compressOptionsPanel);
    compressPacketCombo->setObjectName("ComboPacksC");
    compressProgressCheck =
        Named<QCheckBox>("CheckBox1", Text(lzw_msg::kShowProgress), compressOptionsPanel);
    compressMessagesCheck =
        Named<QCheckBox>("CheckBox2", Text(lzw_msg::kShowMessages), compressOptionsPanel);
    auto* compressLayout = new QGridLayout(compressOptionsPanel);
    AddRow(compressLayout, 0, dictionarySizeLabel, dictionarySizeCombo);
    AddRow(compressLayout, 1, compressPacketLabel, compressPacketCombo);
    compressLayout->addWidget(compressProgressCheck, 2, 0, 1, 2);
    compressLayout->addWidget(compressMessagesCheck, 3, 0, 1, 2);
    compressLayout->setRowStretch(4, 1);
}

void LzwWindow::createDecompressOptions() {
    decompressOptionsPanel = Named<QWidget>("DecompressPanel", this);
    decompressPacketLabel =
        Named<QLabel>("Label7", Text(lzw_msg::kPackets), decompressOptionsPanel);
    decompressPacketCombo = NewSizeCombo(true, decompressOptionsPanel);
    decompressPacketCombo->setObjectName("ComboPacksD");
    decompressProgressCheck =
        Named<QCheckBox>("CheckBox3", Text(lzw_msg::kShowProgress), decompressOptionsPanel);
    decompressMessagesCheck =
        Named<QCheckBox>("CheckBox4", Text(lzw_msg::kShowMessages), decompressOptionsPanel);
    auto* decompressLayout = new QGridLayout(decompressOptionsPanel);
    AddRow(decompressLayout, 0, decompressPacketLabel, decompressPacketCombo);
    decompressLayout->addWidget(decompressProgressCheck, 1, 0, 1, 2);
    decompressLayout->addWidget(decompressMessagesCheck, 2, 0, 1, 2);
    decompressLayout->setRowStretch(3, 1);
    decompressOptionsPanel->hide();
}

void LzwWindow::createInformationGroup() {
    informationGroup = Named<QGroupBox>("informationGroup", Text(lzw_msg::kInformations), this);
    fileSizeLabel = Named<QLabel>("Label8", Text(lzw_msg::kFileSize), informationGroup);
    fileSizeValue = Named<QLabel>("FileSize", Text(lzw_msg::kUnknown), informationGroup);
    fileTypeLabel = Named<QLabel>("Label9", Text(lzw_msg::kFileType), informationGroup);
    fileTypeValue = Named<QLabel>("FileType", Text(lzw_msg::kUnknown), informationGroup);
    auto* infoLayout = new QGridLayout(informationGroup);
    AddRow(infoLayout, 0, fileSizeLabel, fileSizeValue);
    AddRow(infoLayout, 1, fileTypeLabel, fileTypeValue);
    infoLayout->setColumnStretch(1, 1);
}

void LzwWindow::createRunDisplay() {
    messageList = Named<QListWidget>("ListBox1", this);
    // A long run lists tens of thousands of lines; all of one height, the view need not measure
    // each of them again whenever it lays them out.
    messageList->setUniformItemSizes(true);
    // Laid out all at once, the list would place every line again whenever a batch arrives:
    // a stall that grows with the run. In batches, each turn of the event loop places a few.
    messageList->setLayoutMode(QListView::Batched);
    messageList->setBatchSize(kLinesLaidOutPerTurn);
    FollowTheLastLine(messageList);
    StartMessageList(messageList);
    progressBar = Named<QProgressBar>("ProgressBar1", this);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
}

void LzwWindow::createFileControls() {
    inputLabel = Named<QLabel>("Label1", Text(lzw_msg::kInputStart), this);
    inputPathEdit = Named<QLineEdit>("Edit1", this);
    browseInputButton = Named<QPushButton>("Button2", Text(lzw_msg::kBrowse), this);
    outputLabel = Named<QLabel>("Label2", Text(lzw_msg::kOutputStart), this);
    outputPathEdit = Named<QLineEdit>("Edit3", this);
    browseOutputButton = Named<QPushButton>("Button5", Text(lzw_msg::kBrowse), this);
    compressButton = Named<QPushButton>("Button1", Text(lzw_msg::kCompressButton), this);
    compressButton->setEnabled(false);
    decompressButton = Named<QPushButton>("Button3", Text(lzw_msg::kDecompressButton), this);
    decompressButton->setEnabled(false);
    decompressButton->hide();
    connect(inputPathEdit, &QLineEdit::textChanged, this, &LzwWindow::describeInput);
    connect(browseInputButton, &QPushButton::clicked, this, &LzwWindow::browseInput);
    connect(browseOutputButton, &QPushButton::clicked, this, &LzwWindow::browseOutput);
    connect(compressButton, &QPushButton::clicked, this, &LzwWindow::compress);
    connect(decompressButton, &QPushButton::clicked, this, &LzwWindow::decompress);
}

void LzwWindow::createResultsGroup() {
    resultsGroup = Named<QGroupBox>("resultsGroup", Text(lzw_msg::kResults), this);
    timeLabel = Named<QLabel>("Label4", Text(lzw_msg::kTime), resultsGroup);
    timeValue = Named<QLabel>("LabelB", Text(lzw_msg::kNoResult), resultsGroup);
    gainLabel = Named<QLabel>("Label6", Text(lzw_msg::kGain), resultsGroup);
    gainValue = Named<QLabel>("LabelC", Text(lzw_msg::kNoResult), resultsGroup);
    // Room for a run of an hour, so that showing a result does not move the other controls.
    for (QLabel* result : {timeValue, gainValue})
        result->setMinimumWidth(result->fontMetrics().horizontalAdvance("0000000 ms."));
    auto* resultsLayout = new QGridLayout(resultsGroup);
    AddRow(resultsLayout, 0, timeLabel, timeValue);
    AddRow(resultsLayout, 1, gainLabel, gainValue);
    resultsLayout->setColumnStretch(1, 1);

    noteLabel = Named<QLabel>("Label10", Text(lzw_msg::kNote), this);
    noteLabel->setWordWrap(true);
}

void LzwWindow::layOut() {
    auto* options = new QVBoxLayout;
    options->addWidget(modeGroup);
    options->addWidget(compressOptionsPanel);
    options->addWidget(decompressOptionsPanel);
    options->addWidget(informationGroup);
    options->addStretch(1);
    auto* display = new QVBoxLayout;
    display->addWidget(messageList, 1);
    display->addWidget(progressBar);
    auto* top = new QHBoxLayout;
    top->addLayout(options);
    top->addLayout(display, 1);

    auto* files = new QGridLayout;
    files->addWidget(inputLabel, 0, 0, 1, 2);
    files->addWidget(inputPathEdit, 1, 0);
    files->addWidget(browseInputButton, 1, 1);
    files->addWidget(outputLabel, 2, 0, 1, 2);
    files->addWidget(outputPathEdit, 3, 0);
    files->addWidget(browseOutputButton, 3, 1);
    files->addWidget(compressButton, 4, 0, 1, 2, Qt::AlignLeft);
    files->addWidget(decompressButton, 4, 0, 1, 2, Qt::AlignLeft);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(files, 1);
    bottom->addWidget(resultsGroup);

    auto* window = new QVBoxLayout(this);
    window->addLayout(top, 1);
    window->addLayout(bottom);
    window->addWidget(noteLabel);
}

LzwWindow::~LzwWindow() = default;

void LzwWindow::selectDefaultSizes() {
    dictionarySizeCombo->setCurrentIndex(lzw_msg::kDefaultSizeItem);
    compressPacketCombo->setCurrentIndex(lzw_msg::kDefaultSizeItem);
    decompressPacketCombo->setCurrentIndex(lzw_msg::kDefaultSizeItem);
}

int LzwWindow::ModeIndex() const {
    return decompressionModeRadio->isChecked() ? 1 : 0;
}

void LzwWindow::SetModeIndex(int index) {
    (index == 1 ? decompressionModeRadio : compressionModeRadio)->setChecked(true);
}

void LzwWindow::SetInputPath(const QString& path) {
    inputPathEdit->setText(path);
}

void LzwWindow::SetOutputPath(const QString& path) {
    outputPathEdit->setText(path);
}

void LzwWindow::TakeFiles(Mode mode, const QString& input, const QString& output) {
    if (running_) return;
    SetModeIndex(mode == Mode::Decompression ? 1 : 0);
    SetInputPath(input);
    SetOutputPath(output);
    clearResults();
}

void LzwWindow::showModeControls() {
    const bool compress = ModeIndex() == 0;
    inputLabel->setText(Text(compress ? lzw_msg::kInputCompress : lzw_msg::kInputDecompress));
    outputLabel->setText(Text(compress ? lzw_msg::kOutputCompress : lzw_msg::kOutputDecompress));
    compressButton->setVisible(compress);
    decompressButton->setVisible(!compress);
    compressOptionsPanel->setVisible(compress);
    decompressOptionsPanel->setVisible(!compress);
}

void LzwWindow::describeInput() {
    // The options belong to the run while one is going (a hand-over may still set the input);
    // the end of the run comes back here.
    if (running_) return;
    try {
        const bool exists = IsExistingFile(inputPathEdit->text());
        if (exists) readOptions();
        compressButton->setEnabled(exists);
        decompressButton->setEnabled(exists);
        if (!exists) {
            fileSizeValue->setText(Text(lzw_msg::kUnknown));
            fileTypeValue->setText(Text(lzw_msg::kUnknown));
        }
    } catch (...) {
        // Nothing that the name of a file can do here is worth more than leaving things be.
    }
}

void LzwWindow::browseInput() {
    if (inputDialog.Execute(this))
        inputPathEdit->setText(QString::fromStdString(inputDialog.FileName));
}

void LzwWindow::browseOutput() {
    if (outputDialog.Execute(this)) {
        const QString chosen = QString::fromStdString(outputDialog.FileName);
        // The warning below must name the file a compression will write.
        outputPathEdit->setText(ModeIndex() == 0 ? WkavOutputName(chosen) : chosen);
    }
    if (!outputPathEdit->text().isEmpty() && QFileInfo::exists(outputPathEdit->text()))
        platform::ShowMessage(platform::MessageKind::Plain, lzw_msg::kOutputExists);
}

void LzwWindow::readOptions() {
    options_.Compress = ModeIndex() == 0;
    const bool compress = options_.Compress;
    options_.PacketSize =
        PacketSizeFromText((compress ? compressPacketCombo : decompressPacketCombo)->currentText());
    options_.ShowProgress =
        (compress ? compressProgressCheck : decompressProgressCheck)->isChecked();
    options_.ShowMessages =
        (compress ? compressMessagesCheck : decompressMessagesCheck)->isChecked();
    options_.InputName = LocalPath(inputPathEdit->text());
    options_.OutputName = LocalPath(outputPathEdit->text());
    if (!IsExistingFile(inputPathEdit->text())) return;
    input_.Size = QFileInfo(inputPathEdit->text()).size();
    fileSizeValue->setText(QString::number(input_.Size));
    input_.Kind = FileKindOf(options_.InputName);
    fileTypeValue->setText(TranslateMessage(input_.Kind));
}

// The decompression packet size may be typed: one outside 1 to 8192 is refused here, before
// anything is cleared or written.
bool LzwWindow::packetSizeAccepted() {
    if (lzw::ValidPacketSize(options_.PacketSize)) return true;
    const QComboBox* combo = options_.Compress ? compressPacketCombo : decompressPacketCombo;
    ShowError(lzw::msg::kBadPacketSize + combo->currentText().trimmed().toStdString());
    return false;
}

void LzwWindow::compress() {
    if (running_) return;
    readOptions();
    options_.DictionarySize = 1024 << std::clamp(dictionarySizeCombo->currentIndex(), 0, 3);
    if (outputPathEdit->text().isEmpty()) return ShowError(lzw_msg::kNoOutputName);
    if (!packetSizeAccepted()) return;
    // Written without its extension, the file could not be restored here.
    QStringList notes;
    const QString output = WkavOutputName(outputPathEdit->text());
    if (RefusesOutputOverInput(LocalPath(output), {options_.InputName})) return;
    if (output != outputPathEdit->text()) {
        outputPathEdit->setText(output);
        options_.OutputName = LocalPath(output);
        // The name alone: the whole path, shown in the output box, would be cut in the list.
        notes << Text(lzw_msg::kWkavAppended) + QFileInfo(output).fileName();
    }
    run(notes);
}

void LzwWindow::decompress() {
    if (running_) return;
    readOptions();
    // Only the end of the name is looked at, not the extension as such.
    if (inputPathEdit->text().right(4).toUpper() != QLatin1String("WKAV"))
        return ShowError(lzw_msg::kInputNotWkav);
    if (outputPathEdit->text().isEmpty()) return ShowError(lzw_msg::kNoOutputName);
    if (!packetSizeAccepted()) return;
    if (RefusesOutputOverInput(options_.OutputName, {options_.InputName})) return;
    run({});
}

// Starts the run on a worker thread with a copy of the options; the window stays blocked until
// the results are shown.
void LzwWindow::run(const QStringList& notes) {
    StartMessageList(messageList);
    AppendLines(messageList, notes);
    progressBar->setValue(0);
    setRunning(true);
    auto follower = std::make_shared<RunFollower>(*this);
    platform::RunInBackground(
        this,
        [options = options_, follower] {
            const auto code = options.Compress ? lzw::CompressFile : lzw::DecompressFile;
            lzw::LzwOutcome outcome =
                code(options.InputName, options.OutputName, options, follower->Progress());
            // Each error had its box when first met; the repeats are summed up in one more.
            const std::string repeats = lzw::RepeatsSummary(outcome.errors);
            if (!repeats.empty()) follower->ShowErrorNow(repeats);
            return RunResult{std::move(outcome), follower->TakeLines()};
        },
        [this](RunResult run) {
            AppendLines(messageList, run.lastLines);
            result_ = run.outcome.result;
            ShowStatus(run.outcome.status);
            showResults();
            setRunning(false);
        });
}

// Every control that could start a second run or change the options is disabled while a run
// goes on; the window itself keeps answering.
void LzwWindow::setRunning(bool running) {
    running_ = running;
    for (QWidget* control :
         std::initializer_list<QWidget*>{modeGroup, compressOptionsPanel, decompressOptionsPanel,
                                         inputPathEdit, browseInputButton, outputPathEdit,
                                         browseOutputButton, compressButton, decompressButton})
        control->setEnabled(!running);
    if (running) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        describeInput();  // the start buttons follow the input again
    }
}

void LzwWindow::clearResults() {
    result_ = {};
    timeValue->setText(Text(lzw_msg::kNoResult));
    gainValue->setText(Text(lzw_msg::kNoResult));
    StartMessageList(messageList);
    progressBar->setValue(0);
}

void LzwWindow::showResults() {
    timeValue->setText(QString::number(lzw::ElapsedMilliseconds(result_)) +
                       Text(lzw_msg::kMilliseconds));
    gainValue->setText(QString::number(result_.Gain) + Text(lzw_msg::kPercent));
    QTimer::singleShot(kBeepDelayMs, this, [] { platform::Beep(); });
}

}  // namespace kav::gui
