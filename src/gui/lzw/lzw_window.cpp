#include "gui/lzw/lzw_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "gui/app/status_box.h"
#include "gui/lzw/messages.h"
#include "lzw/messages.h"
#include "platform/messages.h"
#include "platform/qt/beep.h"

namespace kav::gui {
namespace {

// The coders report after every packet, widening and reset: thousands of times a second on a
// large file. The list is repainted at most this often, which the eye cannot tell from every
// time and which keeps a run that shows its messages close to the coder's speed.
constexpr qint64 kRepaintIntervalMs = 30;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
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

// Lends ListBox1 and ProgressBar1 to the coders. Lines are added as they come and the list is
// repainted on the spot (the run blocks the event loop), but not more often than the eye can
// follow, and only when it has changed. The bar repaints itself whenever its look changes.
class LzwWindow::RunObserver : public lzw::LzwObserver {
  public:
    explicit RunObserver(LzwWindow& window) : window_(window) {}

    void Start() {
        listChanged_ = true;
        listClock_.invalidate();
    }

    void AddMessage(const std::string& line) override {
        window_.ListBox1->addItem(QString::fromStdString(line));
        listChanged_ = true;
    }

    void ScrollAndRepaint() override {
        if (!listChanged_) return;
        if (listClock_.isValid() && listClock_.elapsed() < kRepaintIntervalMs) return;
        RepaintList();
    }

    void SetProgress(std::int32_t percent) override { window_.ProgressBar1->setValue(percent); }

    void ReportError(const std::string& text) override { ShowError(text); }

    // Shows the last lines once the run is over.
    void Finish() {
        if (listChanged_) RepaintList();
    }

  private:
    void RepaintList() {
        window_.ListBox1->scrollToBottom();
        window_.ListBox1->repaint();
        listChanged_ = false;
        listClock_.start();
    }

    LzwWindow& window_;
    bool listChanged_ = false;  // lines were added since the list was last painted
    QElapsedTimer listClock_;   // since the list was last repainted
};

// The window's state while a run blocks it: every control that could start a second run or
// change the record is disabled, and the wait cursor is shown. At the end, input that queued
// up meanwhile is let through while the controls are still disabled, so that a click made
// during a long run cannot start another one the moment it ends.
class LzwWindow::RunScope {
  public:
    explicit RunScope(LzwWindow& window) : window_(window) {
        window_.running_ = true;
        for (QWidget* control : Controls()) control->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunScope() {
        QApplication::restoreOverrideCursor();
        QApplication::processEvents();
        window_.running_ = false;
        for (QWidget* control : Controls()) control->setEnabled(true);
        window_.Edit1Change();  // the start buttons follow Edit1 again
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    std::array<QWidget*, 9> Controls() const {
        return {window_.RadioCompression, window_.CompressPanel,
                window_.DecompressPanel,  window_.Edit1,
                window_.Button2,          window_.Edit3,
                window_.Button5,          window_.Button1,
                window_.Button3};
    }

    LzwWindow& window_;
};

LzwWindow::LzwWindow(QWidget* parent)
    : QWidget(parent),
      OpenDialog1(platform::FileDialogKind::Open),
      SaveDialog1(platform::FileDialogKind::Save),
      observer_(std::make_unique<RunObserver>(*this)) {
    setObjectName("fmLZW");  // the design's name of this window
    setWindowTitle(Text(lzw_msg::kCaption));
    resize(720, 560);

    // Mode.
    RadioCompression = new QGroupBox(Text(lzw_msg::kAction), this);
    rbCompression = new QRadioButton(Text(lzw_msg::kCompression), RadioCompression);
    rbDecompression = new QRadioButton(Text(lzw_msg::kDecompression), RadioCompression);
    rbCompression->setChecked(true);
    auto* radioLayout = new QVBoxLayout(RadioCompression);
    radioLayout->addWidget(rbCompression);
    radioLayout->addWidget(rbDecompression);
    connect(rbDecompression, &QRadioButton::toggled, this, &LzwWindow::RadioCompressionClick);

    // Compression options.
    CompressPanel = new QWidget(this);
    Label3 = new QLabel(Text(lzw_msg::kDictionarySize), CompressPanel);
    ComboSizeDico = NewSizeCombo(false, CompressPanel);
    Label5 = new QLabel(Text(lzw_msg::kPackets), CompressPanel);
    ComboPacksC = NewSizeCombo(false, CompressPanel);
    CheckBox1 = new QCheckBox(Text(lzw_msg::kShowProgress), CompressPanel);
    CheckBox2 = new QCheckBox(Text(lzw_msg::kShowMessages), CompressPanel);
    auto* compressLayout = new QGridLayout(CompressPanel);
    AddRow(compressLayout, 0, Label3, ComboSizeDico);
    AddRow(compressLayout, 1, Label5, ComboPacksC);
    compressLayout->addWidget(CheckBox1, 2, 0, 1, 2);
    compressLayout->addWidget(CheckBox2, 3, 0, 1, 2);
    compressLayout->setRowStretch(4, 1);

    // Decompression options, in the same place.
    DecompressPanel = new QWidget(this);
    Label7 = new QLabel(Text(lzw_msg::kPackets), DecompressPanel);
    ComboPacksD = NewSizeCombo(true, DecompressPanel);
    CheckBox3 = new QCheckBox(Text(lzw_msg::kShowProgress), DecompressPanel);
    CheckBox4 = new QCheckBox(Text(lzw_msg::kShowMessages), DecompressPanel);
    auto* decompressLayout = new QGridLayout(DecompressPanel);
    AddRow(decompressLayout, 0, Label7, ComboPacksD);
    decompressLayout->addWidget(CheckBox3, 1, 0, 1, 2);
    decompressLayout->addWidget(CheckBox4, 2, 0, 1, 2);
    decompressLayout->setRowStretch(3, 1);
    DecompressPanel->hide();

    // Information on the input.
    GroupInformations = new QGroupBox(Text(lzw_msg::kInformations), this);
    Label8 = new QLabel(Text(lzw_msg::kFileSize), GroupInformations);
    FileSize = new QLabel(Text(lzw_msg::kUnknown), GroupInformations);
    Label9 = new QLabel(Text(lzw_msg::kFileType), GroupInformations);
    FileType = new QLabel(Text(lzw_msg::kUnknown), GroupInformations);
    auto* infoLayout = new QGridLayout(GroupInformations);
    AddRow(infoLayout, 0, Label8, FileSize);
    AddRow(infoLayout, 1, Label9, FileType);
    infoLayout->setColumnStretch(1, 1);

    // The coders' display.
    ListBox1 = new QListWidget(this);
    // A long run lists tens of thousands of lines; all of one height, the view need not measure
    // each of them again whenever it lays them out.
    ListBox1->setUniformItemSizes(true);
    StartMessageList(ListBox1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    // Files and start buttons.
    Label1 = new QLabel(Text(lzw_msg::kInputStart), this);
    Edit1 = new QLineEdit(this);
    Button2 = new QPushButton(Text(lzw_msg::kBrowse), this);
    Label2 = new QLabel(Text(lzw_msg::kOutputStart), this);
    Edit3 = new QLineEdit(this);
    Button5 = new QPushButton(Text(lzw_msg::kBrowse), this);
    Button1 = new QPushButton(Text(lzw_msg::kCompressButton), this);
    Button1->setEnabled(false);
    Button3 = new QPushButton(Text(lzw_msg::kDecompressButton), this);
    Button3->setEnabled(false);
    Button3->hide();
    connect(Edit1, &QLineEdit::textChanged, this, &LzwWindow::Edit1Change);
    connect(Button2, &QPushButton::clicked, this, &LzwWindow::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &LzwWindow::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &LzwWindow::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &LzwWindow::Button3Click);

    // Results.
    GroupResults = new QGroupBox(Text(lzw_msg::kResults), this);
    Label4 = new QLabel(Text(lzw_msg::kTime), GroupResults);
    LabelB = new QLabel(Text(lzw_msg::kNoResult), GroupResults);
    Label6 = new QLabel(Text(lzw_msg::kGain), GroupResults);
    LabelC = new QLabel(Text(lzw_msg::kNoResult), GroupResults);
    // Room for a run of an hour, so that showing a result does not move the other controls.
    for (QLabel* result : {LabelB, LabelC})
        result->setMinimumWidth(result->fontMetrics().horizontalAdvance("0000000 ms."));
    auto* resultsLayout = new QGridLayout(GroupResults);
    AddRow(resultsLayout, 0, Label4, LabelB);
    AddRow(resultsLayout, 1, Label6, LabelC);
    resultsLayout->setColumnStretch(1, 1);

    Label10 = new QLabel(Text(lzw_msg::kNote), this);
    Label10->setWordWrap(true);

    // Options on the left, the coders' display on the right, files and results below.
    auto* options = new QVBoxLayout;
    options->addWidget(RadioCompression);
    options->addWidget(CompressPanel);
    options->addWidget(DecompressPanel);
    options->addWidget(GroupInformations);
    options->addStretch(1);
    auto* display = new QVBoxLayout;
    display->addWidget(ListBox1, 1);
    display->addWidget(ProgressBar1);
    auto* top = new QHBoxLayout;
    top->addLayout(options);
    top->addLayout(display, 1);

    auto* files = new QGridLayout;
    files->addWidget(Label1, 0, 0, 1, 2);
    files->addWidget(Edit1, 1, 0);
    files->addWidget(Button2, 1, 1);
    files->addWidget(Label2, 2, 0, 1, 2);
    files->addWidget(Edit3, 3, 0);
    files->addWidget(Button5, 3, 1);
    files->addWidget(Button1, 4, 0, 1, 2, Qt::AlignLeft);
    files->addWidget(Button3, 4, 0, 1, 2, Qt::AlignLeft);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(files, 1);
    bottom->addWidget(GroupResults);

    auto* window = new QVBoxLayout(this);
    window->addLayout(top, 1);
    window->addLayout(bottom);
    window->addWidget(Label10);

    FormCreate();
}

LzwWindow::~LzwWindow() = default;

void LzwWindow::FormCreate() {
    ComboSizeDico->setCurrentIndex(lzw_msg::kDefaultSizeItem);
    ComboPacksC->setCurrentIndex(lzw_msg::kDefaultSizeItem);
    ComboPacksD->setCurrentIndex(lzw_msg::kDefaultSizeItem);
}

int LzwWindow::RadioItemIndex() const {
    return rbDecompression->isChecked() ? 1 : 0;
}

void LzwWindow::SetRadioItemIndex(int index) {
    (index == 1 ? rbDecompression : rbCompression)->setChecked(true);
}

void LzwWindow::RadioCompressionClick() {
    const bool compress = RadioItemIndex() == 0;
    Label1->setText(Text(compress ? lzw_msg::kInputCompress : lzw_msg::kInputDecompress));
    Label2->setText(Text(compress ? lzw_msg::kOutputCompress : lzw_msg::kOutputDecompress));
    Button1->setVisible(compress);
    Button3->setVisible(!compress);
    CompressPanel->setVisible(compress);
    DecompressPanel->setVisible(!compress);
}

void LzwWindow::Edit1Change() {
    // The record belongs to the run while one is going (a hand-over may still set Edit1 from a
    // message box's event loop); the end of the run comes back here.
    if (running_) return;
    try {
        const bool exists = IsExistingFile(Edit1->text());
        if (exists) ReadOptions();
        Button1->setEnabled(exists);
        Button3->setEnabled(exists);
        if (!exists) {
            FileSize->setText(Text(lzw_msg::kUnknown));
            FileType->setText(Text(lzw_msg::kUnknown));
        }
    } catch (...) {
        // Nothing that the name of a file can do here is worth more than leaving things be.
    }
}

void LzwWindow::Button2Click() {
    if (OpenDialog1.Execute(this)) Edit1->setText(QString::fromStdString(OpenDialog1.FileName));
}

void LzwWindow::Button5Click() {
    if (SaveDialog1.Execute(this)) Edit3->setText(QString::fromStdString(SaveDialog1.FileName));
    if (!Edit3->text().isEmpty() && QFileInfo::exists(Edit3->text()))
        platform::ShowMessage(platform::MessageKind::Plain, lzw::msg::kOutputExists);
}

void LzwWindow::ReadOptions() {
    CDC.Compress = RadioItemIndex() == 0;
    const bool compress = CDC.Compress;
    CDC.PacketSize = PacketSizeFromText((compress ? ComboPacksC : ComboPacksD)->currentText());
    CDC.ShowProgress = (compress ? CheckBox1 : CheckBox3)->isChecked();
    CDC.ShowMessages = (compress ? CheckBox2 : CheckBox4)->isChecked();
    CDC.InputName = LocalPath(Edit1->text());
    CDC.OutputName = LocalPath(Edit3->text());
    if (!IsExistingFile(Edit1->text())) return;
    CDC.InputSize = QFileInfo(Edit1->text()).size();
    FileSize->setText(QString::number(CDC.InputSize));
    CDC.FileKind = lzw::FileKindOf(CDC.InputName);
    FileType->setText(QString::fromStdString(CDC.FileKind));
}

// The decompression packet size may be typed: one outside 1 to 8192 is refused here, before
// anything is cleared or written.
bool LzwWindow::PacketSizeAccepted() {
    if (lzw::ValidPacketSize(CDC.PacketSize)) return true;
    const QComboBox* combo = CDC.Compress ? ComboPacksC : ComboPacksD;
    ShowError(lzw::msg::kBadPacketSize + combo->currentText().trimmed().toStdString());
    return false;
}

void LzwWindow::Button1Click() {
    if (running_) return;
    ReadOptions();
    CDC.DictionarySize = 1024 << std::clamp(ComboSizeDico->currentIndex(), 0, 3);
    if (Edit3->text().isEmpty()) return ShowError(lzw::msg::kNoOutputName);
    if (!PacketSizeAccepted()) return;
    Run();
}

void LzwWindow::Button3Click() {
    if (running_) return;
    ReadOptions();
    // Only the end of the name is looked at, not the extension as such.
    if (Edit1->text().right(4).toUpper() != QLatin1String("WKAV"))
        return ShowError(lzw::msg::kInputNotWkav);
    if (Edit3->text().isEmpty()) return ShowError(lzw::msg::kNoOutputName);
    if (!PacketSizeAccepted()) return;
    Run();
}

void LzwWindow::Run() {
    StartMessageList(ListBox1);
    ProgressBar1->setValue(0);
    {
        RunScope scope(*this);
        observer_->Start();
        CDC.StartTime = lzw::LzwClock::now();
        ShowStatus(CDC.Compress
                       ? lzw::CompressFile(CDC.InputName, CDC.OutputName, CDC, observer_.get())
                       : lzw::DecompressFile(CDC.InputName, CDC.OutputName, CDC, observer_.get()));
        observer_->Finish();
        ShowResults();
    }
}

void LzwWindow::ShowResults() {
    LabelB->setText(QString::number(lzw::ElapsedMilliseconds(CDC)) + Text(lzw_msg::kMilliseconds));
    LabelC->setText(QString::number(CDC.Gain) + Text(lzw_msg::kPercent));
    QThread::msleep(5);
    platform::Beep();
}

}  // namespace kav::gui
