#include "gui/rle/rle_results_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "gui/app/app_windows.h"
#include "gui/app/status_box.h"
#include "gui/rle/messages.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_widgets.h"
#include "rle/rle.h"

namespace kav::gui {
namespace {

constexpr int kGroupWidth = 262;
constexpr int kGroupHeight = 142;
constexpr int kSaveWidth = 52;

QProgressBar* NewBar(QWidget* parent, int x, int y, int w) {
    auto* bar = new QProgressBar(parent);
    bar->setGeometry(x, y, w, 16);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// A result group with its four rows and its bar, at (x, y), and its Save button beside it.
QGroupBox* NewResultGroup(const char* title, QWidget* parent, int x, int y, QLabel*& time,
                          QLabel*& size, QLabel*& taux, QLabel*& gain, QProgressBar*& bar,
                          QPushButton*& save) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setGeometry(x, y, kGroupWidth, kGroupHeight);
    AddInfoRows(group, 10, 24, 150, kGroupWidth - 164,
                {{rlemsg::kTemps, &time},
                 {rlemsg::kTailleResult, &size},
                 {rlemsg::kTaux, &taux},
                 {rlemsg::kGain, &gain}});
    bar = NewBar(group, 10, 114, kGroupWidth - 20);
    save = new QPushButton(QString::fromUtf8(rlemsg::kSave), parent);
    save->setGeometry(x + kGroupWidth + 4, y + 8, kSaveWidth, 28);
    save->setAutoDefault(false);  // Enter saves nothing by itself
    return group;
}

}  // namespace

RleResultsWindow::RleResultsWindow(QWidget* parent)
    : QDialog(parent), SDialog(platform::FileDialogKind::Save, rlemsg::kRkavFilter) {
    setObjectName("Form2");  // the design's name of this window
    setWindowTitle(QString::fromUtf8(rlemsg::kForm2Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const int columnWidth = kGroupWidth + 4 + kSaveWidth + 12;
    setFixedSize(8 + 2 * columnWidth, 8 + 56 + 8 + 2 * (kGroupHeight + 8));

    auto* source = new QGroupBox(QString::fromUtf8(rlemsg::kSourceGroup), this);
    source->setGeometry(8, 8, 2 * columnWidth - 80, 56);
    const std::pair<const char*, QLabel**> sourceRows[] = {{rlemsg::kHauteur, &LSourceHeight},
                                                           {rlemsg::kLargeur, &LSourceWidth},
                                                           {rlemsg::kCouleurs, &LSourceColors},
                                                           {rlemsg::kTaille, &LSourceSize}};
    const int pairWidth = (source->width() - 20) / 4;
    for (int i = 0; i < 4; ++i)
        AddInfoRows(source, 10 + i * pairWidth, 26, 70, pairWidth - 74, {sourceRows[i]});
    BitBtn4 = new QPushButton(this);
    BitBtn4->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn4->setIconSize(QSize(32, 32));
    BitBtn4->setGeometry(2 * columnWidth - 64, 12, 56, 52);
    BitBtn4->setAutoDefault(false);

    const int row1 = 72, row2 = row1 + kGroupHeight + 8;
    const int col1 = 8, col2 = 8 + columnWidth;
    GBHorz = NewResultGroup(rlemsg::kHorzGroup, this, col1, row1, LTpsHorz, LSizeHorz, LTauxHorz,
                            LGainHorz, PBarHorz, BtnHorzSave);
    GBVert = NewResultGroup(rlemsg::kVertGroup, this, col2, row1, LTpsVert, LSizeVert, LTauxVert,
                            LGainVert, PBarVert, BtnVertSave);
    GBAffl = NewResultGroup(rlemsg::kAfflGroup, this, col1, row2, LTpsAffl, LSizeAffl, LTauxAffl,
                            LGainAffl, PBarAffl, BtnAfflSave);
    GBC2x2 = NewResultGroup(rlemsg::kC2x2Group, this, col2, row2, LTpsC2x2, LSizeC2x2, LTauxc2x2,
                            LGainC2x2, ProgressBar1, BtnC2x2Save);
    GBAffl->setEnabled(false);
    GBC2x2->setEnabled(false);
    BtnAfflSave->setEnabled(false);
    BtnC2x2Save->setEnabled(false);

    connect(BitBtn4, &QPushButton::clicked, this, &RleResultsWindow::BitBtn4Click);
    connect(BtnHorzSave, &QPushButton::clicked, this, &RleResultsWindow::BtnHorzSaveClick);
    connect(BtnVertSave, &QPushButton::clicked, this, &RleResultsWindow::BtnVertSaveClick);
}

void RleResultsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window brought back from the task bar is not a new showing.
    if (!event->spontaneous()) FormShow();
}

void RleResultsWindow::FormShow() {
    ResetAll();
    ShowSource();
    RleCompressionWindow* form1 = Windows().rleCompressionWindow;
    const RleSource none;
    const RleSource& source = form1 ? form1->Source : none;
    GBHorz->setEnabled(source.Horz);
    GBVert->setEnabled(source.Vert);
    GBAffl->setEnabled(source.Affl);
    GBC2x2->setEnabled(source.Carres);
    // The window is painted first; the compression starts from the event loop.
    if (form1 && form1->CheckAuto->isChecked())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) BeginCompression();
            },
            Qt::QueuedConnection);
}

void RleResultsWindow::BitBtn4Click() {
    if (compressing_) return;
    ResetAll();
    ShowSource();
    BeginCompression();
}

void RleResultsWindow::ResetAll() {
    for (QLabel* label : {LSourceHeight, LSourceWidth, LSourceColors, LSourceSize, LTpsHorz,
                          LSizeHorz, LTauxHorz, LGainHorz, LTpsVert, LSizeVert, LTauxVert,
                          LGainVert, LTpsAffl, LSizeAffl, LTauxAffl, LGainAffl})
        label->setText(rlemsg::kUnknown);
    for (QProgressBar* bar : {PBarHorz, PBarVert, PBarAffl}) bar->setValue(0);
    for (QPushButton* save : {BtnHorzSave, BtnVertSave, BtnAfflSave, BtnC2x2Save})
        save->setText(QString::fromUtf8(rlemsg::kSave));
}

void RleResultsWindow::ShowSource() {
    const RleCompressionWindow* form1 = Windows().rleCompressionWindow;
    if (!form1) return;
    LSourceHeight->setText(QString::number(form1->Source.Height));
    LSourceWidth->setText(QString::number(form1->Source.Width));
    LSourceColors->setText(QString::number(form1->Source.ColorBits));
    LSourceSize->setText(QString::number(form1->Source.FileSize));
}

std::string RleResultsWindow::GetInterval(std::chrono::steady_clock::duration elapsed) {
    // The time of day of the elapsed time, as hours, minutes, seconds and milliseconds
    // counted back together.
    constexpr std::int64_t kDay = 24 * 3600 * 1000;
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return std::to_string(((ms % kDay) + kDay) % kDay);
}

void RleResultsWindow::CalcTaux(std::int64_t sourceSize, std::int64_t compressedSize) {
    const double q = 1.0 / (double(sourceSize) / double(compressedSize));
    const QLocale locale;
    // "#,###0.000": thousands grouped, three decimals.
    auto format = [&locale](double percent) { return locale.toString(percent, 'f', 3); };
    Taux = format(q * 100) + rlemsg::kPercent;
    const QString gain = format((1 - q) * 100);
    const bool negative = gain.startsWith('-') || gain.startsWith(locale.negativeSign());
    Gain = negative ? QString::fromUtf8(rlemsg::kInefficient) : gain + rlemsg::kPercent;
}

template <typename Encoder>
void RleResultsWindow::RunPass(Encoder encode, TRLE& result, QProgressBar* bar, bool showProgress,
                     QLabel* time, QLabel* size, QLabel* taux, QLabel* gain) {
    const RleSource& source = Windows().rleCompressionWindow->Source;
    const auto start = std::chrono::steady_clock::now();
    TRLE fresh;
    ShowStatus(encode(source.Grid, fresh, source.Height, source.Width, source.K,
                      showProgress ? BarProgress(bar) : ProgressProc()));
    result = std::move(fresh);
    time->setText(QString::fromStdString(GetInterval(std::chrono::steady_clock::now() - start)) +
                  rlemsg::kMilliseconds);
    if (result.Direction != 0) bar->setValue(100);
    const std::int64_t fileSize = std::int64_t(result.DataSize) + kRkavHeaderSize;
    size->setText(QString::number(fileSize) + rlemsg::kOctets);
    CalcTaux(source.FileSize, fileSize);
    taux->setText(Taux);
    gain->setText(Gain);
}

void RleResultsWindow::BeginCompression() {
    RleCompressionWindow* form1 = Windows().rleCompressionWindow;
    // Events flow between the passes: a second click must not start a compression inside this
    // one.
    if (!form1 || form1->Source.Grid.IsNull() || compressing_) return;
    compressing_ = true;
    BitBtn4->setEnabled(false);
    // The horizontal bar moves when the compression started by itself, the vertical one when
    // it was started by hand.
    const bool automatic = form1->CheckAuto->isChecked();
    if (form1->Source.Horz)
        RunPass(RLEHorz, HorzResult, PBarHorz, automatic, LTpsHorz, LSizeHorz, LTauxHorz,
                LGainHorz);
    QCoreApplication::processEvents();
    if (form1->Source.Vert)
        RunPass(RLEVert, VertResult, PBarVert, !automatic, LTpsVert, LSizeVert, LTauxVert,
                LGainVert);
    QCoreApplication::processEvents();
    BitBtn4->setEnabled(true);
    compressing_ = false;
}

void RleResultsWindow::BtnHorzSaveClick() {
    SaveResult(HorzResult, BtnHorzSave);
}

void RleResultsWindow::BtnVertSaveClick() {
    SaveResult(VertResult, BtnVertSave);
}

// A result that no compression has filled is handed to the writer all the same: it says why
// it cannot be saved.
void RleResultsWindow::SaveResult(const TRLE& result, QPushButton* button) {
    if (!SDialog.Execute(this)) return;
    const std::string name = WithExactExtension(SDialog.FileName, rlemsg::kRkavExtension);
    if (!MayReplace(SDialog.FileName, name)) return;
    const Status saved = TRLEToFile(result, name);
    ShowStatus(saved);
    button->setText(QString::fromUtf8(saved ? rlemsg::kSaved : rlemsg::kSaveFailed));
}

}  // namespace kav::gui
